/*
 * Gathers the JSON data behind two Astro files per OpenAPI operation: the component that documents
 * it and the module listing the resources it uses. addOperationComponentParts creates both parts,
 * whose constructors only compile a template; collectData fills the data later.
 * Operation::collectData runs the collect methods in a fixed order, since the request body and the
 * response schemas share one set of member declarations and later steps read what earlier ones
 * wrote. An example that fails with a NodeError is reported and left out while the rest of the
 * component is still collected, unless the configuration makes the failure end the run.
 */
#include "openapi_generator_doc_html/src/operation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "code_morph/src/astro_project.h"
#include "foundation/src/assertions.h"
#include "foundation/src/strings.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/src/field_data.h"
#include "openapi_generator_doc_html/src/request_examples.h"
#include "openapi_generator_doc_html/src/schema_usages.h"
#include "openapi_generator_doc_html/src/security_requirements.h"
#include "openapi_generator_doc_html/src/usage_links.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// A location outside these four reaches ZARVANE_UNREACHABLE, so a new Location value needs its own
// case here.
std::string parameterSlot(openapi::Parameter::Location location) {
  switch (location) {
    case openapi::Parameter::Location::Path: return "path_parameters";
    case openapi::Parameter::Location::Query: return "query_parameters";
    case openapi::Parameter::Location::Header: return "header_parameters";
    case openapi::Parameter::Location::Cookie: return "cookie_parameters";
  }
  ZARVANE_UNREACHABLE();
}

// One alternative of the security requirements as read: "oauth (read, write) + key";
// the empty alternative lets a request go without authentication.
std::string requirementLabel(const SecurityRequirementSchemes& schemes) {
  // Without this return an empty alternative would give an empty label, as the loop below would
  // add nothing.
  if (schemes.empty()) return "No authentication";
  std::string label;
  for (const auto& [scheme, scopes] : schemes) {
    // The separator goes before every scheme but the first, and a scheme without scopes gets no
    // parentheses.
    if (!label.empty()) label += " + ";
    label += scheme;
    if (!scopes.empty()) label += fmt::format(" ({})", fmt::join(scopes, ", "));
  }
  return label;
}

// Names the operation and the file that go without the example, and why (with the place of
// the schema at fault); the page is written all the same, unless the configuration asks
// such a failure to end the run, which then ends with the same words.
void reportSampleError(const Configuration& configuration, std::string_view what, std::string_view operation,
                       const std::string& reason) {
  std::string message = fmt::format("Cannot generate {} example of {}: {}", what, operation, reason);
  // Throws before anything is printed, so the message appears in the exception or on stderr, not
  // in both.
  if (configuration.failOnGeneratorError()) throw std::runtime_error(std::move(message));
  std::cerr << message << std::endl;
}

// The operation as a reader finds it: its method, path and the file that shows it.
std::string operationPlace(const openapi::OperationInfo& info, const code_morph::astro::SourceFile& file) {
  // Gives for example "GET /pets (path of the file)". The upper case is for messages only; the
  // component's "method" keeps the case operationMethodToString returns.
  return fmt::format("{} {} ({})", asciiToUpper(openapi::operationMethodToString(info.method)), info.path, file.path());
}

// Runs make and turns a NodeError into a report and an empty result; other exceptions pass
// through. The views need to live only for the call, so a caller may pass a temporary string.
template <typename Make>
std::optional<SampleText> sampleOrReport(Make make, std::string_view what, std::string_view operation,
                                         const Context& context) {
  try {
    return make();
  } catch (const openapi::NodeError& error) {
    reportSampleError(context.configuration(), what, operation, context.placedMessage(error));
    return std::nullopt;
  }
}

// Each response of the operation in status order, resolved through its reference.
template <typename Visit>
void forEachResponse(const openapi::Operation* operation, Visit visit) {
  const openapi::Responses* responses = operation->responses();
  if (responses == nullptr) return;
  for (const auto& [status, node] : responses->responses()) {
    if (const auto* response = openapi::resolveAs<openapi::Response>(node.get())) visit(status, response);
  }
}

