#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "code_morph/src/astro_project.h"
#include "foundation/src/file_format.h"
#include "foundation/src/memory_file_system.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_generator_doc_html/src/context.h"
#include "openapi_generator_doc_html/src/operation.h"
#include "openapi_generator_doc_html/src/usage_links.h"
#include "openapi_generator_doc_html/tests/site_layout.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"
#include "openapi_i18n/src/translator.h"

namespace zarvane::openapi_generator::doc_html::testing {

using AddParts = void (*)(Context*, code_morph::astro::Project&, const Locale&, PartList&);

inline constexpr std::string_view kOutput = "/out/";

// The documentation context of a document, configured from the YAML of a "doc_html"
// section; texts of the locale "de" come from a translation file's YAML.
struct SiteFixture {
  explicit SiteFixture(TestDocument document, std::string_view section = "{}", std::string_view german = "{}")
      : document(std::move(document)),
        configuration(jv::readString(section, FileFormat::YAML)),
        translations(jv::readString(german, FileFormat::YAML)) {
    context.configuration().fromJV(configuration->root());
    translator.addTranslations("de", translations->root());
    context.setTranslator(&translator);
    context.setKeyFunc([](const openapi::Node*, const std::string& field) { return field; });
    context.setOpenAPI(this->document.api(), pointersOf(*this->document.read));
  }

  // Makes the parts for every configured locale (once without one when none is), collects
  // them all, then renders them all (a run does both per part in turn, as no part reads
  // another's data). Gives each file's text by
  // its path under the output folder, failing for a file outside it; an operation's or a
  // schema's component without its layout and with its members in place, unless asWritten.
  std::map<std::string, std::string> render(std::initializer_list<AddParts> adders) {
    MemoryFileSystem files;
    code_morph::astro::Project project(&files);
    project.setPath(std::string(kOutput));
    PartList parts;
    std::vector<Locale> locales(context.configuration().locales().begin(), context.configuration().locales().end());
    if (locales.empty()) locales.emplace_back();
    for (const Locale& locale : locales) {
      for (AddParts add : adders) add(&context, project, locale, parts);
    }
    for (auto& part : parts) part->collectData();
    context.shareTemplateData();
    for (auto& part : parts) part->generateCode();
    std::map<std::string, std::string> texts;
    for (const auto& [path, file] : project.files()) {
      EXPECT_EQ(path.rfind(kOutput, 0), 0u) << path;
      EXPECT_EQ(path.find(".."), std::string::npos) << path;
      const std::string text = files.read(path);
      const bool component = path.ends_with(".astro") && (path.find("components/") != std::string::npos && (path.find("/operations/") != std::string::npos || path.find("/schemas/") != std::string::npos));
      texts[path.substr(kOutput.size())] = component && !asWritten ? withoutLayout(withMembersInPlace(text)) : text;
    }
    return texts;
  }

  // Whether the components are given as written, rather than as expectations read them.
  bool asWritten = false;
  TestDocument document;
  std::unique_ptr<jv::JVDoc> configuration;
  std::unique_ptr<jv::JVDoc> translations;
  openapi_i18n::Translator translator;
  Context context;
};

// The paths of the rendered files.
inline std::vector<std::string> paths(const std::map<std::string, std::string>& texts) {
  std::vector<std::string> result;
  for (const auto& [path, text] : texts) result.push_back(path);
  return result;
}

inline bool holds(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

// What a rendered file holds and what it does not.
struct Expected {
  std::string path;
  std::vector<std::string> present, absent;
};

inline void expectFiles(const std::map<std::string, std::string>& texts, const std::vector<Expected>& expected) {
  for (const Expected& each : expected) {
    SCOPED_TRACE(each.path);
    const auto found = texts.find(each.path);
    ASSERT_NE(found, texts.end());
    for (const std::string& line : each.present) EXPECT_TRUE(holds(found->second, line)) << line << "\n" << found->second;
    for (const std::string& line : each.absent) EXPECT_FALSE(holds(found->second, line)) << line << "\n" << found->second;
  }
}

// The exported value of a module among the texts: the JSON after "export const NAME = ", or,
// where name is empty, the JSON text the default export parses (anchors, which hold nothing a
// JavaScript literal escapes).
inline nlohmann::json exportedJson(const std::map<std::string, std::string>& texts, const std::string& module,
                                   const std::string& name) {
  const std::string& text = texts.at("src/components/" + module);
  const std::string declaration = name.empty() ? "export default JSON.parse('" : "export const " + name + " = ";
  const std::string end = name.empty() ? "') as string[];\n" : ";\n";
  const std::size_t start = text.find(declaration);
  EXPECT_NE(start, std::string::npos) << text;
  if (start == std::string::npos) return nullptr;
  const std::size_t value = start + declaration.size();
  return nlohmann::json::parse(text.substr(value, text.find(end, start) - value));
}

// The links the usage list of an operation or resource component lists, each as "href label":
// the entries module it imports, looked up in the links module it imports, both of which must
// be among the texts (addUsageLinksPart renders the links).
inline std::vector<std::string> usageLinks(const std::map<std::string, std::string>& texts,
                                           const std::string& component) {
  const std::string& text = texts.at(component);
  std::smatch list;
  const std::regex usageList(R"(<UsageList links=\{(\w+)\} entries=\{ (\w+) \})");
  EXPECT_TRUE(std::regex_search(text, list, usageList)) << text;
  if (list.empty()) return {};
  std::smatch links;
  std::smatch entries;
  const std::regex linksImport("import \\{ " + list[1].str() + " \\} from '@components/(.*)';");
  const std::regex entriesImport("import " + list[2].str() + " from '@components/(.*)';");
  EXPECT_TRUE(std::regex_search(text, links, linksImport)) << text;
  EXPECT_TRUE(std::regex_search(text, entries, entriesImport)) << text;
  if (links.empty() || entries.empty()) return {};
  const nlohmann::json linked = exportedJson(texts, links[1].str(), list[1].str());
  std::vector<std::string> listed;
  for (const nlohmann::json& place : exportedJson(texts, entries[1].str(), "")) {
    const nlohmann::json& link = linked.at(place.get<std::string>());
    listed.push_back(link.at("href").get<std::string>() + " " + link.at("label").get<std::string>());
  }
  return listed;
}

}  // namespace zarvane::openapi_generator::doc_html::testing
