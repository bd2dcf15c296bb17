/*
 * Turns operationIds, paths, component keys and tag names into names usable for files, identifiers
 * and anchors, and settles clashes between them. The plain functions compute a name from one item
 * alone; SiteNames::assign runs them over the document and passes the results through a separate
 * NameClaims for each kind of name. The lookups read the maps assign filled and fall back on the
 * plain name for a key they do not find, so assign has to run first for clashes to be resolved.
 */
#include "openapi_generator_doc_html/src/site_names.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/src/ascii.h"
#include "foundation/src/file_names.h"
#include "foundation/src/naming_convention.h"
#include "foundation/src/strings.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/schema.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

bool hasLetterOrDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), ascii::isLetterOrDigit); }

// Replaces byte by byte, so the length stays the same and a character of several UTF-8 bytes
// becomes as many underscores.
std::string identifierBytes(std::string text) {
  for (char& c : text) {
    if (!ascii::isLetterOrDigit(c) && c != '_') c = '_';
  }
  return text;
}

// Hands out names none of which collides with an earlier one, neither in letter case nor in
// the slug that page file names are made from.
class NameClaims {
 public:
  using Slug = std::string (*)(std::string_view);
  explicit NameClaims(Slug slug) : slug_(slug) {}

  // Settles on a name and records it in one step, so the next claim already sees it. Claiming the
  // same plain name twice therefore gives two different names.
  std::string claim(const std::string& plain) {
    const std::string name =
        firstFreeFittingName(plain, maxSiteNameBytes, [this](const std::string& candidate) { return isFree(candidate); });
    // Both forms go into one set. GetPet records "getpet" and "get-pet", so a later getPet is
    // refused for its lower case and a later Get_Pet for its slug.
    taken_.insert(asciiToLower(name));
    taken_.insert(slug_(name));
    return name;
  }

 private:
  bool isFree(const std::string& name) const {
    return !taken_.contains(asciiToLower(name)) && !taken_.contains(slug_(name));
  }

  Slug slug_;
  std::set<std::string> taken_;
};

// For names that are not page file names: their slug is themselves.
std::string identity(std::string_view name) { return std::string(name); }

}  // namespace

// With an operationId "get-pet" this gives GetPet. Without one, the path "/pets/{id}" and the
// method text "get" give "_pets__id__get".
std::string plainOperationName(const openapi::OperationInfo& info) {
  const std::optional<std::string>& operationId = info.operation->operationId();
  if (operationId && hasLetterOrDigit(*operationId)) {
    std::string name = identifierBytes(toPascalCase(*operationId));
    // Checked again after conversion, since the converted name may have no letter or digit left;
    // the path and method then serve instead.
    if (hasLetterOrDigit(name)) return name;
  }
  return identifierBytes(fmt::format("{}_{}", info.path, openapi::operationMethodToString(info.method)));
}

std::string plainOperationAnchor(const openapi::OperationInfo& info) {
  std::string anchor = fmt::format("operation_{}/{}", info.path, openapi::operationMethodToString(info.method));
  // For the path "/pets/{id}" and the method text "get" the result is "operation__pets__id__get".
  // Other bytes, such as "-" or ".", stay as they are.
  replaceAnyOf(anchor, "/{}", "_");
  return anchor;
}

std::string plainResourceName(const openapi::Schema* schema, std::string_view name) {
  std::string text(name);
  // The title counts only for a schema without a name, and a null schema is allowed.
  if (text.empty() && schema && schema->title()) text = *schema->title();
  if (text.starts_with("#/")) {
    // "#/x-pet" becomes "__x_pet" here, so the PascalCase step below sees the words x and pet.
    text = identifierBytes(std::move(text));  // a place: every "/", "$", "~" and "-" breaks words
  } else {
    replaceAnyOf(text, "/ .", "_");
  }
  std::string pascal = identifierBytes(toPascalCase(text));
  return hasLetterOrDigit(pascal) ? pascal : "Unnamed";
}

// Fitted again although the name already fits, because kebab case adds hyphens: GetPet has 6
// bytes, get-pet has 7.
std::string pageSlug(std::string_view name) { return fitName(toKebabCase(name), maxSiteNameBytes); }

std::string plainOperationGroupName(std::string_view tagName) {
  std::string snake = toSnakeCase(tagName);
  return snake.empty() ? "tag" : snake;
}

void SiteNames::assign(const openapi::OpenAPI* document, const std::vector<SiteResource>& resources) {
  operations_.clear();
  resources_.clear();
  groups_.clear();
  if (!document) return;
  // The slug is the kebab case because pageSlug builds page file names from it; two names equal in
  // that form would want the same page.
  NameClaims operationClaims(toKebabCase);
  NameClaims anchorClaims(identity);
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    // The key is path and method, not the operationId, so two operations that share an operationId
    // keep separate entries.
    operations_.try_emplace({info.path, info.method}, OperationNames{operationClaims.claim(plainOperationName(info)),
                                                                     anchorClaims.claim(plainOperationAnchor(info))});
  }
  // A fresh set of claims: an operation and a resource may both be called Pet, since their files
  // and import identifiers are kept apart by folder and prefix.
  NameClaims resourceClaims(toKebabCase);
  for (const auto& [schema, name] : resources) {
    resources_.try_emplace(name, resourceClaims.claim(plainResourceName(schema, name)));
  }
  NameClaims groupClaims(identity);
  // Declared tags are claimed before undeclared ones, so in a clash the declared tag keeps the
  // plain name.
  for (const auto* tags : {&document->tags(), &document->undeclaredTags()}) {
    for (const auto& tag : *tags) {
      groups_.try_emplace(tag->name(), groupClaims.claim(plainOperationGroupName(tag->name())));
    }
  }
}

std::string SiteNames::operationName(const openapi::OperationInfo& info) const {
  const auto found = operations_.find({info.path, info.method});
  return found != operations_.end() ? found->second.name : plainOperationName(info);
}

std::string SiteNames::operationAnchor(const openapi::OperationInfo& info) const {
  const auto found = operations_.find({info.path, info.method});
  return found != operations_.end() ? found->second.anchor : plainOperationAnchor(info);
}

std::string SiteNames::resourceName(const openapi::Schema* schema, std::string_view name) const {
  const auto found = resources_.find(name);
  return found != resources_.end() ? found->second : plainResourceName(schema, name);
}

std::string SiteNames::operationGroupName(std::string_view tagName) const {
  const auto found = groups_.find(tagName);
  return found != groups_.end() ? found->second : plainOperationGroupName(tagName);
}

}  // namespace zarvane::openapi_generator::doc_html
