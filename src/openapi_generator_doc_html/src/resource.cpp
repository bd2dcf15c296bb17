/*
 * Builds the parts that show each resource: a component with its members, a companion listing the
 * operations that use it, and the pages that import the component. The two functions at the end
 * create these parts and add their files to the project, and each part's collectData later fills
 * its template's data. Parts find each other only through paths the context derives from schema,
 * name and locale, so a component and whatever imports it must be given the same three.
 */
#include "openapi_generator_doc_html/src/resource.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "code_morph/src/astro_project.h"
#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/src/field_data.h"
#include "openapi_generator_doc_html/src/schema_usages.h"
#include "openapi_generator_doc_html/src/usage_links.h"

namespace zarvane::openapi_generator::doc_html {

Resource::Resource(Context* context, const openapi::Schema* schema, std::string name,
                   code_morph::astro::SourceFile* file, Locale locale)
    : ResourcePart(context, schema, std::move(name), file, std::move(locale)) {
  compile("resource.jinja");
}

void Resource::collectData() {
  data["id"] = context->resourceNavigationId(schema, name);
  data["name"] = resourceLabel(*context, locale, schema, name);
  addSchemaData(*context, locale, schema, data);
  // The key is set only when there is HTML to show, so the template must cope without it.
  if (auto html = descriptionHtml(*context, locale, schema, schema->description())) {
    data["description"] = std::move(*html);
  }
  // An array of another resource's schemas links to it, which shows them.
  MemberDeclarations nested;
  if (!addResourceLink(*context, locale, schema, data, false)) {
    addMembersData(*context, locale, schema, SchemaSide::Resource, nested, data);
  }
  // Taken after the branch above, since addMembersData is what receives nested to fill; a linked
  // resource leaves it as constructed.
  data["memberDeclarations"] = std::move(nested.declarations());
  // Asked with the same schema, name and locale as the file of the ResourceUsage part, which this
  // import has to reach.
  ComponentImport usages = context->resourceUsageImport(schema, name, locale);
  data["usagesName"] = std::move(usages.name);
  data["usagesImport"] = std::move(usages.path);
  data["linksImport"] = context->usageLinksImport(locale);
}

ResourceUsage::ResourceUsage(Context* context, const openapi::Schema* schema, std::string name,
                             code_morph::astro::SourceFile* file, Locale locale)
    : ResourcePart(context, schema, std::move(name), file, std::move(locale)) {
  compile("usage_entries.jinja");
}

void ResourceUsage::collectData() {
  UsageSet operations;
  context->schemaUsages().addOperationsShowing(schema, operations);
  std::vector<std::string> anchors;
  // Anchors follow the set's iteration order.
  for (const openapi::OperationInfo& info : operations) anchors.push_back(context->operationNavigationId(info));
  data["usages"] = usageEntriesText(anchors);
}

ResourceIndexPage::ResourceIndexPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
    : PagePart(context, file, std::move(locale), "resource_index_page.jinja") {
}

void ResourceIndexPage::collectData() {
  // A function rather than a finished URL, so startPage can ask for this page's address under
  // other arguments than its own locale.
  startPage("Resources", [this](const std::string& each) { return context->pageNavigationUrl("resources", each); });
  nlohmann::json resources = nlohmann::json::array();
  for (const auto& [schema, name] : context->resources()) {
    resources.push_back(addImport(context->resourceComponentImport(schema, name, locale)));
  }
  data["resources"] = std::move(resources);
}

// The parameter name hides the member and is moved from here, so code added to the body must not
// read it.
ResourcePage::ResourcePage(Context* context, const openapi::Schema* schema, std::string name,
                           code_morph::astro::SourceFile* file, Locale locale)
    : PagePart(context, file, std::move(locale), "resource_page.jinja"), schema(schema), name(std::move(name)) {
}

void ResourcePage::collectData() {
  startPage("Resource " + name,
            [this](const std::string& each) { return context->resourceNavigationUrl(schema, name, each); });
  data["resourceName"] = addImport(context->resourceComponentImport(schema, name, locale));
}

void addResourceComponentParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                               PartList& parts) {
  // Two parts per resource, so three resources give six; each part keeps its own copy of the name.
  for (const auto& [schema, name] : context->resources()) {
    parts.push_back(std::make_unique<Resource>(
        context, schema, name, project.addSourceFile(context->resourceComponentFile(schema, name, locale)), locale));
    parts.push_back(std::make_unique<ResourceUsage>(
        context, schema, name, project.addSourceFile(context->resourceUsageFile(schema, name, locale)), locale));
  }
}

void addResourcePageParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                          PartList& parts) {
  // Merge gives one index page, even with no resources; otherwise three resources give three pages
  // and none gives none.
  if (context->configuration().resourceGranularity() == ResourceGranularity::Merge) {
    parts.push_back(std::make_unique<ResourceIndexPage>(
        context, project.addPageFile(context->pageFile("resources", locale)), locale));
    return;
  }
  for (const auto& [schema, name] : context->resources()) {
    parts.push_back(std::make_unique<ResourcePage>(
        context, schema, name, project.addSourceFile(context->resourcePageFile(schema, name, locale)), locale));
  }
}

}  // namespace zarvane::openapi_generator::doc_html
