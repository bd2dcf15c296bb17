#include "openapi_generator_server_nestjs/src/plugin.h"

#include <fmt/format.h>

#include <set>

#include "foundation/src/file_names.h"
#include "foundation/src/naming_convention.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/distinct_names.h"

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

std::string Context::moduleSource(const openapi::OperationInfo& info) const {
  const openapi::Operation& operation = *info.operation;
  if (!operation.tags().empty()) return operation.tags().front()->name();
  return operation.operationId().value_or("default");
}

std::string Context::moduleName(std::string_view source) const { return folderName(toSnakeCase(source)); }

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
  std::set<std::string> sources;
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    sources.insert(context_->moduleSource(info));
  }
  // Sources whose names meet ("a/b" and "a_b", "Pets" and "pets") get a number each, in the
  // byte order of the sources, as the Express generator's modules do; the longest file name
  // is that of the controller.
  DistinctNames distinct(maxFileNameBytes - std::string_view(".controller.ts").size());
  for (const std::string& source : sources) {
    const std::string module = distinct.claim(context_->moduleName(source));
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
