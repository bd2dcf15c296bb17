// The names, paths and URLs of the site; they mirror where the plugin puts every page.
#include <fmt/format.h>

#include <stdexcept>

#include "foundation/src/assertions.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/output_path.h"
#include "openapi_generator_doc_html/src/context.h"

namespace zarvane::openapi_generator::doc_html {
// The folder and URL segment of a locale, or nothing when its pages lie at the root. With default
// locale "en" and prefixDefaultLocale off, "en" gives nothing and "de" gives "de"; with it on,
// "en" gives "en". A locale passed while none are configured is a caller's mistake and throws.
std::optional<std::string> Context::localePrefix(const Locale& locale) const {
  if (!locale) return std::nullopt;
  if (configuration_.locales().empty()) throw std::runtime_error("Not in multi-language mode");
  if (locale == configuration_.defaultLocale() && !configuration_.prefixDefaultLocale()) return std::nullopt;
  return locale;
}

// Joins the parts in the order prefix, locale, suffix, name. Prefix "p", locale "de", suffix "s"
// and name "Pet" give p, de, s, Pet, with ".astro" appended on request. The file and import
// methods both build on this, so a change of order moves files and imports together, but not the
// URLs, which are composed separately below.
std::string Context::composePath(std::optional<std::string_view> prefix, std::optional<std::string_view> suffix,
                                 std::string_view name, const Locale& locale, bool withExtension) const {
  std::string path(prefix.value_or(""));
  if (const std::optional<std::string> localeDir = localePrefix(locale)) path = joinOutputPath(path, *localeDir);
  if (suffix) path = joinOutputPath(path, *suffix);
  path = joinOutputPath(path, name);
  if (withExtension) path += ".astro";
  return path;
}

std::string Context::operationName(const openapi::OperationInfo& info) const { return names_.operationName(info); }

std::string Context::resourceName(const openapi::Schema* schema, std::string_view name) const {
  return names_.resourceName(schema, name);
}

std::string Context::operationGroupName(const openapi::Tag* tag) const { return names_.operationGroupName(tag->name()); }

// The name is taken as given, without a folder prefix or an added extension, so the caller
// supplies both where they are needed.
std::string Context::pageFile(std::string_view name, const Locale& locale) const {
  return composePath(std::nullopt, std::nullopt, name, locale, false);
}

std::string Context::componentFile(std::string_view name, const Locale& locale) const {
  return pageFile(name, locale);
}

// Uses the same suffix and name as operationComponentImport; if the two differed, pages would
// import a file that is not there.
std::string Context::operationComponentFile(const openapi::OperationInfo& info, const Locale& locale) const {
  return composePath(kComponentsPathPrefix, kPageOperationsSuffix, operationName(info), locale, true);
}

// The name brings its own ".ts", so withExtension is false; otherwise the file would end in
// ".ts.astro".
std::string Context::operationUsageFile(const openapi::OperationInfo& info, const Locale& locale) const {
  return composePath(kComponentsPathPrefix, kComponentsOperationUsageSuffix, operationName(info) + ".ts", locale,
                     false);
}

std::string Context::resourceComponentFile(const openapi::Schema* schema, std::string_view name,
                                           const Locale& locale) const {
  return composePath(kComponentsPathPrefix, kComponentsResourceSuffix, resourceName(schema, name), locale, true);
}

std::string Context::resourceUsageFile(const openapi::Schema* schema, std::string_view name,
                                       const Locale& locale) const {
  return composePath(kComponentsPathPrefix, kComponentsResourceUsageSuffix, resourceName(schema, name) + ".ts",
                     locale, false);
}

// Only the Separate granularity gives an operation a page of its own, named by the slug. With any
// other granularity the answer is the index page, whatever the operation.
std::string Context::operationPageFile(const openapi::OperationInfo& info, const Locale& locale) const {
  if (configuration_.operationGranularity() == OperationGranularity::Separate) {
    return composePath(kPagePathPrefix, kPageOperationsSuffix, pageSlug(operationName(info)), locale, true);
  }
  return composePath(kPagePathPrefix, std::nullopt, "index", locale, true);
}

// The group name is used as it is, without pageSlug, and operationGroupPageUrl does the same; both
// sides have to stay alike for the link to reach the page.
std::string Context::operationGroupPageFile(const openapi::Tag* tag, const Locale& locale) const {
  return composePath(kPagePathPrefix, kPageGroupsSuffix, operationGroupName(tag), locale, true);
}

std::string Context::resourcePageFile(const openapi::Schema* schema, std::string_view name,
                                      const Locale& locale) const {
  if (configuration_.resourceGranularity() == ResourceGranularity::Separate) {
    return composePath(kPagePathPrefix, "resources", pageSlug(resourceName(schema, name)), locale, true);
  }
  const bool singlePage = configuration_.operationGranularity() == OperationGranularity::Merge;
  // Resources that are not separate share one page: the index when the operations are merged too,
  // else a "resources" page. resourceNavigationUrl makes the same choice with "/" and
  // "/resources".
  return composePath(kPagePathPrefix, std::nullopt, singlePage ? "index" : "resources", locale, true);
}

ComponentImport Context::componentImport(std::string_view name, const Locale& locale) const {
  return {std::string(name), composePath(kComponentsImportPrefix, std::nullopt, name, locale, true)};
}

ComponentImport Context::sidebarComponentImport(std::string_view name, const Locale& locale) const {
  return {std::string(name), composePath(kComponentsImportPrefix, "sidebar", name, locale, true)};
}

// The prefix stands only in the identifier, not in the file name. It keeps an operation Pet apart
// from a resource Pet imported by the same page, and lets a name begin with a digit, which a
// JavaScript identifier may not: "404" becomes "Operation_404".
ComponentImport Context::operationComponentImport(const openapi::OperationInfo& info, const Locale& locale) const {
  const std::string name = operationName(info);
  return {"Operation_" + name, composePath(kComponentsImportPrefix, kPageOperationsSuffix, name, locale, true)};
}

// The component and the usage module of one operation share a name, so they need different
// prefixes to be imported side by side.
ComponentImport Context::operationUsageImport(const openapi::OperationInfo& info, const Locale& locale) const {
  const std::string name = operationName(info);
  return {"OperationUsage_" + name,
          composePath(kComponentsImportPrefix, kComponentsOperationUsageSuffix, name + ".ts", locale, false)};
}

ComponentImport Context::resourceComponentImport(const openapi::Schema* schema, std::string_view name,
                                                 const Locale& locale) const {
  const std::string resource = resourceName(schema, name);
  return {"Resource_" + resource,
          composePath(kComponentsImportPrefix, kComponentsResourceSuffix, resource, locale, true)};
}

// Has to match resourceUsageFile in suffix, name and ".ts"; only the leading path differs.
ComponentImport Context::resourceUsageImport(const openapi::Schema* schema, std::string_view name,
                                             const Locale& locale) const {
  const std::string resource = resourceName(schema, name);
  return {"ResourceUsage_" + resource,
          composePath(kComponentsImportPrefix, kComponentsResourceUsageSuffix, resource + ".ts", locale, false)};
}

// There is one such file for each locale prefix. usageLinksImport passes the same arguments except
// for the leading path, so the file name has to change in both.
std::string Context::usageLinksFile(const Locale& locale) const {
  return composePath(kComponentsPathPrefix, std::nullopt, "usage_links.ts", locale, false);
}

std::string Context::usageLinksImport(const Locale& locale) const {
  return composePath(kComponentsImportPrefix, std::nullopt, "usage_links.ts", locale, false);
}

// Built from path and method, so links to an operation survive a change of its operationId.
std::string Context::operationNavigationId(const openapi::OperationInfo& info) const {
  return names_.operationAnchor(info);
}

// The prefix also keeps these ids apart from the "operation_" anchors when both kinds lie on one
// page.
std::string Context::resourceNavigationId(const openapi::Schema* schema, std::string_view name) const {
  return "resource_" + resourceName(schema, name);  // of identifier bytes already
}

// The page has to begin with "/", because the locale is put right before it: "de" and
// "/operations" give "/de/operations#anchor". For the page "/" the result is "/de/#anchor", or
// "/#anchor" without a locale prefix.
std::string Context::navigationUrl(std::string_view page, std::string_view anchor, const Locale& locale) const {
  if (const std::optional<std::string> prefix = localePrefix(locale)) {
    return fmt::format("/{}{}#{}", *prefix, page, anchor);
  }
  return fmt::format("{}#{}", page, anchor);
}

std::string Context::overviewNavigationUrl(const Locale& locale) const {
  if (const std::optional<std::string> prefix = localePrefix(locale)) {
    return fmt::format("/{}#{}", *prefix, overviewNavigationId());
  }
  return "/#" + overviewNavigationId();
}

// The page depends on the granularity, while the anchor is the same in each case. The folder names
// are literals here, whereas the file paths take theirs from constants such as
// kPageOperationsSuffix, so changing such a constant means changing this method too.
std::string Context::operationNavigationUrl(const openapi::OperationInfo& info, const Locale& locale) const {
  std::string page;
  switch (configuration_.operationGranularity()) {
    case OperationGranularity::Merge:
      // The root page holds the operations only when the resources are merged as well; otherwise
      // they are linked on "/operations".
      page = configuration_.resourceGranularity() == ResourceGranularity::Merge ? "/" : "/operations";
      break;
    case OperationGranularity::Group: {
      const auto& tags = info.operation->tags();
      // Only the first tag counts, so an operation tagged "pets" and "store" is linked in the
      // group of "pets" alone. One without tags has no group and goes to "/operations".
      page = tags.empty() ? "/operations" : "/groups/" + names_.operationGroupName(tags[0]->name());
      break;
    }
    case OperationGranularity::Separate: page = "/operations/" + pageSlug(operationName(info)); break;
  }
  return navigationUrl(page, operationNavigationId(info), locale);
}

// Group pages belong to the Group granularity only, so asking for a URL under another one breaks
// the precondition.
std::string Context::operationGroupPageUrl(const openapi::Tag* tag, const Locale& locale) const {
  ZARVANE_PRECONDITION(configuration_.operationGranularity() == OperationGranularity::Group);
  return pageNavigationUrl(fmt::format("{}/{}", kPageGroupsSuffix, operationGroupName(tag)), locale);
}

std::string Context::resourceNavigationUrl(const openapi::Schema* schema, std::string_view name,
                                           const Locale& locale) const {
  std::string page;
  if (configuration_.resourceGranularity() == ResourceGranularity::Separate) {
    // The same slug as in resourcePageFile, so the link ends at the file written for the resource.
    page = "/resources/" + pageSlug(resourceName(schema, name));
  } else {
    // On the single page, too, a root-absolute link: the search page and the others link here.
    page = configuration_.operationGranularity() == OperationGranularity::Merge ? "/" : "/resources";
  }
  return navigationUrl(page, resourceNavigationId(schema, name), locale);
}

// Accepts the name with or without one leading slash. For the locale prefix "de", "search" and
// "/search" both give "/de/search", and "index" gives "/de/", since an index page is served at its
// folder.
std::string Context::pageNavigationUrl(std::string_view name, const Locale& locale) const {
  std::string url = "/";
  if (const std::optional<std::string> prefix = localePrefix(locale)) url += *prefix + '/';
  if (name.starts_with('/')) name.remove_prefix(1);
  if (name != "index") url += name;
  return url;
}

}  // namespace zarvane::openapi_generator::doc_html
