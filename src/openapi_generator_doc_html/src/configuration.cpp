/*
 * Holds the settings of the generated documentation site and reads them from the doc_html section
 * of a configuration. fromJV refuses unknown keys first and then hands the section to one reader
 * per group of settings. Flags and granularities that the section leaves out keep their current
 * values, while the title prefix and, within their own sections, the meta texts and locales are
 * replaced as a whole. Settings written as fixed words go through tables and a shared lookup,
 * whose errors list the accepted words.
 */
#include "openapi_generator_doc_html/src/configuration.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/src/assertions.h"
#include "foundation/src/validators.h"
#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// Pairs the spelling used in a configuration with its enumerator. The tables below are searched
// from the front, and their order is the order in which an error lists the words.
template <typename Enum>
struct Word {
  // Set from string literals only, so the characters end in a null; predefinedSidebarItemToString
  // returns data() as a C string and depends on that.
  std::string_view text;
  Enum value;
};

constexpr Word<OperationGranularity> operationGranularityWords[] = {
    {"merge", OperationGranularity::Merge}, {"group", OperationGranularity::Group},
    {"separate", OperationGranularity::Separate}};
constexpr Word<ResourceGranularity> resourceGranularityWords[] = {{"merge", ResourceGranularity::Merge},
                                                                  {"separate", ResourceGranularity::Separate}};
// Besides parsing, this table gives the text of an enumerator and the list of items a sidebar must
// contain. A new enumerator therefore needs an entry here, and with it becomes mandatory in each
// configured sidebar.
constexpr Word<PredefinedSidebarItem> predefinedSidebarItemWords[] = {{"overview", PredefinedSidebarItem::Overview},
                                                                      {"operations", PredefinedSidebarItem::Operations},
                                                                      {"resources", PredefinedSidebarItem::Resources}};
constexpr Word<SidebarOperationItemLayout> operationItemLayoutWords[] = {
    {"method_url_summary", SidebarOperationItemLayout::MethodUrlSummary},
    {"url_method_summary", SidebarOperationItemLayout::UrlMethodSummary},
    {"method_url", SidebarOperationItemLayout::MethodUrl},
    {"url_method", SidebarOperationItemLayout::UrlMethod},
    {"summary", SidebarOperationItemLayout::Summary}};
constexpr Word<RequestBodyExampleVariant> requestBodyExampleWords[] = {{"curl", RequestBodyExampleVariant::Curl},
                                                                       {"vanilla_js", RequestBodyExampleVariant::VanillaJs}};

// The enumerator of a string value's exact word; ConfigError with message and the words otherwise.
template <typename Enum, std::size_t N>
Enum parseWord(const jv::JV* value, const Word<Enum> (&words)[N], const char* message) {
  // The value must not be null. One that is not a string skips the search and ends in the same
  // error as an unknown word.
  if (value->type() == jv::JV::Type::String) {
    for (const Word<Enum>& word : words) {
      if (word.text == value->string()) return word.value;
    }
  }
  // Sized by the table through N, so the error names each accepted word without a second list to
  // keep up to date.
  std::array<std::string_view, N> texts;
  std::transform(std::begin(words), std::end(words), texts.begin(), [](const Word<Enum>& word) { return word.text; });
  throw ConfigError(jv::withKnownValues(message, texts), value);
}

// Gives null when the property is absent, so a caller that assigns the result directly also clears
// what was there before.
std::optional<std::string> optionalText(const jv::JV& object, std::string_view key) {
  if (const jv::JV* value = object.optionalStringProperty(key)) return value->string();
  return std::nullopt;
}

// Leaves the flag as it is when the property is absent, which is how defaults survive a section
// that does not mention them.
void readFlag(const jv::JV& object, std::string_view key, bool& flag) {
  if (const jv::JV* value = object.optionalBooleanProperty(key)) flag = value->boolean();
}

