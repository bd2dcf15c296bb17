/*
 * Builds the JSON that the sidebar's templates render. One part describes the frame: component
 * imports, the overview link and the configured items. Two others fill the operation and resource
 * lists. All read the shared context and write to their own data, with links made for the part's
 * locale.
 */
#include "openapi_generator_doc_html/src/sidebar.h"

#include "foundation/src/assertions.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// The braces make a JSON object, as each element is a pair that starts with a string.
nlohmann::json linkData(const CustomSidebarItem& item) {
  return {{"type", "item"}, {"text", item.text}, {"href", item.href}};
}

}  // namespace

const char* sidebarOperationItemLayoutToString(SidebarOperationItemLayout layout) {
  switch (layout) {
    case SidebarOperationItemLayout::MethodUrlSummary:
      return "method-url-summary";
    case SidebarOperationItemLayout::UrlMethodSummary:
      return "url-method-summary";
    case SidebarOperationItemLayout::MethodUrl:
      return "method-url";
    case SidebarOperationItemLayout::UrlMethod:
      return "url-method";
    case SidebarOperationItemLayout::Summary:
      return "summary";
  }
  // Reached by a value without a case above, so a new layout needs its own word there.
  ZARVANE_UNREACHABLE();
}

void Sidebar::collectData() {
  data["imports"] = nlohmann::json::array({importData(context->sidebarComponentImport("Operations", locale)),
                                           importData(context->sidebarComponentImport("Resources", locale))});
  data["overviewUrl"] = context->overviewNavigationUrl(locale);
  nlohmann::json items = nlohmann::json::array();
  bool hasCustomItems = false;
  bool hasCustomGroups = false;
  for (const SidebarItem& item : context->configuration().sidebarItems()) {
    if (const auto* predefined = std::get_if<PredefinedSidebarItem>(&item)) {
      // Predefined items are bare strings, while links and groups are objects with a "type", which
      // lets a template tell them apart.
      items.push_back(predefinedSidebarItemToString(*predefined));
    } else if (const auto* link = std::get_if<CustomSidebarItem>(&item)) {
      items.push_back(linkData(*link));
      hasCustomItems = true;
    } else {
      // std::get throws if the variant holds anything else, so a further alternative needs its own
      // branch before this one.
      const auto& group = std::get<CustomSidebarItemGroup>(item);
      nlohmann::json links = nlohmann::json::array();
      for (const CustomSidebarItem& member : group.items) links.push_back(linkData(member));
      items.push_back({{"type", "group"}, {"text", group.text}, {"items", std::move(links)}});
      // A group sets both flags, even when it has no links: a lone group gives true and true, a
      // lone link true and false.
      hasCustomItems = hasCustomGroups = true;
    }
  }
  data["items"] = std::move(items);
  data["hasCustomItems"] = hasCustomItems;
  data["hasCustomGroups"] = hasCustomGroups;
}

void SidebarOperations::collectData() {
  // Worked out once, as the layout is the same for every entry; the lambda below captures it by
  // reference.
  const std::string layout = sidebarOperationItemLayoutToString(context->configuration().sidebarOperationItemLayout());
  const auto entry = [&](const openapi::OperationInfo& info) {
    const std::string method = openapi::operationMethodToString(info.method);
    return nlohmann::json{
        {"href", context->operationNavigationUrl(info, locale)},
        {"url", info.path},
        {"method", method},
        {"path", info.path},
        {"summary",
         context->translate(locale, info.operation, "summary", info.operation->summary()).value_or("<absent>")},
        {"layout", layout}};
  };
  const OperationGrouper grouper = operationsByFirstTag(context->openapi());
  // Set before the loop, so that a document without tagged operations gives an empty array instead
  // of a missing key.
  data["operationGroups"] = nlohmann::json::array();
  for (const auto& [name, operations] : grouper.groups) {
    nlohmann::json entries = nlohmann::json::array();
    for (const openapi::OperationInfo& info : operations) entries.push_back(entry(info));
    data["operationGroups"].push_back({{"name", name}, {"operations", std::move(entries)}});
  }
  data["operations"] = nlohmann::json::array();
  for (const openapi::OperationInfo& info : grouper.ungrouped) data["operations"].push_back(entry(info));
}

void SidebarResources::collectData() {
  data["resources"] = nlohmann::json::array();
  // A schema listed under two names gives two entries, and the name goes into the URL call along
  // with the schema.
  for (const auto& [schema, name] : context->resources()) {
    data["resources"].push_back({{"name", name}, {"url", context->resourceNavigationUrl(schema, name, locale)}});
  }
}

}  // namespace zarvane::openapi_generator::doc_html
