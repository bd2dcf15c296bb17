#pragma once

#include <string>

#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi {
class Schema;
}

// The pages that list the whole site: search, the single page and the changelog frame.
namespace zarvane::openapi_generator::doc_html {

// Every operation as a search entry (method, path, summary, link), with the methods to
// filter by.
class SearchPage : public PagePart {
 public:
  SearchPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : PagePart(context, file, std::move(locale), "search_page.jinja") {}
  void collectData() override;
};

// The whole documentation on the index page: the overview, the operations grouped by
// first tag, the untagged ones, then every resource.
class SinglePage : public PagePart {
 public:
  SinglePage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : PagePart(context, file, std::move(locale), "single_page.jinja") {}
  void collectData() override;
};

// The changelog page: the site's frame only, without content yet.
class ChangelogPage : public PagePart {
 public:
  ChangelogPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : PagePart(context, file, std::move(locale), "changelog_page.jinja") {}
  void collectData() override;
};

// Placeholders for changes of the whole API and of one schema: empty components that the
// plugin does not create yet.
class Changelog : public Part {
 public:
  Changelog(Context* context, code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)) {
    compile("changelog.jinja");
  }
};

class ResourceChangelog : public Part {
 public:
  ResourceChangelog(Context* context, const openapi::Schema* schema, std::string name,
                    code_morph::astro::SourceFile* file, Locale locale)
      : Part(context, file, std::move(locale)), schema_(schema), name_(std::move(name)) {
    compile("changelog.jinja");
  }

  const openapi::Schema* schema() const { return schema_; }
  const std::string& name() const { return name_; }

 private:
  const openapi::Schema* schema_;
  std::string name_;
};

}  // namespace zarvane::openapi_generator::doc_html
