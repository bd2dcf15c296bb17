/*
 * Reads one operation into the names, arguments and result that a generated Java method needs.
 * Subclasses call namedAction, collectArgs and collectResponseData from their collectData and
 * store the outcome in data, which generateCode later renders with the template. Each value takes
 * the same path: find its schema, look up its Java type, report what that type leaves unchecked,
 * then write type and annotations while importing into the part's file. Problems become issues on
 * the context, and the value concerned is left out.
 */
#include "openapi_generator_server_spring/src/method.h"

#include <fmt/format.h>

#include <algorithm>

#include "code_morph/src/identifier_words.h"
#include "code_morph_java/src/java_annotations.h"
#include "code_morph_java/src/java_names.h"
#include "code_morph_java/src/java_project.h"
#include "openapi/src/media_type.h"
#include "openapi/src/schema.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi_generator_server_spring/src/context.h"
#include "openapi_generator_server_spring/src/java_type.h"

namespace zarvane::openapi_generator::server_spring {

namespace java = code_morph::java;
using java::spring::ParamSource;

Method::Method(Context* context, java::SourceFile* file, openapi::OperationInfo operation)
    : context(context), file(file), operation(std::move(operation)) {}

Method::~Method() = default;

std::string Method::generateCode() const { return context->renderTemplate(templ, data); }

std::optional<std::string> Method::namedAction(const std::string& prefix, std::string_view what) {
  auto actionName = context->actionName(operation, prefix);
  // An empty action name counts as no name, so a caller that gets a value can write it as a method
  // name.
  if (actionName && !actionName->empty()) return actionName;
  context->addIssue(IssueSeverity::Error,
                    fmt::format("{} for handling {} '{}' could not be named", what,
                                openapi::operationMethodToString(operation.method), operation.path),
                    operation.operation);
  return std::nullopt;
}

namespace {

// "List<List<String>>" for a depth of 2.
std::string textListType(unsigned depth) {
  std::string text = "String";
  for (unsigned at = 0; at < depth; ++at) text = "List<" + text + ">";
  return text;
}

// The argument of a value bound from the request: its Java name kept apart from those before
// it, the binding written when asked and imported always, then the validation of its type.
Method::ArgData argument(std::string_view name, ParamSource source, bool required, const TypeInfo& type,
                         bool binding, std::set<std::string>& javaNames, java::SourceFile& file) {
  // The set holds the names of this operation's earlier arguments, so the order of the calls
  // decides which argument keeps the plain name and which gets a number.
  const std::string javaName = code_morph::base::firstFreeName(
      java::toVariableName(name), [&](const std::string& candidate) { return !javaNames.contains(candidate); });
  // Both names are passed on: the one from the document, which the request uses, and the Java
  // name, which may differ from it.
  const auto arg = java::spring::controllerMethodArg(name, source, required, javaName);
  javaNames.insert(javaName);
  file.addImport(arg.import);
  std::string annotation = binding ? arg.annotation : std::string();
  annotation += validationText(type, required, file);
  // Type and validation must agree on cascading: validationText puts @Valid before the argument by
  // default, and the true here adds the inner @Valid for records in nested collections.
  return {javaName, typeText(type, file, true), std::move(annotation)};
}

}  // namespace

const openapi::Schema* Method::jsonSchema(const openapi::Content& content, const openapi::Node* owner,
                                          const char* noMediaType, const char* noSchema) {
  const auto* json = openapi::findJsonMediaType(content);
  // A body without JSON is merely skipped with a warning, while JSON without a schema is an error
  // of the document. In both cases the caller gets null and need not report again.
  if (json == nullptr) {
    context->addIssue(IssueSeverity::Warning, noMediaType, owner);
    return nullptr;
  }
  const openapi::Schema* schema = json->second->schema();
  if (schema == nullptr) context->addIssue(IssueSeverity::Error, noSchema, owner);
  return schema;
}

std::optional<Method::ArgData> Method::collectRequestBodyData(bool binding, std::set<std::string>& javaNames) {
  const openapi::RequestBody* body = operation.operation->requestBody();
  if (body == nullptr) return std::nullopt;
  const openapi::Schema* schema =
      jsonSchema(body->content(), body, "Request body has no application/json media type, skipping",
                 "Request body has no schema defined");
  if (schema == nullptr) return std::nullopt;
  const TypeInfo type = javaTypeOf(*context, schema);
  reportUnchecked(*context, type);
  // The body is collected first, when no name is taken, so it keeps the name "body"; a parameter
  // of that name is the one numbered.
  return argument("body", ParamSource::Body, body->required(), type, binding, javaNames, *file);
}

std::optional<Method::ArgData> Method::collectParameterData(const openapi::Parameter& parameter, bool binding,
                                                            std::set<std::string>& javaNames) {
  const openapi::Schema* schema = parameter.schemaOrContent().effectiveSchema();
  if (schema == nullptr) {
    context->addIssue(IssueSeverity::Error,
                      fmt::format("Parameter '{}' has no schema defined", parameter.name()), &parameter);
    return std::nullopt;
  }
  // Tested before argument is called, because numbering the names assumes there is a name to start
  // from.
  if (java::toVariableName(parameter.name()).empty()) {
    context->addIssue(IssueSeverity::Fatal,
                      fmt::format("Parameter '{}' cannot be made a Java name", parameter.name()), &parameter);
    return std::nullopt;
  }
  // A copy from the type table: the changes below hold for this parameter alone and leave the
  // schema's type as it is elsewhere.
  TypeInfo type = javaTypeOf(*context, schema);
  // Spring converts a parameter's texts to scalars and lists only: an object (a record or a
  // map) arrives as its raw text, whether its schema is the record's own or a "$ref" to it
  // with keywords beside, and so does each object of a list, whose own bounds still hold.
  const auto firstMap = std::find(type.containers.begin(), type.containers.end(), Container::Map);
  // Without a map, firstMap is the end, so lists counts all the containers. A plain Pet gives 0
  // and becomes String, a List of Pet gives 1 and List<String>, a List of List of Map gives 2 and
  // List<List<String>>.
  if (firstMap != type.containers.end() || type.leafIsRecord()) {
    const auto lists = static_cast<unsigned>(firstMap - type.containers.begin());
    // Only the collection that writes the bindings warns; one without bindings changes the type in
    // the same way but silently.
    if (binding) {
      context->addIssue(IssueSeverity::Warning,
                        lists == 0 ? fmt::format("Parameter '{}' has an object schema and is bound as its text (String)",
                                                 parameter.name())
                                   : fmt::format("Parameter '{}' has object items and is bound as their texts ({})",
                                                 parameter.name(), textListType(lists)),
                        &parameter);
    }
    if (lists == 0) {
      // Everything known of the object is dropped, its constraints and warnings included, as they
      // do not fit a text. The nullability stays, because it still decides on @NotNull.
      type = TypeInfo{"String", {}, {}, {}, type.nullable};
    } else {
      // Cuts the type at the first map or at the record, and String takes the place of what was
      // inside. The annotation is left alone, as it belongs to the outermost list.
      type.containers.resize(lists);
      type.elementTypeName = "String";
      type.unchecked.clear();
    }
  }
  reportUnchecked(*context, type);
  // The document model's four locations are the first four sources, in the same order.
  return argument(parameter.name(), static_cast<ParamSource>(parameter.location()), parameter.required(), type,
                  binding, javaNames, *file);
}

nlohmann::json Method::collectArgs(bool binding) {
  nlohmann::json args = nlohmann::json::array();
  // One set for the whole argument list, as Java allows no two parameters of a method to share a
  // name.
  std::set<std::string> javaNames;
  const auto add = [&args](const std::optional<ArgData>& arg) {
    if (arg) args.push_back({{"annotation", arg->annotation}, {"name", arg->name}, {"type", arg->type}});
  };
  add(collectRequestBodyData(binding, javaNames));
  // A parameter that cannot be bound is left out after its issue, and the others are still
  // collected.
  for (const openapi::Parameter* parameter : operation.operation->effectiveParameters())
    add(collectParameterData(*parameter, binding, javaNames));
  return args;
}

std::optional<Method::ResultData> Method::collectResponseData() {
  const openapi::Responses* responses = operation.operation->responses();
  // The test for an empty list must come before begin() is dereferenced below.
  if (responses == nullptr || responses->responses().empty()) return std::nullopt;
  // Only the first status in byte order types the result: "200" before "404" and "default".
  const auto* response = openapi::resolveAs<openapi::Response>(responses->responses().begin()->second.get());
  // A response without content, such as a plain 204, has no result and is no cause for an issue.
  if (response == nullptr || response->content().empty()) return std::nullopt;
  const openapi::Schema* schema =
      jsonSchema(response->content(), response, "Response has no media type 'application/json', skipping",
                 "Response has no schema defined");
  if (schema == nullptr) return std::nullopt;
  const TypeInfo type = javaTypeOf(*context, schema);
  reportUnchecked(*context, type);
  // The sample answers of the services are not held to the schema's constraints.
  return ResultData{typeText(type, *file), validationText(type, false, *file, false)};
}

}  // namespace zarvane::openapi_generator::server_spring
