#pragma once

#include <string>

#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

// A page of the site: its html data, its locale selector when the site has several
// locales, and the imports of the sidebar and of the components it places.
class PagePart : public Part {
 public:
  using Part::Part;

 protected:
  // Starts the data with a page of that title (not translated) whose URL in a locale url
  // gives, importing the sidebar.
  void startPage(const std::string& title, const Context::LocaleUrlFunc& url);
  // Adds the import and gives the name the page places the component under.
  std::string addImport(ComponentImport component);
};

}  // namespace zarvane::openapi_generator::doc_html
