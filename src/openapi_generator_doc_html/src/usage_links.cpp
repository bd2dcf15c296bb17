/*
 * Writes one module of links for a locale, so that pages can turn the navigation id of an
 * operation or resource into a URL and a label. UsageLinks fills two objects keyed by those ids,
 * and addUsageLinksPart registers the file and queues the part that renders it. usageEntriesText
 * prepares a list of anchors as script text.
 */
#include "openapi_generator_doc_html/src/usage_links.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "code_morph/src/astro_project.h"
#include "foundation/src/literals.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi_generator_doc_html/src/field_data.h"
#include "openapi_generator_doc_html/src/overview.h"

namespace zarvane::openapi_generator::doc_html {

UsageLinks::UsageLinks(Context* context, code_morph::astro::SourceFile* file, Locale locale)
    : Part(context, file, std::move(locale)) {
  compile("usage_links.jinja");
}

// An operation is labelled by its summary, else by its method and path; a resource by its title,
// else its name.
void UsageLinks::collectData() {
  // Started as an object, since an untouched json value is null and a document without operations
  // would then yield null instead of {}.
  nlohmann::json operations = nlohmann::json::object();
  for (const openapi::OperationInfo& info : openapi::OperationIterator(context->openapi())) {
    std::optional<std::string> label =
        context->translate(locale, info.operation, "summary", info.operation->summary());
    if (!label) label = fmt::format("{} {}", openapi::operationMethodToString(info.method), info.path);
    // The key is the same id that ends the href after "#", and SiteNames keeps it unique; two
    // operations with one id would overwrite each other here.
    operations[context->operationNavigationId(info)] = {{"href", context->operationNavigationUrl(info, locale)},
                                                        {"label", std::move(*label)}};
  }
  nlohmann::json resources = nlohmann::json::object();
  for (const auto& [schema, name] : context->resources()) {
    resources[context->resourceNavigationId(schema, name)] = {
        {"href", context->resourceNavigationUrl(schema, name, locale)},
        {"label", resourceLabel(*context, locale, schema, name)}};
  }
  data["operationLinks"] = toAstroExpressionJson(operations);
  data["resourceLinks"] = toAstroExpressionJson(resources);
}

// The file has to be added first, because the part is built around it. The list owns the part,
// while the part is handed only a plain pointer to the file.
void addUsageLinksPart(Context* context, code_morph::astro::Project& project, const Locale& locale,
                       PartList& parts) {
  code_morph::astro::SourceFile* file = project.addSourceFile(context->usageLinksFile(locale));
  parts.push_back(std::make_unique<UsageLinks>(context, file, locale));
}

// Encodes twice: the anchors become JSON text, and that text becomes a JavaScript literal, so the
// script gets a string to parse, not an array. No anchors give the text "[]". dump throws when an
// anchor is not valid UTF-8.
std::string usageEntriesText(const std::vector<std::string>& anchors) {
  return toJavaScriptLiteral(nlohmann::json(anchors).dump());
}

}  // namespace zarvane::openapi_generator::doc_html
