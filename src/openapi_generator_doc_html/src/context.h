#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "openapi_generator_doc_html/src/configuration.h"
#include "openapi_generator_doc_html/src/site_names.h"
#include "openapi_generator_doc_html/src/site_resources.h"
#include "template/src/environment.h"

namespace zarvane::openapi {
class Node;
class NodeError;
class OpenAPI;
class Schema;
class Tag;
struct OperationInfo;
}  // namespace zarvane::openapi
namespace zarvane::openapi_i18n {
class Translator;
}
namespace zarvane::code_morph::astro {
class SourceFile;
}

namespace zarvane::openapi_generator::doc_html {

class ExampleValues;
class SchemaUsages;

// The locale a part renders for; none when the site has no locales.
using Locale = std::optional<std::string>;

// A component an Astro file imports: the identifier it is bound to and the module path.
struct ComponentImport {
  std::string name;
  std::string path;
  bool operator==(const ComponentImport&) const = default;
};

inline constexpr std::string_view kComponentsPathPrefix = "src/components";
inline constexpr std::string_view kPagePathPrefix = "src/pages";
inline constexpr std::string_view kComponentsImportPrefix = "@components";
// Also the folder of the operation components.
inline constexpr std::string_view kPageOperationsSuffix = "operations";
inline constexpr std::string_view kComponentsOperationUsageSuffix = "operation_usage";
inline constexpr std::string_view kComponentsResourceSuffix = "schemas";
inline constexpr std::string_view kComponentsResourceUsageSuffix = "schema_usage";
inline constexpr std::string_view kPageGroupsSuffix = "groups";

// What every part of the documentation site shares: the configuration, the document, the
// template environment (its callbacks and partials made once, so each part compiles its
// template once and renders it with them), the translations and the texts that lacked one.
// It also names everything in the site: files, component imports, anchors and URLs, so
// that a link always points to the page its target is put on.
class Context {
 public:
  using KeyFunc = std::function<std::string(const openapi::Node*, const std::string&)>;
  using LocaleUrlFunc = std::function<std::string(const std::string& locale)>;

  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Also finds the document's resources (pointerOf gives the places of the schemas that are
  // no components) and names its operations, resources and tags for the site.
  void setOpenAPI(const openapi::OpenAPI* document, const PointerFunc& pointerOf);
  const openapi::OpenAPI* openapi() const { return openapi_; }
  void setTranslator(const openapi_i18n::Translator* translator) { translator_ = translator; }
  void setKeyFunc(KeyFunc func) { keyFunc_ = std::move(func); }
  // The error's message, with where in the input file the schema at fault stands.
  using PlaceFunc = std::function<std::string(const openapi::NodeError&)>;
  void setPlaceFunc(PlaceFunc func) { placeFunc_ = std::move(func); }
  std::string placedMessage(const openapi::NodeError& error) const;
  Configuration& configuration() { return configuration_; }
  const Configuration& configuration() const { return configuration_; }

  // Which operations show each schema and which schemas each operation shows, worked out
  // once for the document.
  SchemaUsages& schemaUsages() { return *schemaUsages_; }
  // The generated values of the examples: what a schema shown by several examples needs is
  // built once per run.
  ExampleValues& exampleValues() { return *exampleValues_; }

  templating::Template compileTemplate(std::string_view text) const;
  // The module's embedded template of that file name, compiled on first use only: a site
  // has one part of a kind per operation, schema and locale, all rendering one template.
  templating::Template resourceTemplate(std::string_view name);
  // Writes the file at once: the run keeps no page's text, only one buffer that every
  // render reuses.
  void renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                      code_morph::astro::SourceFile* file);
  // What every template gets under "template": the template package and its imports as
  // JavaScript literals of their full paths.
  nlohmann::json templateData() const;
  // Gives every template templateData() as the configuration now stands, made once for all renders.
  void shareTemplateData();

  // The schemas the site shows as resources, with their names (siteResources).
  const std::vector<SiteResource>& resources() const { return resources_; }
  // The name of the resource that shows the schema (the first, for a schema listed twice);
  // none for a schema that has none, which is shown where it is used.
  const std::string* sharedSchemaName(const openapi::Schema* schema) const;

  // The text in the locale: unchanged without a locale; the translation when there is
  // one; else unchanged, the key recorded as missing unless the locale is the default.
  std::string translate(const Locale& locale, const openapi::Node* node, const std::string& field,
                        const std::string& text);
  std::optional<std::string> translate(const Locale& locale, const openapi::Node* node, const std::string& field,
                                       const std::optional<std::string>& text);
  // As translate, for a text written beside the "$ref" the node stands for: i18n takes it
  // under the place of that "$ref" object, not of the object it leads to.
  std::optional<std::string> translateBesideReference(const Locale& locale, const openapi::Node* node,
                                                      const std::string& field, const std::optional<std::string>& text);
  const std::set<std::string>& missingTranslationKeys() const { return missingKeys_; }
  void printMissingTranslatedKeys(std::ostream& out) const;

