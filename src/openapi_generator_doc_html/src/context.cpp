/*
 * Keeps the state that the site's parts render from and turns it into template data, translated
 * texts and written files. The constructor equips the template environment; setOpenAPI then
 * derives resources, names, usages and example values from one document, replacing those of an
 * earlier one. Translation builds a key for a node's field, asks the translator and collects keys
 * that other locales than the default lack. The key function must be set before translate is
 * called with a locale, and exampleValues() has an object to return only after setOpenAPI.
 */
#include "openapi_generator_doc_html/src/context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "code_morph/src/astro_project.h"
#include "foundation/src/literals.h"
#include "foundation/src/strings.h"
#include "openapi_generator_doc_html/src/example_values.h"
#include "openapi_generator_doc_html/src/schema_usages.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html_resources.h"
#include "openapi_i18n/src/translator.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using TextFunction = std::string (*)(std::string_view);

// A text callback appending what the function makes of its argument.
templating::TextCallback appending(TextFunction function) {
  return [function](std::string& out, std::string_view text) { out += function(text); };
}

// Trimming comes last, so it works on the converted text, not on the source text.
std::string astroText(std::string_view text) { return trimLines(toAstroText(text)); }

// Appends a text of several lines where an expression stands, each line after the first
// indented as the line it starts on: a value written over lines keeps to its element.
void appendIndentedHere(std::string& out, std::string_view text) {
  // On the first line rfind gives npos, and npos + 1 wraps to 0, so the whole text counts as the
  // line.
  const std::string_view line = std::string_view(out).substr(out.rfind('\n') + 1);
  // A line ending in "\n    x=" gives an indent of 4. On a line of spaces only, find_first_not_of
  // gives npos and min falls back to the line's length. The indent is a copy because line views
  // out, whose storage may move in the appends below.
  const std::string indent(std::min(line.find_first_not_of(' '), line.size()), ' ');
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos; text.remove_prefix(newline + 1)) {
    out.append(text.substr(0, newline + 1));
    out += indent;
  }
  out.append(text);
}

}  // namespace

// The quoting callbacks write into the rendered text: they run for nearly every value a page shows.
Context::Context() : schemaUsages_(std::make_unique<SchemaUsages>(resources_)) {
  // trimLines and astroText return a new string and so go through appending; the other callbacks
  // write to the output themselves.
  environment_.addTextCallback("trimLines", appending(trimLines));
  environment_.addTextCallback("toJsonLiteral", appendJsonLiteral);
  environment_.addTextCallback("toJavaScriptLiteral", appendJavaScriptLiteral);
  environment_.addTextCallback("toAstroText", appending(astroText));
  environment_.addTextCallback("toAstroAttribute", appendAstroAttribute);
  environment_.addTextCallback("indentedHere", appendIndentedHere);
  for (const char* partial : {"partial_header.jinja", "partial_html_attributes.jinja", "partial_imports.jinja",
                              "partial_member_declarations.jinja", "partial_property.jinja"}) {
    environment_.addTemplate(partial, resources::openapi_generator_doc_html(partial));
  }
}

// Defined here because the header only forward-declares SchemaUsages and ExampleValues, and
// unique_ptr needs the complete types to delete them.
Context::~Context() = default;

void Context::setOpenAPI(const openapi::OpenAPI* document, const PointerFunc& pointerOf) {
  openapi_ = document;
  pointerOf_ = pointerOf;
  // Must come before the steps below, which all work from resources_.
  resources_ = siteResources(document, pointerOf);
  sharedSchemaNames_.clear();
  // The map points at the names inside resources_, so that vector must not change without the map
  // being rebuilt. emplace keeps the first name when a schema occurs twice.
  for (const SiteResource& resource : resources_) sharedSchemaNames_.emplace(resource.schema, &resource.name);
  names_.assign(document, resources_);
  schemaUsages_ = std::make_unique<SchemaUsages>(resources_);
  exampleValues_ = std::make_unique<ExampleValues>();
}

std::string Context::placedMessage(const openapi::NodeError& error) const {
  return placeFunc_ ? placeFunc_(error) : std::string(error.what());
}

templating::Template Context::compileTemplate(std::string_view text) const { return environment_.parse(text); }

templating::Template Context::resourceTemplate(std::string_view name) {
  // The map's transparent comparator finds a string_view without building a string; one is made
  // only on insertion.
  auto found = resourceTemplates_.find(name);
  if (found == resourceTemplates_.end()) {
    found = resourceTemplates_.emplace(std::string(name), compileTemplate(resources::openapi_generator_doc_html(name))).first;
  }
  return found->second;
}

void Context::shareTemplateData() { environment_.setGlobal("template", templateData()); }

void Context::renderTemplate(const templating::Template& parsed, const nlohmann::json& data,
                             code_morph::astro::SourceFile* file) {
  // The buffer belongs to the Context, so two renders through one Context must not run at the same
  // time.
  environment_.renderInto(parsed, data, renderBuffer_);
  file->write(renderBuffer_);
}

