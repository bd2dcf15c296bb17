#include "openapi_generator_client_fetch/src/plugin.h"

#include <memory>
#include <set>
#include <string>

#include "code_morph/src/typescript_names.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/operation_names.h"
#include "openapi_generator_client_fetch/src/action_func.h"
#include "openapi_generator_client_fetch/src/runtime_files.h"

namespace zarvane::openapi_generator::client_fetch {
namespace {

namespace ts = code_morph::typescript;

// What src/actions.ts imports from ./utils and src/index.ts exports beside the actions: an
// action of one of these names would clash with them.
const std::set<std::string, std::less<>> runtimeNames{
    "APIClientError", "APIClientErrorKind", "COMMON_HEADERS", "ExtraCallParams", "addQueryParam",
    "applyExtraParams", "callApi", "contentText", "init", "makeUrl", "setAuthCookie", "setRequestBody", "simpleStyle"};

// An operationId that can name a TypeScript function is taken as it is, so that two
// operations with one id fail as a duplicate function; any other operation gets a name
// made from its id, or from its method and path, that is free in the whole document. So
// does an operation at each path after the first that shares its path item.
std::string actionName(const openapi::OperationInfo& info, const OperationNames& names) {
  const auto& id = info.operation->operationId();
  if (!names.reachedEarlier(info) && id && ts::isIdentifier(*id) && !runtimeNames.contains(*id)) return *id;
  return ts::toIdentifier(names(info));
}

}  // namespace

Plugin::Plugin(Context& context) : openapi_generator::Plugin(context) {}

Plugin::~Plugin() = default;

void Plugin::configureParts() {
  project_ = std::make_unique<ts::Project>(&context.fs());
  project_->setPath(outputPath());
  moduleFiles_ = {project_->addSourceFile("src/types.ts"), project_->addSourceFile("src/formatters.ts"),
                  project_->addSourceFile("src/actions.ts")};
  ts::SourceFile* actions = moduleFiles_.back();
  const OperationNames names(document, runtimeNames);
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    parts.push_back(std::make_unique<ActionFunc>(info, actionName(info, names), context, actions));
  }
  parts.push_back(std::make_unique<UtilsFile>(project_->addSourceFile("src/utils.ts")));
  parts.push_back(std::make_unique<IndexFile>(project_->addSourceFile("src/index.ts")));
}

void Plugin::generateCode() {
  openapi_generator::Plugin::generateCode();
  // index.ts re-exports these, and TypeScript refuses to re-export a file without module
  // syntax: one that stays empty gets an empty export.
  for (ts::SourceFile* file : moduleFiles_) {
    if (file->content().empty()) file->setText("export {};\n");
  }
  project_->save();
}

}  // namespace zarvane::openapi_generator::client_fetch