nlohmann::json sampleData(const SampleText& sample) {
  nlohmann::json data = {{"code", sample.text}, {"generated", sample.generated}};
  // Without a name the key is left out rather than set to null.
  if (sample.exampleName) data["exampleName"] = *sample.exampleName;
  return data;
}

// A parameter described by content shows its media type's schema, with its alternatives
// unless it is an array of an entry's items, linked instead. Without a schema it is shown by
// its media type, or as any value, and states no constraints.
void addParameterType(Context& context, const Locale& locale, const openapi::SchemaOrMediaType& described,
                      nlohmann::json& entry) {
  // addSchemaData goes first because addResourceLink with ownEntry false leaves the type as it
  // finds it. A true result means the entry now has a link, so the alternatives are not drawn as
  // well.
  if (const openapi::Schema* schema = described.effectiveSchema()) {
    addSchemaData(context, locale, schema, entry);
    if (!addResourceLink(context, locale, schema, entry, false)) addAlternativesData(context, locale, schema, entry);
    return;
  }
  // Content of type "application/xml" without a schema, for instance, shows "application/xml" as
  // its type.
  entry["type"] = described.schemaMode() == openapi::SchemaMode::MediaType ? described.mediaType().first : "<any>";
  entry["constraintAttributes"] = nlohmann::json::array();
}

}  // namespace

Operation::Operation(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file,
                     Locale locale)
    : Part(context, file, std::move(locale)), info(std::move(info)) {
  compile("operation.jinja");
}

void Operation::collectData() {
  const openapi::Operation* operation = info.operation;
  data["id"] = context->operationNavigationId(info);
  data["method"] = openapi::operationMethodToString(info.method);
  data["path"] = info.path;
  if (operation->operationId()) data["operationId"] = *operation->operationId();
  if (auto summary = context->translate(locale, operation, "summary", operation->summary())) {
    data["summary"] = std::move(*summary);
  }
  if (auto html = descriptionHtml(*context, locale, operation, operation->description())) {
    data["description"] = std::move(*html);
  }
  collectSecurityData();
  data["deprecated"] = operation->deprecated();
  collectParameterData();
  // Shared by the request body and the response schemas, so the names run on through both: if the
  // body declares members0 and members1, the first response schema to declare one gets members2.
  // Separate objects would give the same name twice in one component.
  MemberDeclarations nested;
  if (const openapi::RequestBody* body = operation->requestBody()) {
    data["requestBody"] = nlohmann::json::object();
    collectRequestBodyData(body, nested, data["requestBody"]);
  }
  collectResponseData();
  collectRequestExamples();
  if (context->configuration().generateResponseSchema()) collectResponseSchemas(nested);
  // Moves the declarations out, so it has to come after the last call that can add to nested.
  data["memberDeclarations"] = std::move(nested.declarations());
  collectJsonResponses();
  // True when the request body or at least one response schema has "properties" at its own top
  // level. Parameters do not count, nor do schemas that are only linked or have alternatives
  // alone. It must follow collectResponseSchemas, whose entries it reads.
  bool showsProperties = data.contains("requestBody") && data["requestBody"].contains("properties");
  // Looked at where they are: a copy of wide members would take long, with no signal heeded.
  if (const auto schemas = data.find("responseSchemas"); schemas != data.end()) {
    for (const nlohmann::json& schema : *schemas) showsProperties = showsProperties || schema.contains("properties");
  }
  data["showsProperties"] = showsProperties;
  ComponentImport usages = context->operationUsageImport(info, locale);
  // Copies the name, which the next line moves away; swapping the two would leave usagesName with
  // a moved-from string.
  data["usagesName"] = usages.name;
  data["imports"] = nlohmann::json::array({{{"name", std::move(usages.name)}, {"path", std::move(usages.path)}}});
  data["linksImport"] = context->usageLinksImport(locale);
}