// The template imports the generated site takes from the template package, by name.
std::unordered_map<std::string, std::string> defaultTemplateImports() {
  // Entries written out in full: files that do not end in .astro, files named differently from
  // their import, such as OperationUsageList, and single files from a folder. The loop below
  // builds the rest.
  std::unordered_map<std::string, std::string> imports = {
      {"astroConfig", "astro.config.mjs"},
      {"CodeBlock", "src/components/code/CodeBlock.astro"},
      {"Layout", "src/layouts/Layout.astro"},
      {"MembersData", "src/lib/schema.ts"},
      {"OperationUsageList", "src/components/operation/UsageList.astro"},
      {"Property", "src/components/schema/Property.astro"},
      {"ResourceUsageList", "src/components/schema/UsageList.astro"},
  };
  // A directory, with its closing slash, and the components in it whose file name is the import
  // name plus ".astro".
  struct Folder {
    std::string_view directory;
    std::initializer_list<std::string_view> names;
  };
  for (const Folder& folder : {
           Folder{"src/components/", {"Header", "Group", "Operation", "Resource", "ExternalLink", "Sidebar", "Overview"}},
           Folder{"src/components/search/", {"SearchForm", "SearchResults", "SearchEntry"}},
           Folder{"src/components/operation/",
                  {"SecurityRequirements", "SecurityRequirement", "Parameter", "RequestBody", "Response", "Responses",
                   "RequestExample", "RequestExamples", "ResponseExamples", "ResponseSchemas", "ResponseSchema"}},
           Folder{"src/components/sidebar/",
                  {"OverviewItem", "OperationItem", "OperationItemGroup", "OperationsWrapper", "ResourceItem",
                   "ResourcesWrapper", "CustomItem", "CustomItemGroup"}},
           Folder{"src/components/overview/", {"Contact", "License", "Server", "Tag", "SecurityScheme"}},
       }) {
    for (std::string_view name : folder.names) {
      // SearchForm, for example, becomes "src/components/search/SearchForm.astro". emplace keeps
      // an entry that already exists, so a name used twice would silently keep its first path;
      // names must be unique over all folders and the list above.
      imports.emplace(std::string(name), std::string(folder.directory).append(name).append(".astro"));
    }
  }
  return imports;
}

}  // namespace

OperationGranularity parseOperationGranularity(const jv::JV* value) {
  return parseWord(value, operationGranularityWords, "Unrecognized operation granularity");
}

ResourceGranularity parseResourceGranularity(const jv::JV* value) {
  return parseWord(value, resourceGranularityWords, "Unrecognized resource granularity");
}

PredefinedSidebarItem parsePredefinedSidebarItem(const jv::JV* value) {
  return parseWord(value, predefinedSidebarItemWords, "Unrecognized predefined sidebar item");
}

SidebarOperationItemLayout parseSidebarOperationItemLayout(const jv::JV* value) {
  return parseWord(value, operationItemLayoutWords, "Invalid operation item layout");
}

RequestBodyExampleVariant parseRequestBodyExampleVariant(const jv::JV* value) {
  return parseWord(value, requestBodyExampleWords, "Invalid request body example variant");
}

const char* predefinedSidebarItemToString(PredefinedSidebarItem item) {
  for (const auto& word : predefinedSidebarItemWords) {
    // Goes from enumerator to word, the reverse of parseWord, over the same table.
    if (word.value == item) return word.text.data();
  }
  // Reached only by an enumerator that has no entry in the table.
  ZARVANE_UNREACHABLE();
}

CustomSidebarItem parseCustomSidebarItem(const jv::JV* value) {
  return {value->stringPropertyValue("text"), value->stringPropertyValue("href")};
}

CustomSidebarItemGroup parseCustomSidebarItemGroup(const jv::JV* value) {
  CustomSidebarItemGroup group{value->stringPropertyValue("text"), {}};
  // The list may be left out, which gives a group with a title and no items.
  if (const jv::JV* items = value->optionalArrayProperty("items")) {
    for (const auto& item : items->array()) {
      if (item->type() != jv::JV::Type::Object) throw ConfigError("Custom navigation item must be an object", value);
      // Members are read as plain links whatever their "type" says, so groups do not nest.
      group.items.push_back(parseCustomSidebarItem(item.get()));
    }
  }
  return group;
}

// The kind of the value decides: a string names a predefined item, an object is a custom link or
// group, and anything else is refused.
SidebarItem sidebarItemFromJV(const jv::JV* value) {
  switch (value->type()) {
    case jv::JV::Type::Object: {
      const jv::JV* type = value->optionalStringProperty("type");
      // Only the exact type "group" makes a group; an object without a type is a single link.
      if (type && type->string() == "group") return parseCustomSidebarItemGroup(value);
      return parseCustomSidebarItem(value);
    }
    case jv::JV::Type::String: return parsePredefinedSidebarItem(value);
    default: throw ConfigError("Invalid sidebar item", value);
  }
}

// Starts with each predefined item once, so the sidebar meets checkPredefinedSidebarItemsPresent
// before any configuration is read.
Configuration::Configuration() : templateImports_(defaultTemplateImports()) {
  for (PredefinedSidebarItem item :
       {PredefinedSidebarItem::Overview, PredefinedSidebarItem::Operations, PredefinedSidebarItem::Resources}) {
    sidebarItems_.emplace_back(item);
  }
}

// Custom links and groups may repeat; a predefined item may stand in the sidebar once.
void Configuration::addSidebarItem(SidebarItem item) {
  if (const auto* predefined = std::get_if<PredefinedSidebarItem>(&item)) {
    if (std::find(sidebarItems_.begin(), sidebarItems_.end(), item) != sidebarItems_.end()) {
      // A plain runtime_error, because no configuration value is known here; readSidebar turns it
      // into a ConfigError that points at the element.
      throw std::runtime_error(std::string("Duplicate predefined sidebar item: ") +
                               predefinedSidebarItemToString(*predefined));
    }
  }
  sidebarItems_.push_back(std::move(item));
}

