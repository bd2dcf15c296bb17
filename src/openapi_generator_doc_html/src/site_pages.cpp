/*
 * Collects the template data for the search page, the single page and the changelog page. Each
 * collectData starts with collectPageData, which takes the page's title and name, and then adds
 * the lists its own template shows. The lists come from the document's operations and the
 * context's resources, while names, links and import paths are asked of the context, so they agree
 * with the files and anchors used elsewhere.
 */
#include "openapi_generator_doc_html/src/site_pages.h"

#include <set>

#include "foundation/src/strings.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_generator::doc_html {

void SearchPage::collectData() {
  collectPageData("Search", "search");
  data["operations"] = nlohmann::json::array();
  // A set, so the filter shows a method once and in alphabetical order, however many operations
  // use it.
  std::set<std::string> methods;
  for (const openapi::OperationInfo& info : openapi::OperationIterator(context->openapi())) {
    std::string method = asciiToUpper(openapi::operationMethodToString(info.method));
    data["operations"].push_back(
        {{"method", method},
         {"url", info.path},
         {"href", context->operationNavigationUrl(info, locale)},
         {"summary", context->translate(locale, info.operation, "summary", info.operation->summary()).value_or("")}});
    // Moved only now, after the entry above has copied the string.
    methods.insert(std::move(method));
  }
  data["httpMethods"] = methods;
}

void SinglePage::collectData() {
  collectPageData(apiTitle(), "index");
  // This reference stays valid while other keys are added to data below, because nlohmann::json
  // keeps objects in a std::map, whose elements do not move.
  nlohmann::json& imports = data["imports"];
  imports.push_back(importData(context->componentImport("Overview", locale)));
  // Each operation lies in one place only (its first tag's group, else ungrouped), so
  // its component is imported once.
  const auto show = [&](ComponentImport component, nlohmann::json& names) {
    // The name is copied before the next line moves the component away; swapping the two would
    // list an empty or unspecified name.
    names.push_back(component.name);
    imports.push_back(importData(std::move(component)));
  };
  const OperationGrouper grouper = operationsByFirstTag(context->openapi());
  data["operationGroups"] = nlohmann::json::array();
  for (const auto& [name, operations] : grouper.groups) {
    nlohmann::json names = nlohmann::json::array();
    for (const openapi::OperationInfo& info : operations) show(context->operationComponentImport(info, locale), names);
    data["operationGroups"].push_back({{"name", name}, {"operations", std::move(names)}});
  }
  data["operations"] = nlohmann::json::array();
  for (const openapi::OperationInfo& info : grouper.ungrouped) {
    show(context->operationComponentImport(info, locale), data["operations"]);
  }
  nlohmann::json resources = nlohmann::json::array();
  for (const auto& [schema, name] : context->resources()) {
    show(context->resourceComponentImport(schema, name, locale), resources);
  }
  // Without resources the template gets false instead of an empty array, unlike operations and
  // operationGroups, which stay arrays even when empty.
  data["resources"] = resources.empty() ? nlohmann::json(false) : std::move(resources);
}

void ChangelogPage::collectData() { collectPageData("Changelog", "changelog"); }

}  // namespace zarvane::openapi_generator::doc_html
