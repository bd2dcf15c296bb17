#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "code_morph/src/typescript_project.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi {
struct OperationInfo;
}

namespace zarvane::openapi_generator::server_nestjs {

// What the skeleton's parts share: the document and the project they add files to.
class Context {
 public:
  explicit Context(FileSystem* fileSystem) : project(fileSystem) {}

  void setOpenAPI(const openapi::OpenAPI* document) { document_ = document; }
  const openapi::OpenAPI* openAPI() const { return document_; }

  // What names the operation's module: its first tag's name, else its operationId, else
  // "default".
  std::string moduleSource(const openapi::OperationInfo& info) const;
  // The snake-case name of a module's source; only letters, digits and "_" remain, so it is
  // always one folder name. Two sources may give one name; the plugin makes them distinct.
  std::string moduleName(std::string_view source) const;
  std::string moduleFilePath(const std::string& module) const;
  std::string moduleControllerPath(const std::string& module) const;

  code_morph::typescript::Project project;

 private:
  const openapi::OpenAPI* document_ = nullptr;
};

// The module structure of a NestJS server: for every module the operations sort into, a
// module file and a controller file, both empty for now.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(openapi_generator::Context& context);
  ~Plugin() override;

  void configureParts() override;
  void generateCode() override;

 private:
  // Made when the run starts: the run puts its staging in front of the context's file
  // system, and the project must write through it.
  std::unique_ptr<Context> context_;
};

}  // namespace zarvane::openapi_generator::server_nestjs
