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
  // its path under the output folder, failing for a file outside it.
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
      texts[path.substr(kOutput.size())] = files.read(path);
    }
    return texts;
  }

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

// The links a usage component lists, each as "href label": its entries looked up in the links
// module it imports, which must be among the texts (addUsageLinksPart renders it).
inline std::vector<std::string> usageLinks(const std::map<std::string, std::string>& texts, const std::string& usage) {
  const std::string& text = texts.at(usage);
  std::smatch import;
  EXPECT_TRUE(std::regex_search(text, import, std::regex(R"(import \{ (\w+) \} from '@components/(.*)';)"))) << text;
  std::smatch entries;
  EXPECT_TRUE(std::regex_search(text, entries, std::regex(R"(entries=\{ (\[.*\]) \})"))) << text;
  if (import.empty() || entries.empty()) return {};
  const std::string& module = texts.at("src/components/" + import[2].str());
  const std::string declaration = "export const " + import[1].str() + " = ";
  const std::size_t start = module.find(declaration);
  EXPECT_NE(start, std::string::npos) << module;
  if (start == std::string::npos) return {};
  const std::size_t end = module.find(";\n", start);
  const std::size_t array = start + declaration.size();
  const nlohmann::json links = nlohmann::json::parse(module.substr(array, end - array));
  std::vector<std::string> listed;
  for (const nlohmann::json& place : nlohmann::json::parse(entries[1].str())) {
    const nlohmann::json& link = links.at(place.get<std::string>());
    listed.push_back(link.at("href").get<std::string>() + " " + link.at("label").get<std::string>());
  }
  return listed;
}

}  // namespace zarvane::openapi_generator::doc_html::testing
