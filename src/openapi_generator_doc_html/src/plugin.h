#pragma once

#include <memory>
#include <string_view>

#include "openapi_generator/src/plugin.h"
#include "openapi_generator_doc_html/src/context.h"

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
  void collectData() override;
  void generateCode() override;

 private:
  // The components and pages of one locale (or of the site without locales), in the order
  // they are listed: sidebar, overview, operations, schemas, then the pages.
  void addLocaleParts(const Locale& locale, bool firstPass);
  // The middleware and root index with several locales, and the project's own files.
  void addProjectParts();
  void addSchemaFilePart();

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace zarvane::openapi_generator::doc_html
