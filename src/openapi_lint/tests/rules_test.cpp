/*
 * Runs lint rules on small OpenAPI documents and compares what they report with expected text,
 * then checks the helper functions the rules rely on with tables of inputs and results. The
 * findings overload for a path reads the document and its options and passes them to the overload
 * for a read result, which configures a linter with one rule and writes its sorted issues as lines
 * of text. Tests that need a rule by its id call registerStandardStuff first, since they may also
 * be run singly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// A file that cannot be opened reads as empty text, so a fixture with no ".expected" file passes
// only if the rule finds nothing.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The findings of the rule alone (at error, with the options' JSON if any) on the read
// document, one "line:column message" line each, in report order, "(fixable)" after the
// message of one that the rule's fix would change.
std::string findings(const std::string& ruleId, openapi::OpenAPIReadResult* read, const std::string& options = "") {
  std::ostringstream out;
  Linter linter(out);
  // The options text is pasted in as JSON: for paths-max-count with "1" the config is {"rules":
  // {"paths-max-count": ["error", 1]}}, and without options the value is the plain string "error".
  const auto config = jv::readString("{\"rules\": {\"" + ruleId + "\": " +
                                         (options.empty() ? "\"error\"" : "[\"error\", " + options + "]") + "}}",
                                     FileFormat::JSON);
  linter.setConfig(config->root());
  linter.process(read);
  Context context;
  context.result = linter.result();
  // The groups hold indexes into context.result.issues rather than issues, so each has to be
  // looked up in this same context.
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  std::string lines;
  for (const auto& [file, group] : issuesByFile) {
    for (std::size_t index : group) {
      const Issue& issue = context.result.issues[index];
      // Only one rule is configured, so an issue under another id means the linter ran something
      // it was not asked to run.
      EXPECT_EQ(issue.ruleId, ruleId);
      // An issue without a position gets "-" in place of "line:column".
      lines += issue.hasPos() ? std::to_string(issue.line) + ":" + std::to_string(issue.column) : "-";
      // Each finding ends with a newline, the last one too, so an ".expected" file with findings
      // must end with one as well.
      lines += " " + issue.message + (issue.autoFixable ? " (fixable)\n" : "\n");
    }
  }
  return lines;
}

// The same for a document file; the rule's options are the JSON of a file beside it
// ending in ".options".
std::string findings(const std::string& ruleId, const fs::path& document) {
  // The extension is replaced, not appended: pets.json looks for pets.options. Documents in one
  // folder that differ only in extension therefore share their options and their expected
  // findings.
  fs::path optionsFile = document;
  optionsFile.replace_extension(".options");
  const auto read = openapi::checkedReadFromFile(document);
  // An empty options file has the same effect as none, because empty options select the plain
  // "error" form.
  return findings(ruleId, read.get(), fs::exists(optionsFile) ? readText(optionsFile) : "");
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
    // Whatever regular file is left after this line is linted as a document, so notes or other
    // stray files cannot be kept among the fixtures.
    if (!entry.is_regular_file() || kind == ".expected" || kind == ".options") continue;
    SCOPED_TRACE(document.string());
    fs::path expected = document;
    expected.replace_extension(".expected");
    // The rule id is the document's folder relative to the rules folder, so
    // rules/json-api/content-type/a.yaml tests "json-api/content-type". generic_string keeps the
    // slash in the id on platforms whose own separator differs.
    EXPECT_EQ(findings(document.parent_path().lexically_relative(rules).generic_string(), document), readText(expected));
    ++fixtures;
  }
  // Without this check an empty rules folder would let the test pass with nothing compared.
  EXPECT_GT(fixtures, 0u);
}

// Their findings would otherwise count as fixable though no fix changes anything.
TEST(LintRules, WithoutAFixDoNotClaimOne) {
  registerStandardStuff();
  for (const char* id : {"spell-check", "path-parameters-on-items"}) {
    EXPECT_FALSE(createRule(id, Severity::error)->autoFixable()) << id;
  }
}

// An identifier must match exactly: "mit" and "MIT " are refused, and "GPL-2.0+" passes while
// "MIT+" does not. A URL does not excuse a bad identifier, but an empty identifier beside a URL
// counts as absent.
TEST(LicenseDefined, TakesAnSpdxIdentifierOrAUrl) {
  registerStandardStuff();
  struct Case {
    std::string licenseMembers, expected;
  };
  // Position 4:12 is the opening brace of the license object: "license" is on the document's
  // fourth line, after two spaces, and its value starts at column 12. The finding points at the
  // object, not at the identifier in it.
  const std::string notSpdx = "4:12 License identifier is not a valid SPDX identifier\n";
  for (const auto& [licenseMembers, expected] : std::initializer_list<Case>{
           {"identifier: MIT", ""},
           {"identifier: mit", notSpdx},
           {"identifier: GPL-2.0", ""},  // deprecated
           {"identifier: GPL-2.0+", ""},
           {"identifier: GPL-3.0-or-later", ""},
           {"identifier: Classpath-exception-2.0", ""},
           {"identifier: Nokia-Qt-exception-1.1", ""},  // a deprecated exception
           {"identifier: 'MIT '", notSpdx},
           {"identifier: MIT+", notSpdx},
           {"url: https://example.com/licence", ""},
           {"{url: https://example.com/licence, identifier: Foo-1.0}", notSpdx},
           {"{url: https://example.com/licence, identifier: ''}", ""},
           {"{url: '', identifier: ''}", "4:12 Both the license URL and identifier are missing or empty\n"},
       }) {
    SCOPED_TRACE(licenseMembers);
    // Bare members are wrapped in braces so that substr(1) below can treat both forms alike. It
    // drops the opening brace, and the closing one ends the license mapping: "{identifier: MIT}"
    // becomes "{name: Pets licence, identifier: MIT}".
    const std::string members = licenseMembers.starts_with("{") ? licenseMembers : "{" + licenseMembers + "}";
    // Read without the reader's own checks, which refuse an identifier beside a URL.
    const auto read = openapi::readFromString(
        "openapi: 3.1.0\ninfo:\n  title: Pets\n  license: {name: Pets licence, " + members.substr(1) +
            "\n  version: 1.0.0\npaths: {}\n",
        FileFormat::YAML);
    EXPECT_EQ(findings("license-defined", read.get()), expected);
  }
}

// The rules that judge the document's paths, tags or servers as a whole hear only the root's
// disable list: the rule's id on every path, tag and server, and on the "paths" object, leaves
// them on, but for paths-max-count, which the "paths" object's list switches off too.
TEST(DocumentWideRules, AreSwitchedOffOnlyByTheRootList) {
  registerStandardStuff();
  struct Case {
    std::string ruleId, options, expected;
  };
  for (const auto& [ruleId, options, expected] : std::initializer_list<Case>{
           {"paths-sorted", "", "12:7 Paths are not sorted: /a (fixable)\n"},
           {"paths-unique", "", "13:8 Duplicate path found\n"},
           {"paths-max-depth", "", "11:15 Path URL is too much nested (/b/c/d/e/f)\n"},
           {"paths-max-count", "1", "10:3 Too many paths found (3), maximum number is 1\n"},
           {"tags-sorted", "", "7:5 Tags are not sorted: a (fixable)\n"},
           {"tags-unique", "", "8:5 Tag name is not unique (a)\n"},
           {"tag-description-defined", "",
            "6:5 Tag 'b' has no meaningful description defined\n7:5 Tag 'a' has no meaningful description defined\n"
            "8:5 Tag 'a' has no meaningful description defined\n"},
           {"server-urls", "", "4:5 Server URL is not lower case or uses http protocol\n"},
       }) {
    SCOPED_TRACE(ruleId);
    // Having no braces of its own, this text works both as a member inside a flow mapping and as a
    // line of block YAML.
    const std::string list = "x-lint-disable: [" + ruleId + "]";
    const auto lint = [&](const std::string& onPaths, const std::string& onRoot) {
      const auto read = openapi::readFromString(
          "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\nservers:\n  - {url: 'http://api.example.com', " +
              list + "}\ntags:\n  - {name: b, " + list + "}\n  - {name: a, " + list + "}\n  - {name: a, " + list +
              "}\npaths:\n  " + onPaths + "\n  /b/c/d/e/f: {" + list + "}\n  /a: {" + list + "}\n  /a/: {" + list +
              "}\n" + onRoot,
          FileFormat::YAML);
      return findings(ruleId, read.get(), options);
    };
    EXPECT_EQ(lint("x-other: 1", ""), expected);
    EXPECT_EQ(lint(list, ""), ruleId == "paths-max-count" ? "" : expected);
    EXPECT_EQ(lint(list, list + "\n"), "");
  }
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

// The comparison form empties the braces and keeps letter case; the fix form keeps parameter names
// and lowers the text outside them. Both add a leading slash, merge repeated ones and drop a
// trailing one, so "//Pets//{a}/{B}/" gives "/Pets/{}/{}" and "/pets/{a}/{B}". Slashes inside
// braces are not merged, and a brace that is never closed is plain text. The root "/" compares as
// empty but stays "/" in the fix form.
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

// The first closing brace ends a name, so "/a{b{c}d}" yields "b{c" and the rest is ignored. Empty
// braces give an empty name, and an unclosed brace gives none.
TEST(PathParameterNames, TakeTheTextBetweenEachBraceAndTheNextClosingOne) {
  struct Case {
    std::string path;
    std::set<std::string> names;
  };
  for (const auto& [path, names] : std::initializer_list<Case>{
           {"/pets/{petId}/toys/{toyId}", {"petId", "toyId"}},
           {"/a/{id}/b/{id}", {"id"}},
           {"/pets/{}", {""}},
           {"/a{b{c}d}", {"b{c"}},
           {"/open{ended", {}},
           {"/{a}/{b", {"a"}},
           {"/x}{y}", {"y"}},
           {"/no/parameters", {}},
       }) {
    SCOPED_TRACE(path);
    std::set<std::string> got;
    pathParameterNames(path, got);
    EXPECT_EQ(got, names);
  }
  // Names are added to what the set already holds. The 100000 segments cycle through 0, 1 and 2,
  // so only three names join "kept", and the long unclosed tail adds nothing.
  std::set<std::string> accumulated{"kept"};
  std::string longPath;
  for (int segment = 0; segment < 100000; ++segment) longPath += "/{" + std::to_string(segment % 3) + "}";
  pathParameterNames(longPath + "/{unclosed" + std::string(100000, 'x'), accumulated);
  EXPECT_EQ(accumulated, (std::set<std::string>{"0", "1", "2", "kept"}));
}

TEST(NamingConventionWords, NameSixConventionsExactly) {
  for (const auto& [word, convention] : std::initializer_list<std::pair<const char*, NamingConvention>>{
           {"camel", NamingConvention::CamelCase},
           {"const", NamingConvention::ConstCase},
           {"kebab", NamingConvention::KebabCase},
           {"pascal", NamingConvention::PascalCase},
           {"header", NamingConvention::HeaderCase},
           {"snake", NamingConvention::SnakeCase},
       }) {
    EXPECT_EQ(namingConventionFromString(word, "r"), convention) << word;
  }
  for (const char* word : {"Snake", "camelCase", "snake ", ""}) {
    try {
      // A call that returns instead of throwing goes on to the next line and fails the test.
      namingConventionFromString(word, "parameter-naming");
      ADD_FAILURE() << word;
    } catch (const RuleConfigurationError& error) {
      // The right side is a std::string, so the characters are compared and not the pointers.
      EXPECT_EQ(error.what(), "Unknown naming convention: " + std::string(word));
      EXPECT_EQ(error.ruleId, "parameter-naming");
    }
  }
}

// The groups have 8, 4, 4, 4 and 12 digits, which with four hyphens makes 36 characters. The
// version digit opens the third group at index 14, and the variant digit opens the fourth at index
// 19. A random variant digit would be right one time in four, so one draw would prove little.
TEST(UuidV4, HasTheVersionAndVariantDigits) {
  const std::string first = generateUuidV4();
  EXPECT_NE(generateUuidV4(), first);
  for (int draw = 0; draw < 50; ++draw) {
    const std::string uuid = generateUuidV4();
    // This must be an ASSERT, because the lines below index the string and a shorter one would be
    // read past its end.
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string_view("89ab").find(uuid[19]), std::string_view::npos) << uuid;
    for (std::size_t index : {8, 13, 18, 23}) EXPECT_EQ(uuid[index], '-');
    EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uuid;
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
