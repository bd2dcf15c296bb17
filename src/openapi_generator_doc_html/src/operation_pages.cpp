/*
 * Fills the data of the pages that place operation components and chooses which of those pages a
 * site gets. Each page's collectData calls startPage first, which sets "imports" to a new array
 * holding the sidebar, and importOperation then appends to that array; in the reverse order the
 * operations' imports would be lost. addOperationPageParts only creates the parts of one locale
 * and registers their files with the project, while the data is gathered later, when each part's
 * collectData runs.
 */
#include "openapi_generator_doc_html/src/operation_pages.h"

#include <nlohmann/json.hpp>

#include "code_morph/src/astro_project.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/operation_grouper.h"

namespace zarvane::openapi_generator::doc_html {

std::string OperationPagePart::importOperation(const openapi::OperationInfo& info) {
  return addImport(context->operationComponentImport(info, locale));
}

// Sets "operations" even when nothing is taken, to an empty array.
void OperationPagePart::placeOperations(const std::function<bool(const openapi::Operation&)>& takes) {
  nlohmann::json operations = nlohmann::json::array();
  for (const openapi::OperationInfo& info : openapi::OperationIterator(context->openapi())) {
    // Only an operation that is taken is imported, so the page's imports and its list of names
    // stay in step.
    if (takes(*info.operation)) operations.push_back(importOperation(info));
  }
  data["operations"] = std::move(operations);
}

OperationIndexPage::OperationIndexPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
    : OperationPagePart(context, file, std::move(locale), "operation_index_page.jinja") {
}

void OperationIndexPage::collectData() {
  startPage("Operations", [this](const std::string& each) { return context->pageNavigationUrl("operations", each); });
  const OperationGrouper grouper = operationsByFirstTag(context->openapi());
  nlohmann::json groups = nlohmann::json::array();
  // An operation tagged [a, b] is placed under a alone here, while with a page per tag
  // OperationGroupPage places it on the page of a and on that of b.
  for (const auto& [name, members] : grouper.groups) {
    nlohmann::json operations = nlohmann::json::array();
    for (const openapi::OperationInfo& info : members) operations.push_back(importOperation(info));
    groups.push_back({{"name", name}, {"operations", std::move(operations)}});
  }
  data["operationGroups"] = std::move(groups);
  nlohmann::json ungrouped = nlohmann::json::array();
  for (const openapi::OperationInfo& info : grouper.ungrouped) ungrouped.push_back(importOperation(info));
  data["operations"] = std::move(ungrouped);
}

// The tag is kept as a bare pointer into the document, so the document must outlive this part.
OperationGroupPage::OperationGroupPage(Context* context, const openapi::Tag* tag, code_morph::astro::SourceFile* file,
                                       Locale locale)
    : OperationPagePart(context, file, std::move(locale), "operation_group_page.jinja"), tag(tag) {
}

void OperationGroupPage::collectData() {
  startPage("Operations " + tag->name(),
            [this](const std::string& each) { return context->operationGroupPageUrl(tag, each); });
  placeOperations([this](const openapi::Operation& operation) { return operation.hasTag(tag); });
}

// Uses the template of the tag pages, so that template can count only on the keys that startPage
// and placeOperations set for both kinds of page.
UngroupedOperationsPage::UngroupedOperationsPage(Context* context, code_morph::astro::SourceFile* file, Locale locale)
    : OperationPagePart(context, file, std::move(locale), "operation_group_page.jinja") {
}

void UngroupedOperationsPage::collectData() {
  startPage("Operations (ungrouped)",
            [this](const std::string& each) { return context->pageNavigationUrl("operations", each); });
  placeOperations([](const openapi::Operation& operation) { return operation.tags().empty(); });
}

OperationPage::OperationPage(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file,
                             Locale locale)
    : OperationPagePart(context, file, std::move(locale), "operation_page.jinja"), info(std::move(info)) {
}

void OperationPage::collectData() {
  const openapi::Operation* operation = info.operation;
  // The title falls back from the translated summary to the operationId: when translate gives no
  // summary, an operationId of listPets makes the title "Operation listPets".
  const std::string shown = context->translate(locale, operation, "summary", operation->summary())
                               .value_or(operation->operationId().value_or(std::string()));
  startPage("Operation " + shown,
            [this](const std::string& each) { return context->operationNavigationUrl(info, each); });
  data["operationName"] = importOperation(info);
}

void addOperationPageParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                           PartList& parts) {
  switch (context->configuration().operationGranularity()) {
    case OperationGranularity::Merge:
      parts.push_back(std::make_unique<OperationIndexPage>(
          context, project.addPageFile(context->pageFile("operations", locale)), locale));
      return;
    case OperationGranularity::Group:
      // Operations group under tags the document does not declare as well.
      for (const auto* tags : {&context->openapi()->tags(), &context->openapi()->undeclaredTags()}) {
        // Tags the document declares come first, then the undeclared ones, so the parts are listed
        // in that order too.
        for (const auto& tag : *tags) {
          parts.push_back(std::make_unique<OperationGroupPage>(
              context, tag.get(), project.addSourceFile(context->operationGroupPageFile(tag.get(), locale)), locale));
        }
      }
      // Takes the page name "operations", as the index page of the merge case does; only one case
      // runs, so the name is used once per locale. The page is added even when every operation has
      // a tag, and then lists none.
      parts.push_back(std::make_unique<UngroupedOperationsPage>(
          context, project.addPageFile(context->pageFile("operations", locale)), locale));
      return;
    case OperationGranularity::Separate:
      for (const openapi::OperationInfo& info : openapi::OperationIterator(context->openapi())) {
        // The part stores its own copy of info, so it doesn't depend on the iterator, a temporary
        // that ends with this loop.
        parts.push_back(std::make_unique<OperationPage>(
            context, info, project.addSourceFile(context->operationPageFile(info, locale)), locale));
      }
      return;
  }
}

}  // namespace zarvane::openapi_generator::doc_html
