#include "openapi_generator_server_nestjs/src/plugin.h"

#include <fmt/format.h>

#include <set>

#include "foundation/src/naming_convention.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/context.h"

namespace zarvane::openapi_generator::server_nestjs {
namespace {

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The module name becomes a folder and file name: "/", "." and NUL from a tag must not
// reach the path.
std::string folderName(std::string name) {
  for (char& c : name) {
    if (!isNameByte(c)) c = '_';
  }
  return name.empty() ? "default" : name;
}

}  // namespace

std::string Context::operationModule(const openapi::OperationInfo& info) const {
  const openapi::Operation& operation = *info.operation;
  if (!operation.tags().empty()) return folderName(toSnakeCase(operation.tags().front()->name()));
  if (operation.operationId()) return folderName(toSnakeCase(*operation.operationId()));
  return "default";
}

std::string Context::moduleFilePath(const std::string& module) const {
  return fmt::format("src/{0}/{0}.module.ts", module);
}

std::string Context::moduleControllerPath(const std::string& module) const {
  return fmt::format("src/{0}/{0}.controller.ts", module);
}

Plugin::Plugin(openapi_generator::Context& context) : openapi_generator::Plugin(context) {}

Plugin::~Plugin() = default;

void Plugin::configureParts() {
  context_ = std::make_unique<Context>(&context.fs());
  context_->setOpenAPI(document);
  context_->project.setPath(outputPath());
  std::set<std::string> modules;
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    modules.insert(context_->operationModule(info));
  }
  for (const std::string& module : modules) {
    // Both files stay empty until the skeleton gets content.
    context_->project.addSourceFile(context_->moduleFilePath(module));
    context_->project.addSourceFile(context_->moduleControllerPath(module));
  }
}

void Plugin::generateCode() {
  openapi_generator::Plugin::generateCode();
  context_->project.save();
}

}  // namespace zarvane::openapi_generator::server_nestjs
