#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string twoLocales =
    "version: '1.0'\ncommands:\n  generate:\n    doc_html:\n      i18n: {locales: [en, de]}\n";

// A text's translation: the same word with another first letter, found nowhere else.
std::string translated(const std::string& text) { return "Ueb" + text.substr(1); }

}  // namespace

class DocHtmlTranslations : public ZarvaneRun {
 protected:
  // Extracts the texts of api.yaml with the i18n command and writes a translation of each to
  // de.json; gives the texts and their translations, by key.
  std::pair<nlohmann::json, nlohmann::json> translateEveryText() {
    EXPECT_EQ(run({"i18n", "api.yaml", "--output", "texts.json"}).status, 0);
    nlohmann::json texts = nlohmann::json::parse(readFile("texts.json"));
    nlohmann::json german = nlohmann::json::object();
    for (const auto& [key, text] : texts.items()) german[key] = translated(text.get<std::string>());
    writeFile("de.json", german.dump());
    return {std::move(texts), std::move(german)};
  }

  // Every file of the site, the German pages and components apart from the others.
  void readSite(std::string& english, std::string& german) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir / "site")) {
      if (!entry.is_regular_file()) continue;
      const std::string path = entry.path().lexically_relative(workDir).string();
      (path.find("/de/") == std::string::npos ? english : german) += readFile(path);
    }
  }
};

// A translation for a locale the site does not have would be read and never shown.
TEST_F(DocHtmlTranslations, ATranslationForALocaleTheSiteLacksStopsTheRun) {
  writeFile("pets.yaml", "openapi: 3.0.3\ninfo: {title: Pets, version: '1'}\npaths: {}\n");
  writeFile("de.json", R"({"/info/title": "Haustiere"})");
  writeFile("doc.yaml", "version: '1.0'\ncommands:\n  generate:\n    doc_html:\n      i18n: {locales: [en, fr]}\n");
  struct Case {
    std::vector<std::string> configuration;
    std::string locales;
  };
  for (const auto& [configuration, locales] :
       std::vector<Case>{{{}, "none"}, {{"-c", "doc.yaml"}, "en, fr"}}) {
    std::vector<std::string> arguments{"generate", "doc", "html", "pets.yaml", "-o", "site", "--i18n", "de=de.json"};
    arguments.insert(arguments.end(), configuration.begin(), configuration.end());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.err, "de.json: the translation file is for the locale de, which the site does not have (its "
                          "locales: " + locales + "); list it under doc_html.i18n.locales in the configuration file\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(workDir / "site"));
  }
}

// A translation file holds one object of texts; an empty YAML file reads as no document.
TEST_F(DocHtmlTranslations, ATranslationFileThatHoldsNoTextsIsRefusedAtItsPlace) {
  writeFile("pets.yaml", "openapi: 3.0.3\ninfo: {title: Pets, version: '1'}\npaths: {}\n");
  writeFile("doc.yaml", twoLocales);
  struct Case {
    std::string text, message;
  };
  for (const auto& [text, message] : std::vector<Case>{
           {"", "Invalid locale data in de.yaml: an object of texts by key is expected"},
           {"- Titel\n", "Invalid locale data in de.yaml at line 1, column 1: an object of texts by key is expected"},
           {"/info/title: Titel\n/info/description: [Text]\n",
            "Invalid literal for key: /info/description in de.yaml at line 2, column 20: a text is expected"},
       }) {
    SCOPED_TRACE(text);
    writeFile("de.yaml", text);
    const RunResult result =
        run({"generate", "doc", "html", "pets.yaml", "-o", "site", "-c", "doc.yaml", "--i18n", "de=de.yaml"});
    EXPECT_EQ(result.err, message + "\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(workDir / "site"));
  }
}

// Every text the i18n command extracts that the site shows is shown translated in the second
// locale; the texts that lack a translation and the keys that match no text are listed.
TEST_F(DocHtmlTranslations, EveryExtractedTextIsTranslatedOrListed) {
  writeFile("api.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/tests/e2e/data/every_text.yaml"));
  writeFile("doc.yaml", twoLocales);
  auto [texts, german] = translateEveryText();

  const std::vector<std::string> generate{"generate", "doc", "html", "api.yaml", "-o", "site",
                                          "-c", "doc.yaml", "--i18n", "de=de.json"};
  RunResult result = run(generate);
  EXPECT_EQ(result.err, "");
  ASSERT_EQ(result.status, 0);
  std::string englishSite, germanSite;
  readSite(englishSite, germanSite);
  int shown = 0;
  for (const auto& [key, text] : texts.items()) {
    SCOPED_TRACE(key);
    EXPECT_THAT(germanSite, Not(HasSubstr(text.get<std::string>())));
    if (englishSite.find(text.get<std::string>()) == std::string::npos) continue;
    ++shown;
    EXPECT_THAT(germanSite, HasSubstr(translated(text.get<std::string>())));
  }
  // Servers, tags, security schemes, contact, licence, external documentation and the objects
  // a reference brings in from an extension member among them.
  EXPECT_GE(shown, 21);

  // One text untranslated, and a key of a text that is not there.
  german.erase("/servers/0/description");
  german["/paths/~1pets/get/summary"] = "Gibt es nicht";
  writeFile("de.json", german.dump());
  result = run(generate);
  EXPECT_EQ(result.err, "api.yaml: 1 texts have no translation and stay as the document has them:\n"
                        "/servers/0/description\n"
                        "de.json: 1 keys match no text of api.yaml and are not used:\n"
                        "/paths/~1pets/get/summary\n");
  EXPECT_EQ(result.status, 0);
}

// A description written beside a property's or an alternative's "$ref" in 3.1 is that place's
// own: shown there, and translated under the key i18n extracts it by, also where the "$ref"
// leads elsewhere than to a component and its target is read in its place.
TEST_F(DocHtmlTranslations, ADescriptionBesideAReferenceIsShownTranslated) {
  writeFile("api.yaml", R"(openapi: 3.1.0
info: {title: Tinfotitle, version: '1'}
paths: {}
components:
  schemas:
    Owner: {type: object, description: Townerdescription}
    Pet:
      type: object
      properties:
        owner: {$ref: '#/components/schemas/Owner', description: Tbesidepropdescription}
        tag: {$ref: '#/x-tag', description: Tbesideinplacedescription}
        keeper:
          oneOf:
            - {$ref: '#/components/schemas/Owner', description: Tbesidealternativedescription}
            - {type: string}
x-tag: {type: string}
)");
  writeFile("doc.yaml", twoLocales);
  translateEveryText();

  const RunResult result =
      run({"generate", "doc", "html", "api.yaml", "-o", "site", "-c", "doc.yaml", "--i18n", "de=de.json"});
  EXPECT_EQ(result.err, "");
  ASSERT_EQ(result.status, 0);
  std::string englishSite, germanSite;
  readSite(englishSite, germanSite);
  for (const std::string text :
       {"Tbesidepropdescription", "Tbesideinplacedescription", "Tbesidealternativedescription"}) {
    EXPECT_THAT(englishSite, HasSubstr(text));
    EXPECT_THAT(germanSite, HasSubstr(translated(text)));
    EXPECT_THAT(germanSite, Not(HasSubstr(text)));
  }
}
