/*
 * Feeds small YAML sections to Configuration and checks the defaults, the settings read and the
 * error texts. All but the defaults test go through one helper, which parses the text, hands its
 * root to fromJV and turns a rejection into a string, so an accepted section compares equal to ""
 * and a refused one to its line and message. The tables build a fresh Configuration for each row,
 * so that no setting carries over from one row to the next.
 */
#include "openapi_generator_doc_html/src/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// Reads a "doc_html" section into configuration and gives the error as "line: message",
// or "" when it was accepted.
std::string readSection(Configuration& configuration, const std::string& yaml) {
  // Parsed outside the try block for two reasons: the handlers read positions from nodes of this
  // document, so it has to outlive the unwinding, and text that is not YAML at all fails the test
  // instead of passing for a configuration error.
  const auto doc = jv::readString(yaml, FileFormat::YAML);
  try {
    configuration.fromJV(doc->root());
  } catch (const ConfigError& error) {
    return std::to_string(error.value->pos.line) + ": " + error.what();
  } catch (const jv::JVError& error) {
    // The two exception types keep their node under different names, value and node, which is why
    // two handlers build the same "line: message" form.
    return std::to_string(error.node->pos.line) + ": " + error.what();
  }
  return "";
}

TEST(DocConfiguration, DefaultsHoldWithoutASection) {
  const Configuration configuration;
  EXPECT_EQ(configuration.packageName(), "@tolvern/api-html-doc");
  EXPECT_EQ(configuration.packageVersion(), "0.1.0");
  // Counts the built-in imports, so adding or removing one changes this number, and with it the
  // total that the context test expects after adding two of its own.
  EXPECT_EQ(configuration.templateImports().size(), 41u);
  EXPECT_EQ(configuration.templateImports().at("OperationUsageList"), "src/components/operation/UsageList.astro");
  EXPECT_EQ(configuration.templateImports().at("SecurityScheme"), "src/components/overview/SecurityScheme.astro");
  EXPECT_EQ(configuration.sidebarItems(),
            (std::vector<SidebarItem>{PredefinedSidebarItem::Overview, PredefinedSidebarItem::Operations,
                                      PredefinedSidebarItem::Resources}));
  EXPECT_TRUE(configuration.generatePages());
  EXPECT_FALSE(configuration.generateChangelogPage());
  // The setting holds either a boolean or a string, so the expected value is built explicitly as
  // that type; false means that no copy is asked for.
  EXPECT_EQ(configuration.copyOpenAPISchema(), Configuration::SchemaCopy(false));
  EXPECT_TRUE(configuration.generateRequestCode(RequestBodyExampleVariant::Curl));
  EXPECT_TRUE(configuration.generateRequestCode(RequestBodyExampleVariant::VanillaJs));
}

TEST(DocConfiguration, ErrorsNameTheLineOfTheirValue) {
  struct Case {
    std::string yaml, error;
  };
  for (const auto& [yaml, error] : std::vector<Case>{
           {"operations: pages\n", "1: Unrecognized operation granularity; the values are merge, group, separate"},
           {"pages: true\nresources: group\n",
            "2: Unrecognized resource granularity; the values are merge and separate"},
           {"search: true\nopenapi_schema: 3\n", "2: openapi_schema must be a boolean or a string"},
           {"sidebar:\n  items:\n    - overview\n    - sidebar\n",
            "4: Unrecognized predefined sidebar item; the values are overview, operations, resources"},
           {"sidebar:\n  items:\n    - overview\n    - 7\n", "4: Invalid sidebar item"},
           {"sidebar:\n  items:\n    - type: group\n      text: More\n      items: [x]\n",
            "3: Custom navigation item must be an object"},
           {"sidebar:\n  items:\n    - {text: Home}\n", "3: Required property 'href' is missing."},
           {"sidebar:\n  items:\n    - overview\n    - overview\n    - operations\n    - resources\n",
            "4: Duplicate predefined sidebar item: overview"},
           {"sidebar:\n  items: [overview, operations]\n", "2: Missing predefined sidebar item: resources"},
           {"sidebar:\n  operation_item_layout: wide\n",
            "2: Invalid operation item layout; the values are method_url_summary, url_method_summary, method_url, "
            "url_method, summary"},
           {"i18n:\n  locales: []\n", "2: Locales array cannot be empty"},
           {"i18n:\n  locales:\n    - en\n    - 1\n", "4: Locale must be a string"},
           {"i18n:\n  locales:\n    - EN\n", "3: Not a valid ISO 639-1 language code"},
           {"i18n:\n  locales: [en]\n  default_locale: de\n", "3: Value of the default_locale is not in the locales array"},
           {"i18n:\n  default_locale: en\n", "2: Value of the default_locale is not in the locales array"},
           {"i18n:\n  prefix_default_locale: true\n",
            "2: When prefix_default_locale is used, default_locale must also be set"},
           {"request_code_examples: curl\n", "1: request_code_examples must be an array or a boolean"},
           {"request_code_examples:\n  - curl\n  - [x]\n", "3: Request code example must be a string"},
           {"request_code_examples:\n  - wget\n",
            "2: Invalid request body example variant; the values are curl and vanilla_js"},
           {"pages: 'yes'\n", "1: A boolean value is expected for 'pages'."},
           {"[doc]\n", "1: An object value is expected for 'doc_html'."},
       }) {
    SCOPED_TRACE(yaml);
    Configuration configuration;
    EXPECT_EQ(readSection(configuration, yaml), error);
  }
}

