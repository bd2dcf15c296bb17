#include "openapi_generator_client_fetch/src/action_func.h"

#include <fmt/format.h>

#include "code_morph/src/typescript_names.h"
#include "foundation/src/literals.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"

namespace zarvane::openapi_generator::client_fetch {

namespace ts = code_morph::typescript;
using Location = openapi::Parameter::Location;

ActionFunc::ActionFunc(const openapi::OperationInfo& info, std::string name, ts::SourceFile* file)
    : file_(file), path_(info.path), operation_(info.operation), name_(std::move(name)) {}

void ActionFunc::collectData() {
  for (const openapi::Parameter* parameter : operation_->effectiveParameters()) {
    parameters_[parameter->name()] = parameter;
    if (parameter->location() == Location::Query) hasQuery_ = true;
    if (parameter->location() == Location::Header) headers_.insert(parameter->name());
  }
}

void ActionFunc::generateCode() {
  for (const char* name : {"COMMON_HEADERS", "makeUrl", "callApi"}) file_->addImport("./utils", name);
  if (hasQuery_) file_->addImport("./utils", "addQueryParam");
  file_->addTypeImport("./utils", "ExtraCallParams");
  file_->addImport("./utils", "applyExtraParams");

  ts::Function* function = file_->addFunction(name_);
  function->exported = true;
  function->async = true;
  const bool hasParams = !parameters_.empty();
  if (hasParams) function->addParameter("params", std::string("Record<string, unknown>"));
  function->addParameter("extraParams", std::string("ExtraCallParams"))->optional = true;

  // Names come from the document: they reach the code only as string literals.
  function->addBlock(fmt::format("const url = makeUrl({});", toJavaScriptLiteral(path_)));
  for (const auto& [name, parameter] : parameters_) {
    if (parameter->location() != Location::Query) continue;
    function->addBlock(
        fmt::format("addQueryParam(url, {}, {});", toJavaScriptLiteral(name), ts::propertyAccess("params", name)));
  }
  function->addBlock("const headerParameters: Record<string, string> = {};");
  for (const std::string& header : headers_) {
    const std::string value = ts::propertyAccess("params", header);
    function->addBlock(
        fmt::format("if ({0}) headerParameters[{1}] = String({0});", value, toJavaScriptLiteral(header)));
  }
  generateJSDocs(function, hasParams);
}

void ActionFunc::generateJSDocs(ts::Function* function, bool hasParams) const {
  std::string doc = operation_->summary().value_or("");
  doc += "\n\n";
  if (hasParams) doc += "@param params\n";
  doc += "@param extraParams";
  function->docComment = std::move(doc);
}

}  // namespace zarvane::openapi_generator::client_fetch
