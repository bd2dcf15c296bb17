#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/formatters/sort_issues.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The findings of the rule alone on the document, one "line:column message" line each, in
// report order. The rule's options, if any, are the JSON of a file beside the document
// ending in ".options".
std::string findings(const std::string& ruleId, const fs::path& document) {
  std::ostringstream out;
  Linter linter(out);
  fs::path optionsFile = document;
  optionsFile.replace_extension(".options");
  const std::string options = fs::exists(optionsFile) ? readText(optionsFile) : "";
  const auto config = jv::readString("{\"rules\": {\"" + ruleId + "\": " +
                                         (options.empty() ? "\"error\"" : "[\"error\", " + options + "]") + "}}",
                                     FileFormat::JSON);
  linter.setConfig(config->root());
  const auto read = openapi::checkedReadFromFile(document);
  linter.process(read.get(), document.string());
  Context context;
  context.result = linter.lastResult();
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  std::string lines;
  for (const auto& [file, group] : issuesByFile) {
    for (std::size_t index : group) {
      const Issue& issue = context.result.issues[index];
      EXPECT_EQ(issue.ruleId, ruleId);
      lines += issue.hasPos() ? std::to_string(issue.line) + ":" + std::to_string(issue.column) : "-";
      lines += " " + issue.message + "\n";
    }
  }
  return lines;
}

// The folders under tests/rules are named after rules ("json-api/content-type" is a folder
// in a folder); each document in one comes with the findings it must give, in a file of
// the same name ending in ".expected".
TEST(LintRules, GiveTheExpectedFindingsOnEveryFixture) {
  registerStandardStuff();
  const fs::path rules = fs::path(ZARVANE_TEST_DATA) / "rules";
  std::size_t fixtures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(rules)) {
    const fs::path& document = entry.path();
    const fs::path kind = document.extension();
    if (!entry.is_regular_file() || kind == ".expected" || kind == ".options") continue;
    SCOPED_TRACE(document.string());
    fs::path expected = document;
    expected.replace_extension(".expected");
    EXPECT_EQ(findings(document.parent_path().lexically_relative(rules).generic_string(), document), readText(expected));
    ++fixtures;
  }
  EXPECT_GT(fixtures, 0u);
}

TEST(DescriptionCheck, WantsLengthTextAndNoPlaceholder) {
  struct Case {
    std::optional<std::string> text;
    number::Number minLength;
    bool valid;
  };
  for (const auto& [text, minLength, valid] : std::initializer_list<Case>{
           {std::nullopt, 0, false},
           {"", 0, false},
           {"   ", 0, false},
           {"\xc2\xa0\xe3\x80\x80\n", 0, false},  // no-break and ideographic spaces
           {"tOdO", 0, false},
           {"fixme", 0, false},
           {"TBD", 0, false},
           {"TODO later", 0, true},
           {" TODO", 0, true},
           {"pets and t", 10, true},
           {"pets and t", 11, false},
           {"\xc3\xa9\xc3\xa9\xc3\xa9", 6, true},  // lengths count bytes
           {"\xc3\xa9\xc3\xa9\xc3\xa9", 6.5, false},
           {"\xff", 0, true},
       }) {
    SCOPED_TRACE(text.value_or("(none)"));
    EXPECT_EQ(isValidDescription(text, minLength), valid);
  }
}

TEST(PathSpellings, NormalizeForComparisonAndForTheFix) {
  struct Case {
    std::string path, normalized, wellFormed;
  };
  for (const auto& [path, normalized, wellFormed] : std::initializer_list<Case>{
           {"/pets/{petId}", "/pets/{}", "/pets/{petId}"},
           {"pets/", "/pets", "/pets"},
           {"//Pets//{a}/{B}/", "/Pets/{}/{}", "/pets/{a}/{B}"},
           {"/", "", "/"},
           {"", "", ""},
           {"/a{b//c}/D", "/a{}/D", "/a{b//c}/d"},
           {"/{open/Close", "/{open/Close", "/{open/close"},
       }) {
    SCOPED_TRACE(path);
    EXPECT_EQ(normalizeUrl(path), normalized);
    EXPECT_EQ(wellFormedPath(path), wellFormed);
  }
}

TEST(NamingConventionWords, TakeOnlyTheSixWordsExactly) {
  struct Case {
    std::string text;
    std::optional<NamingConvention> convention;
  };
  for (const auto& [text, convention] : std::initializer_list<Case>{
           {"camel", NamingConvention::CamelCase},
           {"const", NamingConvention::ConstCase},
           {"kebab", NamingConvention::KebabCase},
           {"pascal", NamingConvention::PascalCase},
           {"header", NamingConvention::HeaderCase},
           {"snake", NamingConvention::SnakeCase},
           {"Snake", std::nullopt},
           {"camelCase", std::nullopt},
           {"snake ", std::nullopt},
           {"", std::nullopt},
       }) {
    SCOPED_TRACE(text);
    if (convention) {
      EXPECT_EQ(namingConventionFromString(text, "some-rule"), *convention);
      continue;
    }
    try {
      namingConventionFromString(text, "some-rule");
      ADD_FAILURE() << "no error";
    } catch (const RuleConfigurationError& error) {
      EXPECT_EQ(std::string(error.what()), "Unknown naming convention: " + text);
      EXPECT_EQ(error.ruleId, "some-rule");
    }
  }
}

TEST(UuidV4, HasTheVersionAndVariantDigits) {
  const std::string first = generateUuidV4();
  EXPECT_NE(generateUuidV4(), first);
  for (int draw = 0; draw < 50; ++draw) {
    const std::string uuid = generateUuidV4();
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string_view("89ab").find(uuid[19]), std::string_view::npos) << uuid;
    for (std::size_t index : {8, 13, 18, 23}) EXPECT_EQ(uuid[index], '-');
    EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uuid;
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
