#pragma once

#include <memory>

#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::server_express {

// Writes the skeleton of an Express server in TypeScript: one module per tag whose router
// answers each operation's route with a fixed JSON body, the modules' index, the
// application and server objects, the package files and optionally a copy of the document.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(openapi_generator::Context& context);
  ~Plugin() override;

  void setConfig(const jv::JV* config) override;
  void configureSelf() override;
  void configureParts() override;
  void generateCode() override;

 private:
  void addSchemaFilePart();

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace zarvane::openapi_generator::server_express