void Operation::collectSecurityData() {
  const OperationSecurityRequirements security = collectSecurityRequirements(info.operation);
  nlohmann::json requirements = nlohmann::json::array();
  // An operation without requirements gets an empty list, which differs from a list holding one
  // "No authentication" entry for an empty alternative.
  for (const SecurityRequirementSchemes& schemes : security.requirements) {
    requirements.push_back({{"label", requirementLabel(schemes)}});
  }
  data["security"] = {{"inherited", security.inherited}, {"requirements", std::move(requirements)}};
}

void Operation::collectParameterData() {
  nlohmann::json parameters = nlohmann::json::array();
  for (const openapi::Parameter* parameter : info.operation->effectiveParameters()) {
    nlohmann::json entry = {{"name", parameter->name()}};
    if (auto html = descriptionHtml(*context, locale, parameter, parameter->description())) {
      entry["description"] = std::move(*html);
    }
    addParameterType(*context, locale, parameter->schemaOrContent(), entry);
    // Comes after addParameterType, which assigns constraintAttributes outright for a parameter
    // without a schema and would overwrite what the flag adds there.
    if (parameter->deprecated()) addDeprecatedFlag(entry);
    entry["required"] = parameter->required();
    entry["slot"] = parameterSlot(parameter->location());
    parameters.push_back(std::move(entry));
  }
  data["parameters"] = std::move(parameters);
}

void Operation::collectRequestBodyData(const openapi::RequestBody* body, MemberDeclarations& nested,
                                       nlohmann::json& bodyData) {
  if (auto html = descriptionHtml(*context, locale, body, body->description())) {
    bodyData["description"] = std::move(*html);
  }
  bodyData["required"] = body->required();
  // A body without a schema (an example alone, or no content) states no constraints.
  bodyData["constraintAttributes"] = nlohmann::json::array();
  // No shown media type leaves the body with its description, "required" and the empty
  // constraints; a media type without a schema adds just "mediaType".
  const auto shown = shownBodyMediaType(*body);
  if (!shown) return;
  bodyData["mediaType"] = shown->first;
  if (const openapi::Schema* schema = shown->second->schema()) {
    addSchemaData(*context, locale, schema, bodyData);
    // An array of a resource's schemas links to it; a body that is one is drawn in place.
    if (!addResourceLink(*context, locale, schema, bodyData, false)) {
      addMembersData(*context, locale, schema, SchemaSide::Request, nested, bodyData);
    }
  }
}

void Operation::collectResponseData() {
  nlohmann::json responses = nlohmann::json::array();
  forEachResponse(info.operation, [&](const std::string& status, const openapi::Response* response) {
    responses.push_back({{"status", status},
                         {"description", *descriptionHtml(*context, locale, response, response->description())}});
  });
  data["responses"] = std::move(responses);
}

void Operation::collectRequestExamples() {
  const Configuration& configuration = context->configuration();
  const bool curl = configuration.generateRequestCode(RequestBodyExampleVariant::Curl);
  const bool fetch = configuration.generateRequestCode(RequestBodyExampleVariant::VanillaJs);
  if (!curl && !fetch) return;
  // One request, so that both texts send the same body.
  std::optional<RequestExample> request;
  // Only building the request is guarded, and request is declared outside so that it outlives the
  // try block. Past the catch it always holds a value, which the lambda and both text calls rely
  // on.
  try {
    request = buildRequestExample(info, findDefaultServer(info), configuration.useRequestBodyExamples(),
                                  &context->exampleValues());
  } catch (const openapi::NodeError& error) {
    const std::string operation = operationPlace(info, *file);
    // One failure costs both examples, so each enabled one is reported. When the configuration
    // asks for failures to end the run, the first report throws and the second is not reached.
    if (curl) reportSampleError(configuration, "cURL request", operation, context->placedMessage(error));
    if (fetch) reportSampleError(configuration, "JavaScript request", operation, context->placedMessage(error));
    return;
  }
  const auto texts = [&request](std::string text) {
    // A request without a body has no example behind it, so it counts as not generated and carries
    // no example name.
    if (!request->body) return sampleData({.text = std::move(text), .generated = false, .exampleName = std::nullopt});
    return sampleData({.text = std::move(text), .generated = request->body->generated,
                       .exampleName = request->body->exampleName});
  };
  if (curl) data["curlRequest"] = texts(curlText(*request));
  if (fetch) data["vanillaJsRequest"] = texts(fetchText(*request));
}

