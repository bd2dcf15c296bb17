#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi_generator::doc_html {

nlohmann::json importData(const ComponentImport& component) {
  return {{"name", component.name}, {"path", component.path}};
}

OperationGrouper operationsByFirstTag(const openapi::OpenAPI* document) {
  OperationGrouper grouper;
  grouper.addCriterium(GroupingCriterium::Tag);
  grouper.run(document);
  return grouper;
}

void PagePart::collectPageData(std::string_view title, std::string_view pageName) {
  data["html"] = context->htmlData(std::string(title), locale);
  const auto url = [this, pageName](const std::string& other) { return context->pageNavigationUrl(pageName, other); };
  if (auto selector = context->generateLocaleSelectorData(url, locale)) {
    data["localeSelectorData"] = std::move(*selector);
  }
  data["imports"] = nlohmann::json::array({importData(context->componentImport("Sidebar", locale))});
}

}  // namespace zarvane::openapi_generator::doc_html
