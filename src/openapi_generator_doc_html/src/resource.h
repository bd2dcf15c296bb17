#pragma once

#include <string>

#include "openapi_generator_doc_html/src/operation.h"
#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi {
class Schema;
}

// The resources of the site (the component schemas and the other schemas references lead
// to, siteResources) and their pages.
namespace zarvane::openapi_generator::doc_html {

// A part about one resource: the schema and its name.
class ResourcePart : public Part {
 public:
  ResourcePart(Context* context, const openapi::Schema* schema, std::string name, code_morph::astro::SourceFile* file,
               Locale locale)
      : Part(context, file, std::move(locale)), schema(schema), name(std::move(name)) {}

 protected:
  const openapi::Schema* schema;
  std::string name;
};

// Shows the schema: name (its title, else its key), type, constraints, description,
// properties and, in its usages slot, the operations that use it.
class Resource : public ResourcePart {
 public:
  Resource(Context* context, const openapi::Schema* schema, std::string name, code_morph::astro::SourceFile* file,
           Locale locale);
  void collectData() override;
};

// The anchors of the operations whose documentation shows the schema, a module of data that
// the resource's usage list reads.
class ResourceUsage : public ResourcePart {
 public:
  ResourceUsage(Context* context, const openapi::Schema* schema, std::string name,
                code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;
};

// All resources on one page.
class ResourceIndexPage : public PagePart {
 public:
  ResourceIndexPage(Context* context, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;
};

// One resource on a page of its own.
class ResourcePage : public PagePart {
 public:
  ResourcePage(Context* context, const openapi::Schema* schema, std::string name, code_morph::astro::SourceFile* file,
               Locale locale);
  void collectData() override;

 private:
  const openapi::Schema* schema;
  std::string name;
};

// Adds a Resource and its ResourceUsage for every resource, in their order.
void addResourceComponentParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                               PartList& parts);
// Adds the resource pages of the configured granularity for the locale: the index page
// (merge) or a page per resource (separate). For sites with pages where not
// both granularities are merge.
void addResourcePageParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                          PartList& parts);

}  // namespace zarvane::openapi_generator::doc_html
