#pragma once

#include <string>
#include <string_view>

#include "openapi_generator/src/operation_grouper.h"
#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

// The "name" and "path" of an import as the imports partial reads them.
nlohmann::json importData(ComponentImport component);

// The document's operations filed under their first tag, the others left ungrouped: how the
// sidebar, the single page and the operation index arrange them.
OperationGrouper operationsByFirstTag(const openapi::OpenAPI* document);

// A page of the site: a layout with the header, its locale selector and the sidebar, and
// the imports of the components it places.
class PagePart : public Part {
 public:
  PagePart(Context* context, code_morph::astro::SourceFile* file, Locale locale, std::string_view templateName)
      : Part(context, file, std::move(locale)) {
    compile(templateName);
  }

 protected:
  // Starts the data: "html" with the page title, "header" (the API's title, the URLs of the
  // overview and, when the site has one, of the search page), "localeSelectorData"
  // pointing, in each locale when there are several, where url says, and "imports" holding
  // the sidebar.
  void startPage(std::string_view title, const Context::LocaleUrlFunc& url);
  // The API's title in the page's locale: the title of the site's index page.
  std::string apiTitle();
  // startPage for a page reached by its name.
  void collectPageData(std::string_view title, std::string_view pageName);
  // Adds the import and gives the name the page places the component under.
  std::string addImport(ComponentImport component);
};

}  // namespace zarvane::openapi_generator::doc_html
