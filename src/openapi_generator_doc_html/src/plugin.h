#pragma once

#include <memory>

#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::doc_html {

// Turns a document into an Astro documentation site project, one part per file and, with
// locales, per locale.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(openapi_generator::Context& context);
  ~Plugin() override;

  void setConfig(const jv::JV* config) override;
  void setDefaultConfig() override;
  void configureSelf() override;
  void configureParts() override;
  void generateCode() override;

 private:
  void addSchemaFilePart();

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace zarvane::openapi_generator::doc_html
