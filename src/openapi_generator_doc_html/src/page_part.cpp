#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi_generator::doc_html {

void PagePart::startPage(const std::string& title, const Context::LocaleUrlFunc& url) {
  data["html"] = context->htmlData(title, locale);
  if (auto selector = context->generateLocaleSelectorData(url, locale)) data["localeSelectorData"] = *selector;
  data["imports"] = nlohmann::json::array();
  addImport(context->componentImport("Sidebar", locale));
}

std::string PagePart::addImport(ComponentImport component) {
  data["imports"].push_back({{"name", component.name}, {"path", std::move(component.path)}});
  return std::move(component.name);
}

}  // namespace zarvane::openapi_generator::doc_html
