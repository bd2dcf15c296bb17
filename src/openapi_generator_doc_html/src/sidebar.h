#pragma once

#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

// The word the template package's operation items take: "method-url-summary" and so on.
const char* sidebarOperationItemLayoutToString(SidebarOperationItemLayout layout);

// The sidebar every page shows: the configured items in order, the overview link, the
// operations and resources lists and the user's own links and link groups.
class Sidebar : public Part {
 public:
  Sidebar(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)) {
    compile("sidebar.jinja");
  }
  void collectData() override;
};

// The sidebar's operations: grouped by first tag, then those without a tag.
class SidebarOperations : public Part {
 public:
  SidebarOperations(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)) {
    compile("sidebar_operations.jinja");
  }
  void collectData() override;
};

// The sidebar's resources, under their names.
class SidebarResources : public Part {
 public:
  SidebarResources(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)) {
    compile("sidebar_resources.jinja");
  }
  void collectData() override;
};

}  // namespace zarvane::openapi_generator::doc_html
