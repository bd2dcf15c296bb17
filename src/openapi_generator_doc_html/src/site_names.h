#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/src/file_names.h"
#include "openapi/src/http_method.h"
#include "openapi_generator_doc_html/src/site_resources.h"

namespace zarvane::openapi {
class OpenAPI;
class Schema;
struct OperationInfo;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator::doc_html {

// The names the site gives operations, resources and tags. Operation and resource
// names become component file names and, behind a prefix, the identifiers pages import
// them under, so they hold only [A-Za-z0-9_]; tag names become folder-free page names. The
// document may give two of them the same name (getPet and get_pet, or a name differing
// only in letter case, which a case-insensitive file system merges); each after the first,
// in document order, gets a numbered suffix. Operation anchors are made unique the same way.
// A name too long for a file name is cut to fit (and kept apart by a hash of the whole).
class SiteNames {
 public:
  // Forgets earlier names and names everything of the document (which may be null) and its
  // resources, in their order.
  void assign(const openapi::OpenAPI* document, const std::vector<SiteResource>& resources);

  // The assigned name; for anything the document does not hold, its plain name.
  std::string operationName(const openapi::OperationInfo& info) const;
  std::string resourceName(const openapi::Schema* schema, std::string_view name) const;
  std::string operationGroupName(std::string_view tagName) const;
  // The anchor of an operation on its page; paths such as /a/b and /a_b would share one.
  std::string operationAnchor(const openapi::OperationInfo& info) const;

 private:
  struct OperationNames {
    std::string name;
    std::string anchor;
  };
  std::map<std::pair<std::string, HttpMethod>, OperationNames> operations_;
  std::map<std::string, std::string, std::less<>> resources_;
  std::map<std::string, std::string, std::less<>> groups_;
};

// The most bytes of a name the site makes a file name of: Astro's build writes a page
// NAME.astro as NAME.astro.mjs, the longest name made of it.
inline constexpr std::size_t maxSiteNameBytes = maxFileNameBytes - std::string_view(".astro.mjs").size();

// The name of the page of an operation or resource name: its kebab case, which may be
// longer, fitted to a file name.
std::string pageSlug(std::string_view name);

// The name before uniqueness: the operationId in PascalCase or else "{path}_{method}",
// each byte outside [A-Za-z0-9_] then made "_". An operationId without a letter or digit
// counts as none.
std::string plainOperationName(const openapi::OperationInfo& info);
// The component name (or else the schema's title) in PascalCase with "/", " " and "."
// as word breaks and other bytes outside [A-Za-z0-9_] made "_"; a place ("#/x-pet") with
// every byte outside [A-Za-z0-9] as a word break (XPet); "Unnamed" when nothing of it is a
// letter or digit.
std::string plainResourceName(const openapi::Schema* schema, std::string_view name);
// "operation_{path}/{method}" with every "/", "{" and "}" made "_".
std::string plainOperationAnchor(const openapi::OperationInfo& info);
// The tag name in snake case; "tag" when it has no letter or digit.
std::string plainOperationGroupName(std::string_view tagName);

}  // namespace zarvane::openapi_generator::doc_html