// May take out a predefined item too; the rule that all of them are present is checked separately,
// by checkPredefinedSidebarItemsPresent.
void Configuration::removeSidebarItem(std::size_t index) {
  ZARVANE_PRECONDITION(index < sidebarItems_.size());
  sidebarItems_.erase(sidebarItems_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stops at the first item missing in table order: a sidebar with only "operations" is reported for
// "overview", not for "resources".
void Configuration::checkPredefinedSidebarItemsPresent() const {
  for (const auto& word : predefinedSidebarItemWords) {
    if (std::find(sidebarItems_.begin(), sidebarItems_.end(), SidebarItem(word.value)) == sidebarItems_.end()) {
      throw std::runtime_error(std::string("Missing predefined sidebar item: ").append(word.text));
    }
  }
}

bool Configuration::hasLocale(const std::string& locale) const {
  return std::find(locales_.begin(), locales_.end(), locale) != locales_.end();
}

// A repeated locale is dropped and the first one keeps its position. The order matters because
// readI18n takes the front locale as the default.
void Configuration::addLocale(const std::string& locale) {
  if (!hasLocale(locale)) locales_.push_back(locale);
}

void Configuration::fromJV(const jv::JV* section) {
  // The accessors' own refusal, as for any other section member of the wrong kind.
  if (section->type() != jv::JV::Type::Object) throw jv::JVError("An object value is expected for 'doc_html'.", section);
  // Must list each key read below, or a valid section would be refused. The size has to follow the
  // list: a size larger than the list would leave empty names at its end.
  static constexpr std::array<std::string_view, 16> keys{
      "html_title_prefix", "html_meta", "pages", "operations", "resources", "search", "changelog", "openapi_schema",
      "template", "sidebar", "i18n", "request_code_examples", "use_request_body_examples", "generate_response_schema",
      "use_response_examples", "fail_on_generator_error"};
  // Comes before any reader, so a misspelled key is refused while the settings are still
  // untouched.
  jv::requireKnownKeys(*section, keys, "the doc_html section");
  readHtmlSettings(*section);
  readPageSettings(*section);
  readTemplatePackage(*section);
  if (const jv::JV* sidebar = section->optionalObjectProperty("sidebar")) readSidebar(*sidebar);
  if (const jv::JV* i18n = section->optionalObjectProperty("i18n")) readI18n(*i18n);
  // Fetched without a kind because both a boolean and an array are allowed;
  // readRequestCodeExamples sorts them out.
  if (const jv::JV* examples = section->property("request_code_examples")) readRequestCodeExamples(*examples);
  readFlag(*section, "use_request_body_examples", useRequestBodyExamples_);
  readFlag(*section, "generate_response_schema", generateResponseSchema_);
  readFlag(*section, "use_response_examples", useResponseExamples_);
  readFlag(*section, "fail_on_generator_error", failOnGeneratorError_);
}

void Configuration::readHtmlSettings(const jv::JV& section) {
  // Assigned even when the key is absent, which clears a prefix set earlier; the meta texts below
  // are replaced only when html_meta is given.
  htmlTitlePrefix_ = optionalText(section, "html_title_prefix");
  if (const jv::JV* meta = section.optionalObjectProperty("html_meta")) {
    static constexpr std::array<std::string_view, 4> metaKeys{"author", "description", "generator", "keywords"};
    jv::requireKnownKeys(*meta, metaKeys, "the html_meta section");
    htmlMetaAuthor_ = optionalText(*meta, "author");
    htmlMetaDescription_ = optionalText(*meta, "description");
    htmlMetaGenerator_ = optionalText(*meta, "generator");
    htmlMetaKeywords_ = optionalText(*meta, "keywords");
  }
}

void Configuration::readPageSettings(const jv::JV& section) {
  readFlag(section, "pages", generatePages_);
  if (const jv::JV* value = section.optionalStringProperty("operations")) {
    // Only strings reach the parser here, so the error it can raise is the one for an unknown
    // word.
    operationGranularity_ = parseOperationGranularity(value);
  }
  if (const jv::JV* value = section.optionalStringProperty("resources")) {
    resourceGranularity_ = parseResourceGranularity(value);
  }
  readFlag(section, "search", generateSearchPage_);
  readFlag(section, "changelog", generateChangelogPage_);
  if (const jv::JV* schema = section.property("openapi_schema")) copyOpenAPISchema_ = schemaCopyFromJV(schema);
}

void Configuration::readTemplatePackage(const jv::JV& section) {
  const jv::JV* package = section.optionalObjectProperty("template");
  // Without the section the package name, directory and version spec keep their values.
  if (!package) return;
  static constexpr std::array<std::string_view, 2> packageKeys{"package", "version"};
  jv::requireKnownKeys(*package, packageKeys, "the template section");
  if (auto name = optionalText(*package, "package")) {
    // A package name sets the name and the directory alike. The copy has to come before the move
    // on the next line, which leaves the local string unspecified.
    templatePackageName_ = *name;
    templatePackageDir_ = std::move(*name);
  }
  // Independent of the name: a version alone changes the spec of the package already set.
  if (auto spec = optionalText(*package, "version")) templatePackageSpec_ = std::move(*spec);
}

void Configuration::readSidebar(const jv::JV& sidebar) {
  static constexpr std::array<std::string_view, 2> sidebarKeys{"items", "operation_item_layout"};
  jv::requireKnownKeys(sidebar, sidebarKeys, "the sidebar section");
  if (const jv::JV* items = sidebar.optionalArrayProperty("items")) {
    // Given items replace the list instead of extending it. Without this, "overview" in the
    // configuration would be refused as a duplicate of the default one.
    sidebarItems_.clear();
    for (const auto& element : items->array()) {
      try {
        addSidebarItem(sidebarItemFromJV(element.get()));
      } catch (const std::runtime_error& error) {
        // Whatever went wrong inside an element, the element is what the author must fix.
        throw ConfigError(error.what(), element.get());
      }
    }
  }
  // Runs after all items are in, since they may come in any order. A missing item has no value to
  // point at, so the error points at the whole sidebar section.
  try {
    checkPredefinedSidebarItemsPresent();
  } catch (const std::runtime_error& error) {
    throw ConfigError(error.what(), &sidebar);
  }
  if (const jv::JV* layout = sidebar.optionalStringProperty("operation_item_layout")) {
    sidebarOperationItemLayout_ = parseSidebarOperationItemLayout(layout);
  }
}

void Configuration::readI18n(const jv::JV& i18n) {
  static constexpr std::array<std::string_view, 3> i18nKeys{"locales", "default_locale", "prefix_default_locale"};
  jv::requireKnownKeys(i18n, i18nKeys, "the i18n section");
  // Both are emptied first so that nothing from an earlier configuration mixes with this one; a
  // section without locales leaves the list empty and no default.
  locales_.clear();
  defaultLocale_.reset();
  if (const jv::JV* locales = i18n.optionalArrayProperty("locales")) {
    if (locales->array().empty()) throw ConfigError("Locales array cannot be empty", locales);
    for (const auto& locale : locales->array()) {
      if (locale->type() != jv::JV::Type::String) throw ConfigError("Locale must be a string", locale.get());
      if (!isValidLanguage(locale->string())) throw ConfigError("Not a valid ISO 639-1 language code", locale.get());
      addLocale(locale->string());
    }
  }
  if (const jv::JV* defaultLocale = i18n.optionalStringProperty("default_locale")) {
    // The locales must already be read at this point. With no locales array the list is empty, so
    // any default_locale is refused.
    if (!hasLocale(defaultLocale->string())) {
      throw ConfigError("Value of the default_locale is not in the locales array", defaultLocale);
    }
    defaultLocale_ = defaultLocale->string();
  } else if (!locales_.empty()) {
    // The first locale listed becomes the default: "de" then "en" without a default_locale gives
    // "de".
    defaultLocale_ = locales_.front();
  }
  if (const jv::JV* prefix = i18n.optionalBooleanProperty("prefix_default_locale")) {
    // Either branch above may have set the default, so a locales array is enough; the error arises
    // when the section has neither.
    if (!defaultLocale_) throw ConfigError("When prefix_default_locale is used, default_locale must also be set", &i18n);
    prefixDefaultLocale_ = prefix->boolean();
  }
}

void Configuration::readRequestCodeExamples(const jv::JV& value) {
  // Switched off before anything is read, so an array leaves on just the variants it names: with
  // "curl" alone, Curl is on and VanillaJs is off, and an empty array leaves none.
  setGenerateRequestCode(false);
  if (value.type() == jv::JV::Type::Boolean) {
    setGenerateRequestCode(value.boolean());
  } else if (value.type() == jv::JV::Type::Array) {
    for (const auto& element : value.array()) {
      if (element->type() != jv::JV::Type::String) throw ConfigError("Request code example must be a string", element.get());
      // Adds one variant to those turned on by earlier elements; naming it twice changes nothing
      // more.
      setGenerateRequestCode(parseRequestBodyExampleVariant(element.get()), true);
    }
  } else {
    throw ConfigError("request_code_examples must be an array or a boolean", &value);
  }
}

}  // namespace zarvane::openapi_generator::doc_html