// Built in place, as the members are (addMembersData).
void Operation::collectResponseSchemas(MemberDeclarations& nested) {
  // The reference points into data and is filled there. Each entry reference below holds only
  // until the next emplace_back, which may move the array's elements.
  nlohmann::json& schemas = data["responseSchemas"] = nlohmann::json::array();
  forEachResponse(info.operation, [&](const std::string& status, const openapi::Response* response) {
    for (const auto& [mediaType, content] : response->content()) {
      const openapi::Schema* schema = content->schema();
      if (schema == nullptr) continue;
      nlohmann::json& entry = schemas.emplace_back(nlohmann::json{{"status", status}, {"mediaType", mediaType}});
      // With ownEntry true, unlike for the request body, a response whose schema is the resource
      // Pet becomes a link, where a body of Pet is drawn in place. An array of Pet is linked in
      // both.
      addSchemaData(*context, locale, schema, entry);
      // A schema with a resource is described once, on its resource page, and linked from here.
      if (!addResourceLink(*context, locale, schema, entry, true)) {
        addMembersData(*context, locale, schema, SchemaSide::Response, nested, entry);
      }
    }
  });
  // Removing the key destroys the array that schemas refers to, so schemas must not be used after
  // this line.
  if (schemas.empty()) data.erase("responseSchemas");
}

void Operation::collectJsonResponses() {
  const Configuration& configuration = context->configuration();
  nlohmann::json examples = nlohmann::json::array();
  const std::string operation = operationPlace(info, *file);
  forEachResponse(info.operation, [&](const std::string& status, const openapi::Response* response) {
    // A failure reads "Cannot generate response 404 example of GET /pets (...)" followed by the
    // reason, and the other responses still get their examples.
    auto sample = sampleOrReport(
        [&] { return generateJSONResponse(response, configuration.useResponseExamples(), &context->exampleValues()); },
        fmt::format("response {}", status), operation, *context);
    // An empty text is dropped without a report, and the return leaves only this visit.
    // "jsonResponses" is set in the end even when no example remains.
    if (!sample || sample->text.empty()) return;
    nlohmann::json entry = sampleData(*sample);
    entry["status"] = status;
    examples.push_back(std::move(entry));
  });
  data["jsonResponses"] = std::move(examples);
}

OperationUsage::OperationUsage(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file,
                               Locale locale)
    : Part(context, file, std::move(locale)), info(std::move(info)) {
  compile("usage_entries.jinja");
}

void OperationUsage::collectData() {
  ResourceUsageSet resources;
  context->schemaUsages().addResourcesShown(info, resources);
  std::vector<std::string> anchors;
  // The anchors keep the iteration order of the resource set, and a set without resources gives
  // usageEntriesText an empty list.
  for (const auto& [name, schema] : resources) anchors.push_back(context->resourceNavigationId(schema, name));
  data["usages"] = usageEntriesText(anchors);
}

void addOperationComponentParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                                PartList& parts) {
  // Each operation adds its component and then its usage module, both for the same locale, as the
  // component imports that module under the name and path operationUsageImport gives.
  for (const openapi::OperationInfo& info : openapi::OperationIterator(context->openapi())) {
    parts.push_back(std::make_unique<Operation>(
        context, info, project.addSourceFile(context->operationComponentFile(info, locale)), locale));
    parts.push_back(std::make_unique<OperationUsage>(
        context, info, project.addSourceFile(context->operationUsageFile(info, locale)), locale));
  }
}

}  // namespace zarvane::openapi_generator::doc_html
