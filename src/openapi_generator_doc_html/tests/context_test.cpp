/*
 * Checks what Context supplies to the page templates: import paths, HTML attributes, text-escaping
 * callbacks, locale links and translated texts. Template output is rendered into a page of an
 * in-memory project and read back, so the assertions compare the text exactly as it is written,
 * white space included. Settings come from YAML or setters before the context is asked for
 * anything, and the translation test also installs a translator and a key function before its
 * first lookup.
 */
#include "openapi_generator_doc_html/src/context.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "code_morph/src/astro_project.h"
#include "foundation/src/file_format.h"
#include "foundation/src/memory_file_system.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_i18n/src/translator.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// Catches nothing, so a section that the configuration refuses ends the test with the exception.
void configure(Context& context, const std::string& section) {
  const auto doc = jv::readString(section, FileFormat::YAML);
  context.configuration().fromJV(doc->root());
}

std::string render(Context& context, const std::string& text, const nlohmann::json& data) {
  // Declared before the project, which keeps a pointer to it, so that it is destroyed after the
  // project. The rendered text can be read from it as soon as renderTemplate returns.
  MemoryFileSystem files;
  code_morph::astro::Project project(&files);
  code_morph::astro::SourceFile* file = project.addPageFile("index");
  context.renderTemplate(context.compileTemplate(text), data, file);
  return files.read(file->path());
}

TEST(DocContext, TemplateDataQuotesFullImportPaths) {
  Context context;
  // Two spellings of one kind of target: a path that already starts with the package name has to
  // stay as it is, while one starting with a slash gets the package name put in front.
  context.configuration().addTemplateImport("Own", "@tolvern/zarvane-doc-html-template/src/Own.astro");
  context.configuration().addTemplateImport("Rooted", "/src/Rooted.astro");
  const nlohmann::json data = context.templateData();
  EXPECT_EQ(data["packageName"], "@tolvern/zarvane-doc-html-template");
  EXPECT_EQ(data["packageSpec"], "^0.1.0");
  EXPECT_EQ(data["packageDir"], "@tolvern/zarvane-doc-html-template");
  // The 41 built-in imports plus the two added above.
  EXPECT_EQ(data["imports"].size(), 43u);
  EXPECT_EQ(data["imports"]["Layout"], "'@tolvern/zarvane-doc-html-template/src/layouts/Layout.astro'");
  EXPECT_EQ(data["imports"]["Own"], "'@tolvern/zarvane-doc-html-template/src/Own.astro'");
  EXPECT_EQ(data["imports"]["Rooted"], "'@tolvern/zarvane-doc-html-template/src/Rooted.astro'");
}

TEST(DocContext, CallbacksAndPartialsRender) {
  Context context;
  configure(context, "html_title_prefix: API\nhtml_meta: {author: 'A \"B\" {c}'}\n");
  const nlohmann::json data = {
      {"imports", {{{"name", "Operation_ListPets"}, {"path", "@components/operations/ListPets.astro"}},
                   {{"name", "Odd"}, {"path", "it's"}}}},
      {"html", context.htmlData("Pets", "de")},
      {"text", "\n    <b>{x}</b>\n      & more\n"}};
  // The apostrophe in the second path must come out escaped, or it would end the import's string
  // literal early.
  EXPECT_EQ(render(context, "{% include \"partial_imports.jinja\" %}", data),
            "import Operation_ListPets from '@components/operations/ListPets.astro';\n"
            "import Odd from 'it\\'s';\n");
  // The partial starts with its own line break and writes one attribute per line. Braces become
  // entities because Astro would read them as the start of an expression, and the keywords, which
  // were not configured, leave no attribute behind.
  EXPECT_EQ(render(context, "<Layout{% include \"partial_html_attributes.jinja\" %}\n>", data),
            "<Layout\n"
            "    lang=\"de\"\n"
            "    title=\"API - Pets\"\n"
            "    author=\"A &quot;B&quot; &lcub;c&rcub;\"\n"
            ">");
  // Outer blank lines go and the common indentation is removed: the lines start with 4 and 6
  // spaces, so 4 are taken off and the second keeps 2.
  EXPECT_EQ(render(context, "{{ toAstroText(text) }}", data), "&lt;b&gt;&lcub;x&rcub;&lt;/b&gt;\n  &amp; more");
  EXPECT_EQ(render(context, "{{ toJsonLiteral(text) }}|{{ trimLines(text) }}", {{"text", "a\"\n"}}), "\"a\\\"\\n\"|a\"");
  // The callback accepts strings, and a number is an error instead of being converted.
  EXPECT_THROW(render(context, "{{ toJavaScriptLiteral(n) }}", {{"n", 3}}), std::exception);
  // A value over lines keeps to the indentation of the line it starts on.
  EXPECT_EQ(render(context, "<A\n    b={ {{ indentedHere(text) }} }\n/>", {{"text", "{\n  \"c\": 1\n}"}}),
            "<A\n    b={ {\n      \"c\": 1\n    } }\n/>");
  EXPECT_EQ(render(context, "b={{ indentedHere(text) }}", {{"text", "[\n]"}}), "b=[\n]");
}

