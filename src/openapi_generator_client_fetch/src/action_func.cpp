#include "openapi_generator_client_fetch/src/action_func.h"

#include <fmt/format.h>

#include <optional>
#include <set>
#include <vector>

#include "code_morph/src/identifier_words.h"
#include "code_morph/src/typescript_names.h"
#include "foundation/src/ascii.h"
#include "foundation/src/literals.h"
#include "openapi/src/encoding.h"
#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi_generator/src/context.h"

namespace zarvane::openapi_generator::client_fetch {
namespace {

namespace ts = code_morph::typescript;
using Location = openapi::Parameter::Location;

using openapi::bareMediaType;

// The media type the operation's request body is sent as: its JSON one (application/json
// first), else its first one, in the document's order; empty without a body.
std::string bodyMediaType(const openapi::Operation& operation, const Context& context) {
  const openapi::RequestBody* body = operation.requestBody();
  if (body == nullptr || body->content().empty()) return {};
  // The model keeps media types in byte order; a body the document does not order (none was
  // read) keeps that. A key the model did not take is no media type to send.
  std::vector<std::string> names = context.memberOrder ? context.memberOrder(body, "content")
                                                       : std::vector<std::string>();
  if (names.empty()) {
    for (const auto& [name, mediaType] : body->content()) names.push_back(name);
  }
  std::erase_if(names, [body](const std::string& name) { return !body->hasMediaType(name); });
  const auto json = openapi::findJsonMediaTypeName(names.begin(), names.end(),
                                                   [](const std::string& name) -> std::string_view { return name; });
  return json != names.end() ? *json : names.empty() ? std::string() : names.front();
}

// The encodings of the body's fields that setRequestBody applies, as an object literal: for
// a URL-encoded body the style and explode of each field whose encoding gives one of style,
// explode and allowReserved, for a multipart body each part's content type when it names one
// type. Empty when none applies.
std::string fieldEncodings(const openapi::RequestBody& body, const std::string& mediaTypeName) {
  const openapi::MediaType* mediaType = body.mediaType(mediaTypeName);
  const std::string type = bareMediaType(mediaTypeName);
  std::string fields;
  for (const auto& [name, encoding] : mediaType->encodings()) {
    std::string field;
    if (type == "application/x-www-form-urlencoded" && encoding->serialisationGiven()) {
      field = fmt::format("style: {}, explode: {}", toJavaScriptLiteral(openapi::encodingStyleToString(encoding->style())),
                          encoding->effectiveExplode());
    } else if (const auto contentType = encoding->singleContentType(); type == "multipart/form-data" && contentType) {
      field = fmt::format("contentType: {}", toJavaScriptLiteral(*contentType));
    }
    if (field.empty()) continue;
    if (!fields.empty()) fields += ", ";
    fields += fmt::format("{}: {{ {} }}", toJavaScriptLiteral(name), field);
  }
  return fields.empty() ? fields : "{ " + fields + " }";
}

// The arguments after the value that addQueryParam takes for the parameter's style and
// explode, none for its defaults (form, exploded).
std::string queryStyleArguments(const openapi::Parameter& parameter) {
  const auto style = static_cast<const openapi::QueryParameter&>(parameter).style();
  if (style == openapi::QueryParameter::Style::Form) return parameter.explode() ? "" : ", 'form', false";
  return fmt::format(", {}", toJavaScriptLiteral(openapi::queryParameterStyleToString(style)));
}

// The media type a parameter is described by instead of a schema, none for one with a schema.
std::optional<std::string> contentMediaType(const openapi::Parameter& parameter) {
  const openapi::SchemaOrMediaType& described = parameter.schemaOrContent();
  if (described.schemaMode() != openapi::SchemaMode::MediaType) return std::nullopt;
  return described.mediaType().first;
}

// The expression of the parameter's value as the action sends it: a parameter described by a
// media type goes as one text serialised by it, which no style spreads further.
std::string sentValue(const std::string& name, const openapi::Parameter& parameter) {
  const std::string value = ts::propertyAccess("params", name);
  const std::optional<std::string> mediaType = contentMediaType(parameter);
  return !mediaType ? value : fmt::format("contentText({}, {})", value, toJavaScriptLiteral(*mediaType));
}

// The operation's parameters by the params entry that holds each value. No two share a name
// and a location, but a path and a query parameter may share a name: a parameter takes its
// own name unless an earlier one (in the effective order) took it, and then the first of
// name2, name3 and on that no parameter of the operation is named, so a name the operation
// gives once always stays as written.
std::map<std::string, const openapi::Parameter*> parametersByEntry(const std::vector<openapi::Parameter*>& parameters) {
  std::set<std::string, std::less<>> names;
  for (const openapi::Parameter* parameter : parameters) names.insert(parameter->name());
  std::map<std::string, const openapi::Parameter*> byEntry;
  for (const openapi::Parameter* parameter : parameters) {
    const std::string& name = parameter->name();
    const auto isFree = [&](const std::string& entry) {
      return !byEntry.contains(entry) && (entry == name || !names.contains(entry));
    };
    byEntry.emplace(code_morph::base::firstFreeName(name, isFree), parameter);
  }
  return byEntry;
}

}  // namespace

ActionFunc::ActionFunc(const openapi::OperationInfo& info, std::string name, const Context& context,
                       ts::SourceFile* file)
    : context_(context), file_(file), path_(info.path), method_(openapi::operationMethodToString(info.method)),
      operation_(info.operation), name_(std::move(name)) {
  for (char& c : method_) c = ascii::toUpper(c);
}

void ActionFunc::collectData() {
  arguments_ = parametersByEntry(operation_->effectiveParameters());
  for (const auto& [entry, parameter] : arguments_) {
    // Cookie parameters are not sent: they need no helper.
    if (parameter->location() == Location::Cookie) continue;
    const bool content = contentMediaType(*parameter).has_value();
    hasQuery_ |= parameter->location() == Location::Query;
    hasContent_ |= content;
    hasSimpleHeader_ |= !content && parameter->location() == Location::Header;
  }
  bodyMediaType_ = bodyMediaType(*operation_, context_);
  if (bodyMediaType_.empty()) return;
  bodyEntry_ = "body";
  while (arguments_.contains(bodyEntry_)) bodyEntry_ += '_';
  bodyEncodings_ = fieldEncodings(*operation_->requestBody(), bodyMediaType_);
}

void ActionFunc::generateCode() {
  for (const char* name : {"COMMON_HEADERS", "makeUrl", "callApi"}) file_->addImport("./utils", name);
  if (hasQuery_) file_->addImport("./utils", "addQueryParam");
  if (hasSimpleHeader_) file_->addImport("./utils", "simpleStyle");
  if (hasContent_) file_->addImport("./utils", "contentText");
  if (!bodyEntry_.empty()) file_->addImport("./utils", "setRequestBody");
  file_->addTypeImport("./utils", "ExtraCallParams");
  file_->addImport("./utils", "applyExtraParams");

  ts::Function* function = file_->addFunction(name_);
  function->exported = true;
  function->async = true;
  const bool hasParams = !arguments_.empty() || !bodyEntry_.empty();
  if (hasParams) function->addParameter("params", std::string("Record<string, unknown>"));
  function->addParameter("extraParams", std::string("ExtraCallParams"))->optional = true;

  // Names come from the document: they reach the code only as string literals. makeUrl
  // fills the path template's {name} places with the path parameters' encoded values.
  std::string pathValues;
  for (const auto& [entry, parameter] : arguments_) {
    if (parameter->location() != Location::Path) continue;
    if (!pathValues.empty()) pathValues += ", ";
    pathValues += fmt::format("[{}, {}{}]", toJavaScriptLiteral(parameter->name()), sentValue(entry, *parameter),
                              parameter->explode() ? ", true" : "");
  }
  function->addBlock(pathValues.empty() ? fmt::format("const url = makeUrl({});", toJavaScriptLiteral(path_))
                                        : fmt::format("const url = makeUrl({}, [{}]);", toJavaScriptLiteral(path_),
                                                      pathValues));
  for (const auto& [entry, parameter] : arguments_) {
    if (parameter->location() != Location::Query) continue;
    const std::string style = !contentMediaType(*parameter) ? queryStyleArguments(*parameter) : "";
    function->addBlock(fmt::format("addQueryParam(url, {}, {}{});", toJavaScriptLiteral(parameter->name()),
                                   sentValue(entry, *parameter), style));
  }
  function->addBlock("const headerParameters: Record<string, string> = { ...COMMON_HEADERS };");
  for (const auto& [entry, parameter] : arguments_) {
    if (parameter->location() != Location::Header) continue;
    // After the guard the value is present, so its content text is too.
    const std::string value = !contentMediaType(*parameter)
                                  ? fmt::format("simpleStyle({}{})", ts::propertyAccess("params", entry),
                                                parameter->explode() ? ", true" : "")
                                  : sentValue(entry, *parameter) + " as string";
    function->addBlock(fmt::format("if ({} != null) headerParameters[{}] = {};", ts::propertyAccess("params", entry),
                                   toJavaScriptLiteral(parameter->name()), value));
  }
  function->addBlock(fmt::format("const request: RequestInit = {{ method: {}, headers: headerParameters }};",
                                 toJavaScriptLiteral(method_)));
  if (!bodyEntry_.empty()) {
    function->addBlock(fmt::format("if ({0} !== undefined) setRequestBody(request, headerParameters, {1}, {0}{2});",
                                   ts::propertyAccess("params", bodyEntry_), toJavaScriptLiteral(bodyMediaType_),
                                   bodyEncodings_.empty() ? "" : ", " + bodyEncodings_));
  }
  function->addBlock("applyExtraParams(request, extraParams);");
  function->addBlock("return callApi(url, request);");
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
