#pragma once

#include <string>
#include <vector>

#include "openapi_generator_doc_html/src/operation.h"
#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi_generator::doc_html {

// The links the usage lists of a locale pick from: one per operation of the document and one
// per resource, each under its anchor. A list names its entries by their anchors rather than
// writing each link out: the lists of a large description hold hundreds of thousands of
// entries, which the site's build would otherwise compile and type-check one by one. Anchors,
// not places, so that a new version of the description changes only the lists it changes.
class UsageLinks : public Part {
 public:
  UsageLinks(Context* context, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;
};

// The anchors a usage list names, as the text of its entries module: one string literal of
// JSON, which the module parses. A large description's lists hold hundreds of anchors each,
// and as literal arrays they took the type check and the bundler a node of syntax apiece.
std::string usageEntriesText(const std::vector<std::string>& anchors);

// Adds the UsageLinks of the locale, in the file the context names.
void addUsageLinksPart(Context* context, code_morph::astro::Project& project, const Locale& locale, PartList& parts);

}  // namespace zarvane::openapi_generator::doc_html