  // The "html" data of a page: lang, title (the configured prefix and the page title) and
  // the configured meta texts, each only when it has a value.
  nlohmann::json htmlData(const std::optional<std::string>& title, const Locale& locale) const;
  // The locale selector of a page as compact JSON, or none with fewer than two locales.
  std::optional<std::string> generateLocaleSelectorData(const LocaleUrlFunc& url, const Locale& locale) const;

  // What paths and URLs of the locale carry: none without a locale or for the default
  // locale unless it is prefixed. "Not in multi-language mode" for a locale while the
  // site has none.
  std::optional<std::string> localePrefix(const Locale& locale) const;
  // prefix/[locale prefix/]suffix/name[.astro], every piece joined by the output folder's
  // checked join, so that no name can climb out of it.
  std::string composePath(std::optional<std::string_view> prefix, std::optional<std::string_view> suffix,
                          std::string_view name, const Locale& locale, bool withExtension) const;

  std::string operationName(const openapi::OperationInfo& info) const;
  std::string resourceName(const openapi::Schema* schema, std::string_view name) const;
  std::string operationGroupName(const openapi::Tag* tag) const;

  // Names for the project's addPageFile and addComponentFile.
  std::string pageFile(std::string_view name, const Locale& locale) const;
  std::string componentFile(std::string_view name, const Locale& locale) const;
  // Project-relative paths.
  std::string operationComponentFile(const openapi::OperationInfo& info, const Locale& locale) const;
  std::string resourceComponentFile(const openapi::Schema* schema, std::string_view name, const Locale& locale) const;
  // The modules of a usage list's entries: plain data, which the type check and the build read
  // as TypeScript, far more cheaply than as components, on a large API's long lists.
  std::string operationUsageFile(const openapi::OperationInfo& info, const Locale& locale) const;
  std::string resourceUsageFile(const openapi::Schema* schema, std::string_view name, const Locale& locale) const;
  std::string operationPageFile(const openapi::OperationInfo& info, const Locale& locale) const;
  std::string operationGroupPageFile(const openapi::Tag* tag, const Locale& locale) const;
  std::string resourcePageFile(const openapi::Schema* schema, std::string_view name, const Locale& locale) const;

  ComponentImport componentImport(std::string_view name, const Locale& locale) const;
  ComponentImport sidebarComponentImport(std::string_view name, const Locale& locale) const;
  ComponentImport operationComponentImport(const openapi::OperationInfo& info, const Locale& locale) const;
  ComponentImport operationUsageImport(const openapi::OperationInfo& info, const Locale& locale) const;
  ComponentImport resourceComponentImport(const openapi::Schema* schema, std::string_view name,
                                          const Locale& locale) const;
  ComponentImport resourceUsageImport(const openapi::Schema* schema, std::string_view name,
                                      const Locale& locale) const;
  // The module of the links the usage lists pick from (UsageLinks), as a project-relative path
  // and as the operations and resources import it.
  std::string usageLinksFile(const Locale& locale) const;
  std::string usageLinksImport(const Locale& locale) const;

  std::string overviewNavigationId() const { return "overview"; }
  std::string operationNavigationId(const openapi::OperationInfo& info) const;
  std::string resourceNavigationId(const openapi::Schema* schema, std::string_view name) const;

  std::string overviewNavigationUrl(const Locale& locale) const;
  std::string operationNavigationUrl(const openapi::OperationInfo& info, const Locale& locale) const;
  // The page of the tag's operations as a whole, which holds no anchor of the tag's own.
  std::string operationGroupPageUrl(const openapi::Tag* tag, const Locale& locale) const;
  std::string resourceNavigationUrl(const openapi::Schema* schema, std::string_view name, const Locale& locale) const;
  // The root-relative URL of a whole page in the locale; "index" is the locale's root.
  std::string pageNavigationUrl(std::string_view name, const Locale& locale) const;

 private:
  std::optional<std::string> translateKey(const Locale& locale, std::string key,
                                          const std::optional<std::string>& text);
  std::string navigationUrl(std::string_view page, std::string_view anchor, const Locale& locale) const;

  const openapi::OpenAPI* openapi_ = nullptr;
  Configuration configuration_;
  templating::Environment environment_;
  std::map<std::string, templating::Template, std::less<>> resourceTemplates_;
  std::string renderBuffer_;
  std::vector<SiteResource> resources_;
  std::unordered_map<const openapi::Schema*, const std::string*> sharedSchemaNames_;
  std::unique_ptr<SchemaUsages> schemaUsages_;
  std::unique_ptr<ExampleValues> exampleValues_;
  const openapi_i18n::Translator* translator_ = nullptr;
  KeyFunc keyFunc_;
  PointerFunc pointerOf_;
  PlaceFunc placeFunc_;
  std::set<std::string> missingKeys_;
  SiteNames names_;
};

}  // namespace zarvane::openapi_generator::doc_html