nlohmann::json Context::templateData() const {
  const std::string& packageName = configuration_.templatePackageName();
  const std::string& packageDir = configuration_.templatePackageDir();
  nlohmann::json imports = nlohmann::json::object();
  for (const auto& [name, path] : configuration_.templateImports()) {
    std::string fullPath = path;
    // With name and directory both "pkg", "/a.astro" and "a.astro" both become "pkg/a.astro",
    // while "pkg/a.astro" stays as it is.
    if (!startsWith(path, packageName)) fullPath = startsWith(path, "/") ? packageDir + path : packageDir + '/' + path;
    imports[name] = toJavaScriptLiteral(fullPath);
  }
  return {{"packageName", packageName},
          {"packageSpec", configuration_.templatePackageSpec()},
          {"packageDir", packageDir},
          {"imports", std::move(imports)}};
}

const std::string* Context::sharedSchemaName(const openapi::Schema* schema) const {
  // Looks up by address, not content: an equal schema at another address is not found. The result
  // points into resources_ and is valid until the next setOpenAPI.
  const auto found = sharedSchemaNames_.find(schema);
  return found == sharedSchemaNames_.end() ? nullptr : found->second;
}

std::string Context::translate(const Locale& locale, const openapi::Node* node, const std::string& field,
                               const std::string& text) {
  // The explicit optional selects the other overload. Dereferencing holds because that overload
  // returns either a translation or the text given, which is present here.
  return *translate(locale, node, field, std::optional<std::string>(text));
}

std::optional<std::string> Context::translate(const Locale& locale, const openapi::Node* node,
                                              const std::string& field, const std::optional<std::string>& text) {
  // Returns before keyFunc_ is called, so a site without locales needs no key function.
  if (!locale) return text;
  return translateKey(locale, keyFunc_(node, field), text);
}

std::optional<std::string> Context::translateBesideReference(const Locale& locale, const openapi::Node* node,
                                                             const std::string& field,
                                                             const std::optional<std::string>& text) {
  if (!locale) return text;
  // For the place "/a/b" and the field "summary" the key is "/a/b/summary".
  return translateKey(locale, pointerOf_(node) + "/" + field, text);
}

std::optional<std::string> Context::translateKey(const Locale& locale, std::string key,
                                                 const std::optional<std::string>& text) {
  // Callers have checked that locale is set. A null translator counts as having no translation,
  // and a translation is returned even when the document has no text of its own.
  if (std::optional<std::string> translated = translator_ ? translator_->translate(*locale, key) : std::nullopt) {
    return translated;
  }
  // The default locale's texts are the document's own; only other locales lack something.
  if (text && locale != configuration_.defaultLocale()) missingKeys_.insert(std::move(key));
  return text;
}

void Context::printMissingTranslatedKeys(std::ostream& out) const {
  // The set prints each key once, in byte order, however many renders lacked it.
  for (const std::string& key : missingKeys_) out << key << '\n';
  out.flush();
}

nlohmann::json Context::htmlData(const std::optional<std::string>& title, const Locale& locale) const {
  nlohmann::json html = nlohmann::json::object();
  if (locale) html["lang"] = *locale;
  const std::optional<std::string>& prefix = configuration_.htmlTitlePrefix();
  // Prefix "API" and title "Pets" give "API - Pets". An empty prefix leaves "Pets" alone, without
  // the separator.
  if (prefix && title && !prefix->empty()) {
    html["title"] = *prefix + " - " + *title;
  } else if (title) {
    html["title"] = *title;
  } else if (prefix) {
    html["title"] = *prefix;
  }
  for (const auto& [key, value] : {std::pair{"author", &configuration_.htmlMetaAuthor()},
                                   std::pair{"description", &configuration_.htmlMetaDescription()},
                                   std::pair{"generator", &configuration_.htmlMetaGenerator()},
                                   std::pair{"keywords", &configuration_.htmlMetaKeywords()}}) {
    // The pairs hold pointers to the optionals, so one star tests for a value and two read it; a
    // text set to empty is still written.
    if (*value) html[key] = **value;
  }
  return html;
}

std::optional<std::string> Context::generateLocaleSelectorData(const LocaleUrlFunc& url, const Locale& locale) const {
  const std::vector<std::string>& locales = configuration_.locales();
  if (locales.size() < 2) return std::nullopt;
  // The library's objects keep their members in byte order of the names, as the page reads them.
  nlohmann::json selector = {{"options", nlohmann::json::array()}};
  for (const std::string& each : locales) {
    std::string href = url(each);
    // Copies href before the next line moves it away. "value" is left out when the page's locale
    // is not in the list.
    if (locale == each) selector["value"] = href;
    selector["options"].push_back({{"href", std::move(href)}, {"label", each}});
  }
  return selector.dump();
}

}  // namespace zarvane::openapi_generator::doc_html
