#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "openapi_generator/src/schema_copy.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator::doc_html {

// How operations are spread over pages: all on one, one page per tag, one page each.
enum class OperationGranularity { Merge = 0, Group = 1, Separate = 2 };
// How component schemas are spread over pages: all on one, one page each.
enum class ResourceGranularity { Merge = 0, Separate = 1 };
enum class PredefinedSidebarItem { Overview = 0, Operations = 1, Resources = 2 };
enum class SidebarOperationItemLayout {
  MethodUrlSummary = 0,
  UrlMethodSummary = 1,
  MethodUrl = 2,
  UrlMethod = 3,
  Summary = 4
};
enum class RequestBodyExampleVariant { Curl = 0, VanillaJs = 1 };

// A link of the sidebar.
struct CustomSidebarItem {
  std::string text;
  std::string href;
  bool operator==(const CustomSidebarItem&) const = default;
};

// A titled group of links; groups do not nest.
struct CustomSidebarItemGroup {
  std::string text;
  std::vector<CustomSidebarItem> items;
  bool operator==(const CustomSidebarItemGroup&) const = default;
};

using SidebarItem = std::variant<PredefinedSidebarItem, CustomSidebarItem, CustomSidebarItemGroup>;

// Every setting of the documentation site: its name, its pages and how operations and
// schemas are spread over them, the template package its components come from, the
// sidebar, the locales and how examples are made.
class Configuration {
 public:
  // False: no copy of the document; true: a copy under its own file name at the project
  // root; a string: a copy at that path, relative to the project root and inside it.
  using SchemaCopy = openapi_generator::SchemaCopy;

  // What package.json names the site when the run gives no package name or version.
  static constexpr const char* kDefaultPackageName = "@tolvern/api-html-doc";
  static constexpr const char* kDefaultPackageVersion = "0.1.0";

  Configuration();

  // Reads the "doc_html" section; ConfigError (or JVError for a member of the wrong kind)
  // names the offending value, and the configuration is then left partly read.
  void fromJV(const jv::JV* section);

  void setPackageName(std::string name) { packageName_ = std::move(name); }
  void setPackageVersion(std::string version) { packageVersion_ = std::move(version); }
  void setHtmlTitlePrefix(std::optional<std::string> prefix) { htmlTitlePrefix_ = std::move(prefix); }
  void setHtmlMetaAuthor(std::optional<std::string> text) { htmlMetaAuthor_ = std::move(text); }
  void setHtmlMetaDescription(std::optional<std::string> text) { htmlMetaDescription_ = std::move(text); }
  void setHtmlMetaGenerator(std::optional<std::string> text) { htmlMetaGenerator_ = std::move(text); }
  void setHtmlMetaKeywords(std::optional<std::string> text) { htmlMetaKeywords_ = std::move(text); }
  void setGeneratePages(bool generate) { generatePages_ = generate; }
  void setOperationGranularity(OperationGranularity granularity) { operationGranularity_ = granularity; }
  void setResourceGranularity(ResourceGranularity granularity) { resourceGranularity_ = granularity; }
  void setGenerateSearchPage(bool generate) { generateSearchPage_ = generate; }
  void setGenerateChangelogPage(bool generate) { generateChangelogPage_ = generate; }
  void setCopyOpenAPISchema(bool copy) { copyOpenAPISchema_ = copy; }
  void setCopyOpenAPISchema(std::string path) { copyOpenAPISchema_ = std::move(path); }
  void setTemplatePackageName(std::string name) { templatePackageName_ = std::move(name); }
  void setTemplatePackageSpec(std::string spec) { templatePackageSpec_ = std::move(spec); }
  void setTemplatePackageDir(std::string dir) { templatePackageDir_ = std::move(dir); }
  void setSidebarOperationItemLayout(SidebarOperationItemLayout layout) { sidebarOperationItemLayout_ = layout; }
  void setGenerateRequestCode(RequestBodyExampleVariant variant, bool generate) {
    generateRequestCode_[static_cast<std::size_t>(variant)] = generate;
  }
  void setGenerateRequestCode(bool generate) { generateRequestCode_.fill(generate); }
  void setUseRequestBodyExamples(bool use) { useRequestBodyExamples_ = use; }
  void setGenerateResponseSchema(bool generate) { generateResponseSchema_ = generate; }
  void setUseResponseExamples(bool use) { useResponseExamples_ = use; }
  void setFailOnGeneratorError(bool fail) { failOnGeneratorError_ = fail; }