TEST(DocContext, HtmlTitleJoinsPrefixAndPageTitle) {
  struct Case {
    std::optional<std::string> prefix, title, expected;
  };
  // The " - " appears just when both parts have text; an empty prefix counts like a missing one.
  for (const auto& [prefix, title, expected] : std::vector<Case>{
           {"API", "Pets", "API - Pets"},
           {"API", std::nullopt, "API"},
           {std::nullopt, "Pets", "Pets"},
           {"", "Pets", "Pets"},
           {std::nullopt, std::nullopt, std::nullopt},
       }) {
    Context context;
    context.configuration().setHtmlTitlePrefix(prefix);
    const nlohmann::json html = context.htmlData(title, std::nullopt);
    EXPECT_FALSE(html.contains("lang"));
    if (expected) {
      EXPECT_EQ(html.value("title", ""), *expected);
    } else {
      // The key has to be absent, not empty, for the template to leave the whole attribute out.
      EXPECT_FALSE(html.contains("title"));
    }
  }
}

TEST(DocContext, LocaleSelectorListsEveryLocaleAndMarksTheCurrentOne) {
  Context context;
  configure(context, "i18n: {locales: [en, de]}\n");
  // Bound to the first context; the single-locale check below can still use it, since there the
  // expected result is no selector at all.
  const auto url = [&context](const std::string& locale) { return context.pageNavigationUrl("search", locale); };
  EXPECT_EQ(context.generateLocaleSelectorData(url, "de"),
            R"({"options":[{"href":"/search","label":"en"},{"href":"/de/search","label":"de"}],"value":"/de/search"})");
  EXPECT_EQ(context.generateLocaleSelectorData(url, "en"),
            R"({"options":[{"href":"/search","label":"en"},{"href":"/de/search","label":"de"}],"value":"/search"})");
  // Without a current locale the options stay the same but nothing is marked as selected.
  EXPECT_EQ(context.generateLocaleSelectorData(url, std::nullopt),
            R"({"options":[{"href":"/search","label":"en"},{"href":"/de/search","label":"de"}]})");
  Context single;
  configure(single, "i18n: {locales: [en]}\n");
  EXPECT_EQ(single.generateLocaleSelectorData(url, "en"), std::nullopt);
}

TEST(DocContext, TranslatesAndRecordsMissingKeysOfOtherLocalesOnce) {
  Context context;
  configure(context, "i18n: {locales: [en, de, fr]}\n");
  openapi_i18n::Translator translator;
  const auto texts = jv::readString(R"({"/info/title": "Haustiere"})", FileFormat::JSON);
  translator.addTranslations("de", texts->root());
  context.setTranslator(&translator);
  // Ignores the node and builds the key from the field name, which is why the calls below can pass
  // a null node.
  context.setKeyFunc([](const openapi::Node*, const std::string& field) { return "/info/" + field; });

  EXPECT_EQ(context.translate(std::nullopt, nullptr, "title", std::string("Pets")), "Pets");
  EXPECT_EQ(context.translate("de", nullptr, "title", std::string("Pets")), "Haustiere");
  // A translation is used even where the document itself has no text.
  EXPECT_EQ(context.translate("de", nullptr, "title", std::nullopt), "Haustiere");
  EXPECT_EQ(context.translate("en", nullptr, "summary", std::string("Pets")), "Pets");
  EXPECT_EQ(context.translate("fr", nullptr, "summary", std::string("Pets")), "Pets");
  EXPECT_EQ(context.translate("fr", nullptr, "summary", std::string("Pets")), "Pets");
  // With neither a text nor a translation there is nothing to show, and the key is not reported as
  // missing.
  EXPECT_EQ(context.translate("de", nullptr, "description", std::nullopt), std::nullopt);
  EXPECT_EQ(context.translate("de", nullptr, "version", std::string("1")), "1");
  std::ostringstream out;
  context.printMissingTranslatedKeys(out);
  // Each key appears once although "fr" asked for the summary twice, and the title is absent
  // because "de" has it.
  EXPECT_EQ(out.str(), "/info/summary\n/info/version\n");
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
