/*
 * Runs the command-line program on good and faulty configuration files and checks its exit status,
 * both output streams and the files it leaves behind. The tests write their files into the
 * fixture's work folder and run commands on them there. Faulty files are rows of a table, each
 * with the message expected for it: line, column and, for most, the path of the value within the
 * file. A refused configuration ends lint and diff with status 2, and format and generate with 1,
 * before any document is read or written. The sample documents below are shared by several tests.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using ConfigFileRun = ZarvaneRun;

namespace {

// The message is the whole of standard error but for the newline at its end, which the tests add.
struct ConfigCase {
  const char* fileName;
  const char* text;
  const char* message;
};

}  // namespace

// The place given is that of the value, not of its key: in "version: 1.0" the value starts at
// column 10. Unquoted, 1.0 is a number and refused by type; quoted, it is compared as text, so
// '1.00' is another version than '1.0'. An empty file has no value to point at, and its message
// gives no line. The last row holds valid JSON, yet the name's extension alone decides the format,
// and .txt is none.
TEST_F(ConfigFileRun, BadConfigurationFilesEndTheRunWithTheirMessage) {
  for (const auto& [fileName, text, message] : std::initializer_list<ConfigCase>{
           {"config.yaml", "version: 1.0\n",
            "Invalid configuration file config.yaml at line 1, column 10: A string value is expected for 'version'."},
           {"config.yml", "", "Invalid configuration file config.yml: Missing configuration version."},
           {"config.json", "{\"version\": 1.0}",
            "Invalid configuration file config.json at line 1, column 13: A string value is expected for 'version'."},
           {"config.json", "{\"commands\": {}}",
            "Invalid configuration file config.json at line 1, column 1: Missing configuration version."},
           {"config.json", "[\"1.0\"]",
            "Invalid configuration file config.json at line 1, column 1: Missing configuration version."},
           {"config.yaml", "version: '1.00'\n",
            "Invalid configuration file config.yaml at line 1, column 10: Unsupported configuration version: '1.00'."},
           {"config.json", "{\"version\": \"2.0\"}",
            "Invalid configuration file config.json at line 1, column 13: Unsupported configuration version: '2.0'."},
           {"config.yaml", "version: '1.0'\ncommands:\n  lint:\n    - rule\n",
            "Invalid configuration file config.yaml at line 4, column 5 (/commands/lint): An object is expected for "
            "'lint'"},
           {"config.json", "{\"version\": \"1.0\", \"openapi\": {\"custom_formats\": {}}}",
            "Invalid configuration file config.json at line 1, column 50 (/openapi/custom_formats): "
            "An array value is expected for 'custom_formats'."},
           // A built-in format declared again with its own type is taken; with another it conflicts.
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {name: date-time, type: integer}\n",
            "Invalid configuration file config.yaml at line 4, column 14 (/openapi/custom_formats/0/name): "
            "Schema format already exists: date-time"},
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {type: string}\n",
            "Invalid configuration file config.yaml at line 4, column 7 (/openapi/custom_formats/0): "
            "Required property 'name' is missing."},
           {"config.txt", "{\"version\": \"1.0\"}", "Unsupported file format: config.txt"}}) {
    SCOPED_TRACE(text);
    writeFile(fileName, text);
    // No api.yaml is written, so a run that got past the configuration would complain of that file
    // instead. The exact message thus also shows that the document was not opened.
    const RunResult result = run({"lint", "--config", fileName, "api.yaml"});
    EXPECT_EQ(result.err, std::string(message) + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 2);
    // The rows use different file names, so each is removed before the next one starts.
    std::filesystem::remove(workDir / fileName);
  }
}

// Two ways to fail before there is anything to check: missing.json is not written at all, and
// broken.json has a comma before its closing brace.
TEST_F(ConfigFileRun, ReaderErrorsNameTheFile) {
  writeFile("broken.json", "{\"version\": \"1.0\",}");
  for (const char* fileName : {"missing.json", "broken.json"}) {
    SCOPED_TRACE(fileName);
    // diff could not run: the reason on standard error, status 2.
    const RunResult result = run({"diff", "--config", fileName, "a.yaml", "b.yaml"});
    EXPECT_THAT(result.err, ::testing::HasSubstr(fileName));
    // The first newline is also the last character. For empty text both sides would be npos, as 0
    // - 1 wraps to it, so it is the check for the file name that rules out silence.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    EXPECT_EQ(result.status, 2);
  }
}

// An empty set of rules is a valid setting, and the option itself may be left out.
TEST_F(ConfigFileRun, AGoodOrAbsentConfigurationLetsTheCommandGoOn) {
  writeFile("config.json", R"({"version": "1.0", "commands": {"lint": {"rules": {}}}})");
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"lint", "--config", "config.json", "api.yaml"},
                                                                     {"lint", "api.yaml"}}) {
    // The number of arguments tells the two runs apart: 4 with the option, 2 without.
    SCOPED_TRACE(arguments.size());
    // Past the configuration, the command goes on to read its document.
    EXPECT_EQ(run(arguments).err, "Cannot open file: api.yaml\n");
  }
}

namespace {

// Laid out just as the format command writes it under the README's configuration, since a test
// expects the file unchanged after a successful run. It must stay so when edited.
const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info:\n"
    "  title: Pets\n"
    "  version: 1.0.0\n"
    "paths: {}\n";

// The configuration example of the README, as it stands there.
std::string readmeConfiguration() {
  std::ifstream in(std::filesystem::path(ZARVANE_SOURCE_DIR) / "README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t section = readme.find("## The configuration file");
  // Takes the first YAML block after the heading. The 8 added below is the length of this opening
  // fence, its newline included, so the text starts on the line after it.
  const std::size_t start = readme.find("```yaml\n", section);
  const std::size_t end = readme.find("```", start + 8);
  // An unreadable file, a missing heading or a missing fence all end here, and the empty result
  // fails the caller's assertion. The searches above may run on a failed one: from npos, find
  // gives npos again, and npos + 8 wraps to 7, a valid place to search from.
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos) return "";
  return readme.substr(start + 8, end - start - 8);
}

}  // namespace

TEST_F(ConfigFileRun, TheReadmeExampleConfiguresFormat) {
  const std::string configuration = readmeConfiguration();
  // Stops the test when the README has lost the example or its format section; the run would
  // otherwise be made with a configuration that shows nothing.
  ASSERT_THAT(configuration, ::testing::HasSubstr("format:"));
  writeFile("zarvane.yaml", configuration);
  writeFile("pets.yaml", petsYaml);
  const RunResult result = run({"format", "--config", "zarvane.yaml", "pets.yaml"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
}

// A mistake in the "format" section is reported at its place in the configuration file,
// and the document is left as it was.
TEST_F(ConfigFileRun, FormatSectionErrorsNameTheFileAndPlace) {
  // Rows that lack the required openapi settings but hold another mistake expect that other one,
  // so the missing key is not reported first. An indent must be a number without a fraction, which
  // refuses both 2.5 and the quoted "4", and words keep their case, so JSON is not json. For an
  // unknown key the column is that of its value: in "    openapi: {indnet: 4}" the 4 stands at
  // column 23.
  for (const auto& [fileName, text, message] : std::initializer_list<ConfigCase>{
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format: {}\n",
            "Invalid configuration file zarvane.yaml at line 3, column 11 (/commands/format): "
            "Required property 'openapi' is missing."},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi:\n      indent: 2.5\n",
            "Invalid configuration file zarvane.yaml at line 5, column 15 (/commands/format/openapi/indent): "
            "An integer value is expected for 'indent'."},
           // A width no double holds is out of range like any other.
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    arazzo:\n      indent: 1e400\n",
            "Invalid configuration file zarvane.yaml at line 5, column 15 (/commands/format/arazzo/indent): "
            "Invalid indent size; the values are 0 to 10"},
           {"zarvane.json", R"({"version": "1.0", "commands": {"format": {"openapi": {"indent": "4"}}}})",
            "Invalid configuration file zarvane.json at line 1, column 66 (/commands/format/openapi/indent): "
            "An integer value is expected for 'indent'."},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {format: JSON}\n",
            "Invalid configuration file zarvane.yaml at line 4, column 23 (/commands/format/openapi/format): "
            "Unknown file format: JSON; the values are json and yaml"},
           {"zarvane.yaml",
            "version: '1.0'\ncommands:\n  format:\n    openapi:\n      property_order: {infos: sorted}\n",
            "Invalid configuration file zarvane.yaml at line 5, column 31 "
            "(/commands/format/openapi/property_order/infos): Unknown configuration key: infos"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    extends: recommended\n",
            "Invalid configuration file zarvane.yaml at line 4, column 14 (/commands/format/extends): "
            "An array value is expected for 'extends'."},
           // Every key is checked, as in every other section: one misspelt would leave what it
           // meant to set at its default.
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {indnet: 4}\n",
            "Invalid configuration file zarvane.yaml at line 4, column 23 (/commands/format/openapi/indnet): "
            "Unknown key 'indnet' in the openapi settings of the format section; the keys are format, indent, "
            "property_order"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    extends: [bogus]\n",
            "Invalid configuration file zarvane.yaml at line 4, column 15 (/commands/format/extends/0): "
            "Unknown extends value: bogus; the values are recommended and original"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    arazzo: {zz: 1}\n",
            "Invalid configuration file zarvane.yaml at line 4, column 18 (/commands/format/arazzo/zz): "
            "Unknown key 'zz' in the arazzo settings of the format section; the keys are format, indent, "
            "property_order"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {}\n    asyncapi: {zz: 1}\n",
            "Invalid configuration file zarvane.yaml at line 5, column 20 (/commands/format/asyncapi/zz): "
            "Unknown key 'zz' in the asyncapi settings of the format section; the keys are format, indent, "
            "property_order"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {}\n    indent: 4\n",
            "Invalid configuration file zarvane.yaml at line 5, column 13 (/commands/format/indent): "
            "Unknown key 'indent' in the format section; the keys are extends, openapi, arazzo, asyncapi"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {}\n    asyncapi: [indent]\n",
            "Invalid configuration file zarvane.yaml at line 5, column 15 (/commands/format/asyncapi): "
            "An object value is expected for 'asyncapi'."},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {property_order: 3}\n",
            "Invalid configuration file zarvane.yaml at line 4, column 31 (/commands/format/openapi/property_order): "
            "An object value is expected for 'property_order'."}}) {
    SCOPED_TRACE(text);
    writeFile(fileName, text);
    // Written anew for each row, so that a row that did change the document cannot spoil the next.
    writeFile("pets.yaml", petsYaml);
    const RunResult result = run({"format", "--config", fileName, "pets.yaml"});
    EXPECT_EQ(result.err, std::string(message) + "\n");
    // Status 1, where lint and diff give 2 for a refused configuration.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("pets.yaml"), petsYaml);
  }
}

namespace {

// A document and the same with its only operation removed: a breaking change, which diff
// reports with exit status 1 under its recommended rules.
const std::string withOperation =
    "openapi: 3.1.0\n"
    "info: {title: Pets, summary: Pets, description: Pets for sale., version: 1.0.0}\n"
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      responses:\n"
    "        '200': {description: ok}\n";
// The info line must stay the same as above, or diff would have a second change to report.
const std::string withoutOperation =
    "openapi: 3.1.0\n"
    "info: {title: Pets, summary: Pets, description: Pets for sale., version: 1.0.0}\n"
    "paths: {}\n";

// One bit for each command, so that Both, 3, is Lint and Diff together and a test with & picks the
// runs of a row.
enum Commands { Lint = 1, Diff = 2, Both = 3 };

// The message may stop early, since only the start of the output is compared: some rows end at
// "the keys are " and leave the list of keys open.
struct MistakeCase {
  std::string text;
  std::string message;  // after "Invalid configuration file c.yaml at line "
  Commands commands;
};

}  // namespace

// Every mistake stops lint and diff before any document is read, at its place in the file;
// none lets the run go on with rules it did not mean, least of all a diff that passes.
TEST_F(ConfigFileRun, EveryMistakeIsRefusedAtItsPlace) {
  writeFile("old.yaml", withOperation);
  writeFile("new.yaml", withoutOperation);
  const std::string v = "version: '1.0'\n";
  const std::string lint = v + "commands:\n  lint:\n    rules:\n";
  const std::string formats = v + "openapi:\n  custom_formats:\n";
  // The options of a rule are checked even when it is turned off, as [off, banana] and [off,
  // bogus] show. A mistake inside an array is placed at its element, with the index in the path:
  // banana is element 1, at column 26. A setting with too many elements is placed at the array
  // itself. The top level and the openapi section are tried with both commands, the rest with the
  // one whose section it is.
  for (const auto& [text, message, commands] : std::vector<MistakeCase>{
           {v + "openap: {}\n",
            "2, column 9 (/openap): Unknown key 'openap' in the configuration file; the keys are version, openapi, "
            "commands",
            Both},
           {v + "comands:\n  lint: {}\n",
            "3, column 3 (/comands): Unknown key 'comands' in the configuration file; the keys are version, "
            "openapi, commands",
            Both},
           {v + "commands:\n  lnt: {extends: [all]}\n",
            "3, column 8 (/commands/lnt): Unknown key 'lnt' in the commands section; the keys are lint, diff, "
            "format, generate",
            Both},
           {v + "commands: []\n", "2, column 11 (/commands): An object value is expected for 'commands'.", Both},
           {v + "openapi: [custom_formats]\n", "2, column 10 (/openapi): An object value is expected for 'openapi'.",
            Both},
           {v + "openapi:\n  custom_format: []\n",
            "3, column 18 (/openapi/custom_format): Unknown key 'custom_format' in the openapi section; the keys are "
            "custom_formats",
            Both},
           {formats + "    - {name: money, type: number, pattern: '^[0-9]+$'}\n",
            "4, column 44 (/openapi/custom_formats/0/pattern): Unknown key 'pattern' in a custom format; the keys "
            "are name and type",
            Both},
           {formats + "    - timestamp\n",
            "4, column 7 (/openapi/custom_formats/0): An object with 'name' and 'type' is expected for each custom "
            "format.",
            Both},
           {formats + "    - {name: money, type: [number, text]}\n",
            "4, column 36 (/openapi/custom_formats/0/type/1): Invalid schema type: text; the values are null, boolean, "
            "object, array, number, string, integer",
            Both},
           {formats + "    - {name: money, type: []}\n",
            "4, column 27 (/openapi/custom_formats/0/type): A type word or a non-empty list of them is expected for "
            "'type'.",
            Both},
           {lint + "      schema-property-naming: [warning, snake, extra]\n",
            "5, column 31 (/commands/lint/rules/schema-property-naming): Rule schema-property-naming: a setting is a "
            "severity word, or an array of the word and the options",
            Lint},
           {lint + "      tags-sorted: [off, banana]\n",
            "5, column 26 (/commands/lint/rules/tags-sorted/1): Rule tags-sorted: The rule takes no options", Lint},
           {lint + "      paths-sorted: [error, {a: 1}]\n",
            "5, column 29 (/commands/lint/rules/paths-sorted/1): Rule paths-sorted: The rule takes no options", Lint},
           {lint + "      paths-max-count: [warning, 8.5]\n",
            "5, column 34 (/commands/lint/rules/paths-max-count/1): Rule paths-max-count: Max path count must be a "
            "whole number",
            Lint},
           {lint + "      parameter-naming: [off, bogus]\n",
            "5, column 31 (/commands/lint/rules/parameter-naming/1): Rule parameter-naming: Unknown naming "
            "convention: bogus",
            Lint},
           {v + "commands:\n  diff: {extnds: [recommended]}\n",
            "3, column 18 (/commands/diff/extnds): Unknown key 'extnds' in the diff section; the keys are extends and "
            "rules",
            Diff},
           {v + "commands:\n  diff:\n    rules: {infos: {title: none}}\n",
            "4, column 20 (/commands/diff/rules/infos): Unknown key 'infos' in the diff rules; the keys are defaults, "
            "sides, ",
            Diff},
           {v + "commands:\n  diff:\n    rules: {info: {titel: none}}\n",
            "4, column 27 (/commands/diff/rules/info/titel): Unknown key 'titel' in the info rules; the keys are ",
            Diff},
           {v + "commands:\n  diff:\n    rules: {defaults: {extension: none}}\n",
            "4, column 35 (/commands/diff/rules/defaults/extension): Unknown key 'extension' in the defaults of the "
            "diff rules; the keys are extensions",
            Diff},
           {v + "commands:\n  diff:\n    rules: {sides: {requests: {}}}\n",
            "4, column 31 (/commands/diff/rules/sides/requests): Unknown key 'requests' in the sides of the diff "
            "rules; the keys are request and response",
            Diff},
           {v + "commands:\n  diff:\n    rules: {sides: {request: {info: {extensions: none}}}}\n",
            "4, column 50 (/commands/diff/rules/sides/request/info/extensions): Unknown key 'extensions' in the info "
            "rules; the keys are ",
            Diff},
       }) {
    writeFile("c.yaml", text);
    for (const Commands command : {Lint, Diff}) {
      if ((commands & command) == 0) continue;
      SCOPED_TRACE(text + (command == Lint ? "(lint)" : "(diff)"));
      // diff takes two documents and lint one; the pair differs by a breaking change, which a diff
      // that went on would find.
      const RunResult result = run(command == Lint ? std::vector<std::string>{"lint", "--config", "c.yaml", "old.yaml"}
                                                   : std::vector<std::string>{"diff", "--config", "c.yaml", "old.yaml",
                                                                              "new.yaml"});
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_THAT(result.err, ::testing::StartsWith("Invalid configuration file c.yaml at line " + message));
      // The check of the start, just above, has already ruled out empty output, which this
      // comparison would let pass.
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    }
  }
  // Without a mistake the same pair is a breaking change.
  writeFile("c.yaml", v + "commands:\n  diff: {extends: [recommended]}\n");
  // Status 1 is a finding and 2 a run that could not be made. This shows that the status 2 above
  // came from the configuration and not from the documents.
  EXPECT_EQ(run({"diff", "--config", "c.yaml", "old.yaml", "new.yaml"}).status, 1);
}

// The generate section names the targets that read one; a misspelt one, or a misspelt key
// of a target's section, stops the run before anything is generated.
TEST_F(ConfigFileRun, GenerateSectionsKnowTheirKeys) {
  writeFile("pets.yaml", withOperation);
  const std::string generate = "version: '1.0'\ncommands:\n  generate:\n";
  for (const auto& [section, message] : std::vector<std::pair<std::string, std::string>>{
           {"    server_expres: {}\n",
            "4, column 20 (/commands/generate/server_expres): Unknown key 'server_expres' in the generate section; "
            "the keys are data, doc_html, server_express, server_spring"},
           {"    server_express: {openapi_shema: true}\n",
            "4, column 37 (/commands/generate/server_express/openapi_shema): Unknown key 'openapi_shema' in the "
            "server_express section; the keys are package_files, app_object, server_object, openapi_schema"},
       }) {
    SCOPED_TRACE(section);
    writeFile("c.yaml", generate + section);
    const RunResult result = run({"generate", "server", "express", "pets.yaml", "-o", "out", "-c", "c.yaml"});
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.err, "Invalid configuration file c.yaml at line " + message + "\n");
    // The output folder must not even be created, so the check comes before the first write.
    EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
  }
}

// A disable list of the document that is no list, or names no rule, would silence nothing
// without a word: the document is not linted.
TEST_F(ConfigFileRun, DisableListsNameKnownRules) {
  // Three ways to be wrong, each with its own place: a word that is no list is reported where it
  // starts, column 19, and a bad element one column further, after the bracket.
  for (const auto& [list, message] : std::vector<std::pair<std::string, std::string>>{
           {"info-defined", "at line 3, column 19: a list of rule ids is expected"},
           {"[info-defind]", "at line 3, column 20: Unknown rule 'info-defind'"},
           {"[3]", "at line 3, column 20: a rule id is expected"}}) {
    SCOPED_TRACE(list);
    writeFile("pets.yaml", "openapi: 3.1.0\ninfo:\n  x-lint-disable: " + list + "\n  title: Pets\n  version: 1.0.0\n"
                           "paths: {}\n");
    const RunResult result = run({"lint", "pets.yaml"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::StartsWith("Invalid lint disable list in "));
    // Only the two ends of the message are compared, which leaves open how the path before
    // "pets.yaml" is written.
    EXPECT_THAT(result.err, ::testing::EndsWith("pets.yaml " + message + "\n"));
  }
}

// One file serves several commands: each checks every section, its custom formats included,
// and refuses a mistake in another command's section as that command does, before anything
// is read or written.
TEST_F(ConfigFileRun, EveryCommandChecksEverySection) {
  writeFile("pets.yaml", petsYaml);
  const std::string commands = "version: \"1.0\"\ncommands:\n";
  struct Mistake {
    std::string text;
    std::string message;  // after "Invalid configuration file zarvane.yaml at line "
  };
  // The mistakes are spread over the sections of all commands, so that whichever command runs, it
  // meets some in sections it has no use for. Besides misspelt keys there are known keys with bad
  // values, such as "sometimes", a 7 where words are expected, and the package name "com..x",
  // which has an empty part between its dots.
  const std::vector<Mistake> mistakes{
      // The README's example.
      {commands + "  lint:\n    extnds: [strict]\n",
       "4, column 13 (/commands/lint/extnds): Unknown key 'extnds' in the lint section; the keys are extends and "
       "rules"},
      {commands + "  diff: {extends: [recommended], rules: {info: {title: sometimes}}}\n",
       "3, column 56 (/commands/diff/rules/info/title): Invalid option; the values are none, non_functional, "
       "non_breaking, breaking, nested"},
      {commands + "  format:\n    openapi: {indnet: 4}\n",
       "4, column 23 (/commands/format/openapi/indnet): Unknown key 'indnet' in the openapi settings of the format "
       "section; the keys are format, indent, property_order"},
      {commands + "  generate:\n    data: {minimun: 1}\n", "4, column 21 (/commands/generate/data/minimun): Unknown key 'minimun' in the data section; the keys are "
       "minimum, maximum, minLength, maxLength, minItems, maxItems, minProperties, maxProperties, maxValueSize"},
      {commands + "  generate:\n    doc_html:\n      resources: sometimes\n",
       "5, column 18 (/commands/generate/doc_html/resources): Unrecognized resource granularity; the values are merge "
       "and separate"},
      {commands + "  generate:\n    server_express: {openapi_shema: true}\n",
       "4, column 37 (/commands/generate/server_express/openapi_shema): Unknown key 'openapi_shema' in the "
       "server_express section; the keys are package_files, app_object, server_object, openapi_schema"},
      // The README's example of a setting that takes words.
      {commands + "  generate:\n    server_spring: {controller_grouping: 7}\n",
       "4, column 42 (/commands/generate/server_spring/controller_grouping): controller_grouping must be a string or "
       "an array; the values are tag, extension, url"},
      {commands + "  generate:\n    server_spring:\n      package_name: \"com..x\"\n",
       "5, column 21 (/commands/generate/server_spring/package_name): Invalid package name: 'com..x'"},
      // The copy of the document would be written outside the project.
      {commands + "  generate:\n    server_express:\n      openapi_schema: ../../evil.yaml\n",
       "5, column 23 (/commands/generate/server_express/openapi_schema): openapi_schema must be a relative path "
       "inside the output folder: \"../../evil.yaml\""},
      {"version: \"1.0\"\nopenapi:\n  custom_formats: abc\n",
       "3, column 19 (/openapi/custom_formats): An array value is expected for 'custom_formats'."},
      {commands + "  generate:\n    doc_htm: {}\n",
       "4, column 14 (/commands/generate/doc_htm): Unknown key 'doc_htm' in the generate section; the keys are "
       "data, doc_html, server_express, server_spring"},
  };
  struct Command {
    std::vector<std::string> arguments;
    int status;
  };
  // The status belongs to the command and not to the mistake: 2 for lint and diff, 1 for format
  // and each kind of generate. diff is given the same document twice, so there is no change that
  // could explain a failure. A new command should be added here, with at least three arguments,
  // since the trace below reads the second and third.
  const std::vector<Command> runs{
      {{"lint", "--config", "zarvane.yaml", "pets.yaml"}, 2},
      {{"diff", "--config", "zarvane.yaml", "pets.yaml", "pets.yaml"}, 2},
      {{"format", "--config", "zarvane.yaml", "pets.yaml"}, 1},
      {{"generate", "client", "fetch", "pets.yaml", "-o", "out", "-c", "zarvane.yaml"}, 1},
      {{"generate", "server", "nestjs", "pets.yaml", "-o", "out", "-c", "zarvane.yaml"}, 1},
      {{"generate", "server", "express", "pets.yaml", "-o", "out", "-c", "zarvane.yaml"}, 1},
      {{"generate", "server", "spring", "pets.yaml", "-o", "out", "-c", "zarvane.yaml"}, 1},
      {{"generate", "data", "pets.yaml", "-p", "/info", "-o", "out", "-c", "zarvane.yaml"}, 1},
      {{"generate", "doc", "html", "pets.yaml", "-o", "out", "-c", "zarvane.yaml"}, 1},
  };
  for (const auto& [text, message] : mistakes) {
    writeFile("zarvane.yaml", text);
    for (const auto& [arguments, status] : runs) {
      SCOPED_TRACE(text + arguments[1] + " " + arguments[2]);
      const RunResult result = run(arguments);
      // The whole text is compared, and it is the same for every command: a mistake reads alike
      // whether or not the command uses the section it is in.
      EXPECT_EQ(result.err, "Invalid configuration file zarvane.yaml at line " + message + "\n");
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.status, status);
      EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
      // format writes its result back into the document, so an unchanged file shows that it
      // stopped before that.
      EXPECT_EQ(readFile("pets.yaml"), petsYaml);
    }
  }
  // The custom formats too: "format" registers none, yet refuses a file that declares one wrongly.
  writeFile("zarvane.yaml", "version: '1.0'\nopenapi:\n  custom_formats: [{name: money, type: text}]\n");
  const RunResult result = run({"format", "--config", "zarvane.yaml", "pets.yaml"});
  // The column is left open here; the start pins the file and line, and the end below the reason.
  EXPECT_THAT(result.err, ::testing::StartsWith("Invalid configuration file zarvane.yaml at line 3"));
  EXPECT_THAT(result.err, ::testing::EndsWith("Invalid schema type: text; the values are null, boolean, object, "
                                              "array, number, string, integer\n"));
  EXPECT_EQ(result.status, 1);
}
