#pragma once

#include <functional>
#include <string>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_doc_html/src/operation.h"
#include "openapi_generator_doc_html/src/page_part.h"

namespace zarvane::openapi {
class Operation;
class Tag;
}  // namespace zarvane::openapi

// The pages that place the operation components, by the operations granularity.
namespace zarvane::openapi_generator::doc_html {

// A page placing operation components.
class OperationPagePart : public PagePart {
 public:
  using PagePart::PagePart;

 protected:
  // Adds the import of the operation's component and gives its name.
  std::string importOperation(const openapi::OperationInfo& info);
  // Places every operation of the document that takes, in document order, as "operations".
  void placeOperations(const std::function<bool(const openapi::Operation&)>& takes);
};

// All operations on one page: grouped by their first tag, then those without tags.
class OperationIndexPage : public OperationPagePart {
 public:
  OperationIndexPage(Context* context, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;
};

// The operations that list the tag, each operation on the page of each of its tags.
class OperationGroupPage : public OperationPagePart {
 public:
  OperationGroupPage(Context* context, const openapi::Tag* tag, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;

 private:
  const openapi::Tag* tag;
};

// The operations without tags, when operations are grouped by tag.
class UngroupedOperationsPage : public OperationPagePart {
 public:
  UngroupedOperationsPage(Context* context, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;
};

// One operation on a page of its own.
class OperationPage : public OperationPagePart {
 public:
  OperationPage(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;

 private:
  openapi::OperationInfo info;
};

// Adds the operation pages of the configured granularity for the locale: the index page
// (merge), a page per root tag and the ungrouped page (group), or a page per operation
// (separate). For sites with pages where not both granularities are merge.
void addOperationPageParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                           PartList& parts);

}  // namespace zarvane::openapi_generator::doc_html
