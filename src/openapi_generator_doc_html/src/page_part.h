#pragma once

#include <string_view>

#include "openapi_generator/src/operation_grouper.h"
#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

// The "name" and "path" of an import as the imports partial reads them.
nlohmann::json importData(const ComponentImport& component);

// The document's operations filed under their first tag, the others left ungrouped: how the
// sidebar and the single page arrange them.
OperationGrouper operationsByFirstTag(const openapi::OpenAPI* document);

// A page of the site: a layout with the header, its locale selector and the sidebar.
class PagePart : public Part {
 public:
  PagePart(Context* context, code_morph::astro::SourceFile* file, Locale locale, std::string_view templateName)
      : Part(context, file, std::move(locale)) {
    compile(templateName);
  }

 protected:
  // "html" with the page title, "localeSelectorData" pointing at pageName in each locale
  // when there are several, and "imports" holding the sidebar.
  void collectPageData(std::string_view title, std::string_view pageName);
};

}  // namespace zarvane::openapi_generator::doc_html