  const std::string& packageName() const { return packageName_; }
  const std::string& packageVersion() const { return packageVersion_; }
  const std::optional<std::string>& htmlTitlePrefix() const { return htmlTitlePrefix_; }
  const std::optional<std::string>& htmlMetaAuthor() const { return htmlMetaAuthor_; }
  const std::optional<std::string>& htmlMetaDescription() const { return htmlMetaDescription_; }
  const std::optional<std::string>& htmlMetaGenerator() const { return htmlMetaGenerator_; }
  const std::optional<std::string>& htmlMetaKeywords() const { return htmlMetaKeywords_; }
  bool generatePages() const { return generatePages_; }
  OperationGranularity operationGranularity() const { return operationGranularity_; }
  ResourceGranularity resourceGranularity() const { return resourceGranularity_; }
  bool generateSearchPage() const { return generateSearchPage_; }
  bool generateChangelogPage() const { return generateChangelogPage_; }
  const SchemaCopy& copyOpenAPISchema() const { return copyOpenAPISchema_; }
  const std::string& templatePackageName() const { return templatePackageName_; }
  const std::string& templatePackageSpec() const { return templatePackageSpec_; }
  const std::string& templatePackageDir() const { return templatePackageDir_; }
  const std::unordered_map<std::string, std::string>& templateImports() const { return templateImports_; }
  const std::vector<SidebarItem>& sidebarItems() const { return sidebarItems_; }
  SidebarOperationItemLayout sidebarOperationItemLayout() const { return sidebarOperationItemLayout_; }
  const std::vector<std::string>& locales() const { return locales_; }
  const std::optional<std::string>& defaultLocale() const { return defaultLocale_; }
  bool prefixDefaultLocale() const { return prefixDefaultLocale_; }
  bool generateRequestCode(RequestBodyExampleVariant variant) const {
    return generateRequestCode_[static_cast<std::size_t>(variant)];
  }
  bool useRequestBodyExamples() const { return useRequestBodyExamples_; }
  bool generateResponseSchema() const { return generateResponseSchema_; }
  bool useResponseExamples() const { return useResponseExamples_; }
  bool failOnGeneratorError() const { return failOnGeneratorError_; }

  bool hasTemplateImport(const std::string& name) const { return templateImports_.contains(name); }
  // Inserts, or replaces the path of an import of that name.
  void addTemplateImport(const std::string& name, std::string path) { templateImports_[name] = std::move(path); }
  void removeTemplateImport(const std::string& name) { templateImports_.erase(name); }
  void clearTemplateImports() { templateImports_.clear(); }

  // "Duplicate predefined sidebar item: {word}" for a predefined item already listed;
  // custom items and groups are always taken.
  void addSidebarItem(SidebarItem item);
  // index must be below the item count.
  void removeSidebarItem(std::size_t index);
  void clearSidebarItems() { sidebarItems_.clear(); }
  // "Missing predefined sidebar item: {word}" for the first of overview, operations and
  // resources that the list lacks: every page links to all three.
  void checkPredefinedSidebarItemsPresent() const;

  bool hasLocale(const std::string& locale) const;
  // Appends unless already present.
  void addLocale(const std::string& locale);

 private:
  void readHtmlSettings(const jv::JV& section);
  void readPageSettings(const jv::JV& section);
  void readTemplatePackage(const jv::JV& section);
  void readSidebar(const jv::JV& sidebar);
  void readI18n(const jv::JV& i18n);
  void readRequestCodeExamples(const jv::JV& value);

  std::string packageName_ = kDefaultPackageName;
  std::string packageVersion_ = kDefaultPackageVersion;
  std::optional<std::string> htmlTitlePrefix_;
  std::optional<std::string> htmlMetaAuthor_;
  std::optional<std::string> htmlMetaDescription_;
  std::optional<std::string> htmlMetaGenerator_;
  std::optional<std::string> htmlMetaKeywords_;
  bool generatePages_ = true;
  OperationGranularity operationGranularity_ = OperationGranularity::Merge;
  ResourceGranularity resourceGranularity_ = ResourceGranularity::Merge;
  bool generateSearchPage_ = true;
  bool generateChangelogPage_ = false;
  SchemaCopy copyOpenAPISchema_ = false;
  std::string templatePackageName_ = "@tolvern/zarvane-doc-html-template";
  std::string templatePackageSpec_ = "^0.1.0";
  std::string templatePackageDir_ = "@tolvern/zarvane-doc-html-template";
  std::unordered_map<std::string, std::string> templateImports_;
  std::vector<SidebarItem> sidebarItems_;
  SidebarOperationItemLayout sidebarOperationItemLayout_ = SidebarOperationItemLayout::MethodUrlSummary;
  std::vector<std::string> locales_;
  std::optional<std::string> defaultLocale_;
  bool prefixDefaultLocale_ = false;
  std::array<bool, 2> generateRequestCode_ = {true, true};
  bool useRequestBodyExamples_ = true;
  bool generateResponseSchema_ = true;
  bool useResponseExamples_ = true;
  bool failOnGeneratorError_ = false;
};

// The enumerator of a string value's exact word; ConfigError at the value otherwise.
OperationGranularity parseOperationGranularity(const jv::JV* value);
ResourceGranularity parseResourceGranularity(const jv::JV* value);
PredefinedSidebarItem parsePredefinedSidebarItem(const jv::JV* value);
SidebarOperationItemLayout parseSidebarOperationItemLayout(const jv::JV* value);
RequestBodyExampleVariant parseRequestBodyExampleVariant(const jv::JV* value);
// An object with the strings "text" and "href".
CustomSidebarItem parseCustomSidebarItem(const jv::JV* value);
// An object with the string "text" and optionally "items", an array of link objects.
CustomSidebarItemGroup parseCustomSidebarItemGroup(const jv::JV* value);
// A word names a predefined item; an object is a group when its "type" is "group", else a link.
SidebarItem sidebarItemFromJV(const jv::JV* value);
const char* predefinedSidebarItemToString(PredefinedSidebarItem item);

}  // namespace zarvane::openapi_generator::doc_html
