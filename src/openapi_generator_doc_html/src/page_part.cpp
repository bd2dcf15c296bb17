/*
 * Builds the data that the site's pages start from: head, header, locale selector and imports.
 * startPage must run before any addImport, because it replaces "imports" with an array holding
 * only the sidebar. The grouping by first tag is kept here for the callers that share it.
 */
#include "openapi_generator_doc_html/src/page_part.h"

#include "openapi/src/info.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi_generator::doc_html {

nlohmann::json importData(ComponentImport component) {
  return {{"name", std::move(component.name)}, {"path", std::move(component.path)}};
}

OperationGrouper operationsByFirstTag(const openapi::OpenAPI* document) {
  OperationGrouper grouper;
  grouper.addCriterium(GroupingCriterium::Tag);
  grouper.run(document);
  return grouper;
}

void PagePart::startPage(std::string_view title, const Context::LocaleUrlFunc& url) {
  data["html"] = context->htmlData(std::string(title), locale);
  data["header"] = {{"title", apiTitle()}, {"home", context->overviewNavigationUrl(locale)}};
  if (context->configuration().generateSearchPage()) {
    data["header"]["search"] = context->pageNavigationUrl("search", locale);
  }
  // Without a selector the key stays absent.
  if (auto selector = context->generateLocaleSelectorData(url, locale)) {
    data["localeSelectorData"] = std::move(*selector);
  }
  data["imports"] = nlohmann::json::array({importData(context->componentImport("Sidebar", locale))});
}

std::string PagePart::apiTitle() {
  const openapi::Info* info = context->openapi()->info();
  // A document without info gives an empty title.
  return info == nullptr ? std::string() : context->translate(locale, info, "title", info->title());
}

void PagePart::collectPageData(std::string_view title, std::string_view pageName) {
  // other is the locale the selector leads to, not the page's own.
  startPage(title, [this, pageName](const std::string& other) { return context->pageNavigationUrl(pageName, other); });
}

std::string PagePart::addImport(ComponentImport component) {
  // Copied first, because component is moved away on the next line.
  std::string name = component.name;
  data["imports"].push_back(importData(std::move(component)));
  return name;
}

}  // namespace zarvane::openapi_generator::doc_html