TEST(DocConfiguration, ReadsSidebarItemsInTheirOrder) {
  Configuration configuration;
  // Covers the forms an item may take: a predefined name, a link with or without its type, a group
  // with links, and a group without items, which is read as an empty group rather than refused.
  // The three predefined names all have to occur, but custom items may stand between them.
  ASSERT_EQ(readSection(configuration, R"(sidebar:
  items:
    - resources
    - overview
    - {text: Home, href: /home, type: link}
    - {type: group, text: More, items: [{text: A, href: /a}]}
    - {type: group, text: Empty}
    - operations
  operation_item_layout: url_method
)"),
            "");
  // The comparison is by position, so it fails when predefined and custom items are collected
  // apart and joined afterwards.
  EXPECT_EQ(configuration.sidebarItems(),
            (std::vector<SidebarItem>{
                PredefinedSidebarItem::Resources, PredefinedSidebarItem::Overview, CustomSidebarItem{"Home", "/home"},
                CustomSidebarItemGroup{"More", {{"A", "/a"}}}, CustomSidebarItemGroup{"Empty", {}},
                PredefinedSidebarItem::Operations}));
  EXPECT_EQ(configuration.sidebarOperationItemLayout(), SidebarOperationItemLayout::UrlMethod);
  // Without items the list stays and passes the check.
  Configuration defaults;
  EXPECT_EQ(readSection(defaults, "sidebar: {}\n"), "");
  EXPECT_EQ(defaults.sidebarItems().size(), 3u);
}

TEST(DocConfiguration, ReadsLocales) {
  struct Case {
    std::string yaml;
    std::vector<std::string> locales;
    std::optional<std::string> defaultLocale;
    bool prefix;
  };
  // A repeated locale is dropped and the first mention keeps its place, so [en, de, en] gives en,
  // de. Without a default_locale the first of the list becomes the default, here en; with no
  // locales there is no default either.
  for (const auto& [yaml, locales, defaultLocale, prefix] : std::vector<Case>{
           {"i18n: {locales: [en, de, en]}\n", {"en", "de"}, "en", false},
           {"i18n: {locales: [en, de], default_locale: de, prefix_default_locale: true}\n", {"en", "de"}, "de", true},
           {"i18n: {}\n", {}, std::nullopt, false},
       }) {
    SCOPED_TRACE(yaml);
    Configuration configuration;
    // Set before reading to show that the section replaces the list instead of adding to it: "fr"
    // appears in none of the expected lists, and even the empty i18n section clears it.
    configuration.addLocale("fr");
    ASSERT_EQ(readSection(configuration, yaml), "");
    EXPECT_EQ(configuration.locales(), locales);
    EXPECT_EQ(configuration.defaultLocale(), defaultLocale);
    EXPECT_EQ(configuration.prefixDefaultLocale(), prefix);
  }
}

TEST(DocConfiguration, ReadsExamplesSchemaCopyTemplateAndHtmlSettings) {
  struct Flags {
    std::string yaml;
    bool curl, fetch;
  };
  // A boolean switches both languages at once, while a list enables just the ones it names, so an
  // empty list has the same effect as false.
  for (const auto& [yaml, curl, fetch] : std::vector<Flags>{
           {"request_code_examples: false\n", false, false},
           {"request_code_examples: [vanilla_js]\n", false, true},
           {"request_code_examples: []\n", false, false},
           {"request_code_examples: true\n", true, true},
       }) {
    SCOPED_TRACE(yaml);
    Configuration configuration;
    ASSERT_EQ(readSection(configuration, yaml), "");
    EXPECT_EQ(configuration.generateRequestCode(RequestBodyExampleVariant::Curl), curl);
    EXPECT_EQ(configuration.generateRequestCode(RequestBodyExampleVariant::VanillaJs), fetch);
  }

  Configuration configuration;
  // These two values are there to be overwritten: the section below gives no title prefix, and its
  // html_meta names an author but no keywords, so both must end up unset rather than keep the old
  // text.
  configuration.setHtmlTitlePrefix("Old");
  configuration.setHtmlMetaKeywords("old");
  ASSERT_EQ(readSection(configuration, R"(openapi_schema: spec/api.yaml
template: {package: '@acme/doc-template', version: ^2.0.0}
html_meta: {author: Ann}
operations: group
resources: separate
changelog: true
use_response_examples: false
)"),
            "");
  EXPECT_EQ(configuration.copyOpenAPISchema(), Configuration::SchemaCopy("spec/api.yaml"));
  EXPECT_EQ(configuration.templatePackageName(), "@acme/doc-template");
  EXPECT_EQ(configuration.templatePackageDir(), "@acme/doc-template");
  EXPECT_EQ(configuration.templatePackageSpec(), "^2.0.0");
  EXPECT_EQ(configuration.htmlTitlePrefix(), std::nullopt);
  EXPECT_EQ(configuration.htmlMetaAuthor(), "Ann");
  EXPECT_EQ(configuration.htmlMetaKeywords(), std::nullopt);
  EXPECT_EQ(configuration.operationGranularity(), OperationGranularity::Group);
  EXPECT_EQ(configuration.resourceGranularity(), ResourceGranularity::Separate);
  EXPECT_TRUE(configuration.generateChangelogPage());
  EXPECT_FALSE(configuration.useResponseExamples());
  // The section does not mention this flag, so it keeps its default of true, and turning off the
  // response examples beside it must not affect it.
  EXPECT_TRUE(configuration.useRequestBodyExamples());
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
