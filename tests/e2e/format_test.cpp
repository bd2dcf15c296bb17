/*
 * Runs the format command on files in a working directory and compares its exit status, its
 * messages and the bytes of the files left behind with exact expectations. A test writes its
 * inputs, runs the command one or more times and reads back both the output and the input, since a
 * refused or redirected run must leave the input alone. The shared JSON and YAML texts hold one
 * document with its members in the same order, so converting the first must give exactly the
 * second. Where two runs of the program could agree on the same mistake, Python's JSON and YAML
 * readers judge the written files instead, which needs /usr/bin/python3 with its yaml module.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using ::testing::HasSubstr;

namespace {

// The members stand in an unusual order, paths before info before openapi, so a run that reorders
// them can be told from one that keeps the order. There is no final newline, so even a rewrite
// that changed only the end of the file would show.
const std::string petsJson = R"({
  "paths": {"/pets": {"get": {"responses": {"200": {"description": "ok"}}}}},
  "info": {"version": "1.0.0", "title": "Pets"},
  "openapi": "3.1.0"
})";

// The default YAML form of petsJson, character for character. The key "200" is quoted because it
// would read as a number otherwise; 1.0.0 has two points, is no number and stays plain. Several
// tests use this text both as input and as expected output, so a change to the writer's layout has
// to be made here too.
const std::string petsYaml =
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      responses:\n"
    "        \"200\":\n"
    "          description: ok\n"
    "info:\n"
    "  version: 1.0.0\n"
    "  title: Pets\n"
    "openapi: 3.1.0\n";

// Asks for JSON with an indent of 4, so a YAML input is written to a .json file beside it rather
// than in place. The preset is what brings in the reordering of members.
const std::string recommendedConfig =
    "version: '1.0'\n"
    "commands:\n"
    "  format:\n"
    "    extends: [recommended]\n"
    "    openapi:\n"
    "      format: json\n"
    "      indent: 4\n";

}  // namespace

using FormatRun = ZarvaneRun;

// Without a configuration or --output, a JSON input is written to a file of the same stem with the
// extension .yaml, and the members keep their order.
TEST_F(FormatRun, TurnsJsonIntoYamlBesideItByDefault) {
  writeFile("pets.json", petsJson);
  const RunResult result = run({"format", "pets.json"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readFile("pets.json"), petsJson);
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
}

TEST_F(FormatRun, RewritesYamlInPlaceAndChangesNothingTheSecondTime) {
  writeFile("pets.yml", petsYaml);
  ASSERT_EQ(run({"format", "pets.yml"}).status, 0);
  EXPECT_EQ(readFile("pets.yml"), petsYaml);
  EXPECT_FALSE(std::filesystem::exists(workDir / "pets.yaml"));
}

TEST_F(FormatRun, AppliesTheConfiguredPresetFormatAndIndent) {
  writeFile("zarvane.yaml", recommendedConfig);
  writeFile("pets.yaml", petsYaml);
  const RunResult result = run({"format", "--config", "zarvane.yaml", "pets.yaml"});
  EXPECT_EQ(result.status, 0) << result.out;
  // The output goes to pets.json, so the YAML input keeps its old member order.
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
  // The preset's order shows here: openapi, info, paths, and title before version, where the input
  // has each of these the other way round.
  EXPECT_EQ(readFile("pets.json"),
            "{\n"
            "    \"openapi\": \"3.1.0\",\n"
            "    \"info\": {\n"
            "        \"title\": \"Pets\",\n"
            "        \"version\": \"1.0.0\"\n"
            "    },\n"
            "    \"paths\": {\n"
            "        \"/pets\": {\n"
            "            \"get\": {\n"
            "                \"responses\": {\n"
            "                    \"200\": {\n"
            "                        \"description\": \"ok\"\n"
            "                    }\n"
            "                }\n"
            "            }\n"
            "        }\n"
            "    }\n"
            "}\n");
}

// A configuration whose format section names no format differs from having no configuration at
// all: pets.json is rewritten as JSON here, while the first test gets YAML from the same kind of
// input.
TEST_F(FormatRun, KeepsEachFilesFormatWhenTheSectionSetsNone) {
  writeFile("zarvane.json", R"({"version": "1.0", "commands": {"format": {"openapi": {"indent": 3}}}})");
  writeFile("pets.json", R"({"openapi": "3.0.3", "info": {"title": "t"}})");
  writeFile("flow.yaml", "arazzo: 1.0.0\ninfo:\n  title: t\n");
  ASSERT_EQ(run({"format", "--config", "zarvane.json", "pets.json", "flow.yaml"}).status, 0);
  // The indent of 3 is set under "openapi" and so reaches this file: one level is 3 spaces, two
  // levels are 6.
  EXPECT_EQ(readFile("pets.json"), "{\n   \"openapi\": \"3.0.3\",\n   \"info\": {\n      \"title\": \"t\"\n   }\n}\n");
  // The Arazzo formatter takes its indent from the "arazzo" member only.
  EXPECT_EQ(readFile("flow.yaml"), "arazzo: 1.0.0\ninfo:\n  title: t\n");
  EXPECT_FALSE(std::filesystem::exists(workDir / "pets.yaml"));
}

TEST_F(FormatRun, WritesTheOutputInTheFormatOfItsExtension) {
  writeFile("events.yaml", "info:\n  title: t\nasyncapi: 3.0.0\n");
  // The upper-case extension checks that letter case does not matter when the format is chosen
  // from the name.
  const RunResult result = run({"format", "events.yaml", "--output", "out.JSON"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(readFile("out.JSON"), "{\n  \"info\": {\n    \"title\": \"t\"\n  },\n  \"asyncapi\": \"3.0.0\"\n}\n");
  EXPECT_EQ(readFile("events.yaml"), "info:\n  title: t\nasyncapi: 3.0.0\n");
}

// Sends the values from YAML to JSON, back to YAML and to JSON again. Comparing the two JSON files
// at the end catches a loss in either direction, also for the members that have no expectation of
// their own, such as the escaped characters and the 300-letter text.
TEST_F(FormatRun, KeepsValuesExactly) {
  const std::string source =
      "openapi: 3.1.0\n"
      "x-big: 123456789012345678901234567890.000000000000000000001\n"
      "x-text: \"012\"\n"
      "x-yes: 'yes'\n"
      "x-unicode: \"gr\\u00fc\\u00dfe \\U0001F600\"\n"
      "x-long: " + std::string(300, 'a') + "\n";
  writeFile("values.yaml", source);
  ASSERT_EQ(run({"format", "values.yaml", "--output", "values.json"}).status, 0);
  ASSERT_EQ(run({"format", "values.json", "--output", "again.yaml"}).status, 0);
  // A double keeps about 17 significant digits, so this number survives only if its text is
  // carried along. The comma right after the last digit shows that it is neither cut short nor
  // quoted.
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-big\": 123456789012345678901234567890.000000000000000000001,"));
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-text\": \"012\""));
  // The source quotes yes, which makes it a text; JSON must not turn it into true.
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-yes\": \"yes\""));
  ASSERT_EQ(run({"format", "again.yaml", "--output", "back.json"}).status, 0);
  EXPECT_EQ(readFile("back.json"), readFile("values.json"));
}

TEST_F(FormatRun, KeepsTheAuthorsSpellingOfNumbers) {
  // Already laid out as the JSON writer does it, with an indent of 2 and a final newline, so the
  // output can be compared with the source as a whole.
  const std::string source =
      "{\n  \"openapi\": \"3.1.0\",\n  \"x-numbers\": [\n    1.0,\n    2.50,\n    1e2,\n    -0.0,\n    7\n  ]\n}\n";
  writeFile("numbers.json", source);
  ASSERT_EQ(run({"format", "numbers.json", "--output", "same.json"}).status, 0);
  EXPECT_EQ(readFile("same.json"), source);
  // 1e2 is a string to YAML 1.1 readers: YAML gets the canonical text.
  ASSERT_EQ(run({"format", "numbers.json"}).status, 0);
  // Of the five numbers only 1e2 changes, to 100; the trailing zero of 2.50 and the sign of -0.0
  // stay.
  EXPECT_EQ(readFile("numbers.yaml"), "openapi: 3.1.0\nx-numbers:\n- 1.0\n- 2.50\n- 100\n- -0.0\n- 7\n");
}

TEST_F(FormatRun, LeavesEveryFileAsItWasWhenItCannotFormat) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  writeFile("pets.json", petsJson);
  writeFile("plain.yaml", "name: not a description\n");
  writeFile("list.yaml", "- openapi\n");
  // An unquoted 3.1 is a number in YAML, not a text. The place in the expected message is that of
  // the value: "openapi: " takes 9 columns, so it starts at column 10.
  writeFile("number.yaml", "openapi: 3.1\n");
  writeFile("bad-indent.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {format: yaml, indent: 1}\n");
  writeFile("out.txt", "keep me\n");
  const std::string noKnownKind =
      "plain.yaml at line 1, column 1: this is not an OpenAPI, AsyncAPI or Arazzo document: it has no \"openapi\", "
      "\"asyncapi\" or \"arazzo\" member; zarvane format reads OpenAPI 3.0 and 3.1, AsyncAPI and Arazzo documents\n";
  // The cases cover a document of no known kind, a root that is no object, a version that is no
  // text, an unknown output extension, two inputs for one output and a wrong configuration. The
  // last one repeats the first with --output, which must not change the message.
  for (const auto& [arguments, message] : std::vector<Case>{
           {{"format", "plain.yaml"}, noKnownKind},
           {{"format", "list.yaml"}, "Cannot format list.yaml: the document root is not an object\n"},
           {{"format", "number.yaml"},
            "number.yaml at line 1, column 10: the \"openapi\" member must be a version text such as \"3.1.0\"; "
            "zarvane format reads OpenAPI 3.0 and 3.1, AsyncAPI and Arazzo documents\n"},
           {{"format", "pets.json", "--output", "out.txt"}, "Unknown file format: out.txt\n"},
           {{"format", "pets.json", "plain.yaml", "--output", "x.yaml"},
            "Only one input file is allowed when using --output.\n"},
           {{"format", "--config", "bad-indent.yaml", "pets.json"},
            "Invalid configuration file bad-indent.yaml at line 4, column 37 (/commands/format/openapi/indent): "
            "Invalid indent size; the values are 2 to 10\n"},
           {{"format", "plain.yaml", "--output", "out.json"}, noKnownKind},
       }) {
    SCOPED_TRACE(arguments[1]);
    const RunResult result = run(arguments);
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
  }
  // The files are compared after the loop, because the cases share them and none may alter one,
  // whatever the order. out.txt was there beforehand, so its old content shows that the extension
  // is refused before the output is opened.
  EXPECT_EQ(readFile("plain.yaml"), "name: not a description\n");
  EXPECT_EQ(readFile("list.yaml"), "- openapi\n");
  EXPECT_EQ(readFile("number.yaml"), "openapi: 3.1\n");
  EXPECT_EQ(readFile("out.txt"), "keep me\n");
  EXPECT_EQ(readFile("pets.json"), petsJson);
  // Outputs that the cases would have left if writing had begun before the checks were done.
  for (const char* absent : {"pets.yaml", "plain.json", "x.yaml", "out.json"}) {
    EXPECT_FALSE(std::filesystem::exists(workDir / absent)) << absent;
  }
}

TEST_F(FormatRun, ReportsAnOutputItCannotWrite) {
  writeFile("pets.json", petsJson);
  // The folders in the output path do not exist; the run reports this instead of creating them.
  const RunResult result = run({"format", "pets.json", "--output", "missing/dir/pets.yaml"});
  EXPECT_EQ(result.err, "Failed to open file for writing: missing/dir/pets.yaml (No such file or directory)\n");
  EXPECT_EQ(result.status, 1);
}

namespace {

// Expected from the YAML and the JSON reader alike, each behind its own prefix, so the two must
// word the limit the same way.
const char* const pastNumberLimit =
    "number past the readers' limit: its exponent in scientific notation must lie between -80000000 and 80000000";

}  // namespace

TEST_F(FormatRun, RefusesInputThatWouldLoseContentAndWritesNothing) {
  struct Case {
    std::string name, text, message;
  };
  // The places are exact. In deep.json the text before the first bracket takes 28 columns and the
  // root object is level 1, so the 1000th bracket opens level 1001 at column 28 + 1000 = 1028. In
  // deep.yaml "x-a: " takes 5 columns, which gives 1005. For a duplicate key the place is that of
  // the second key.
  for (const auto& [name, text, message] : std::vector<Case>{
           {"two.yaml", "openapi: 3.1.0\n---\nopenapi: 3.0.3\n",
            "Failed to parse YAML in two.yaml at line 2, column 1: the stream holds more than one YAML document\n"},
           {"twice.yaml", "openapi: 3.1.0\nx-a: {b: 1, b: 2}\n",
            "Failed to parse YAML in twice.yaml at line 2, column 13: duplicate key 'b'\n"},
           {"twice.json", "{\"openapi\": \"3.1.0\",\n \"x-a\": {\"b\": 1, \"b\": 2}}",
            "JSON parse error in twice.json at line 2, column 18: duplicate key 'b'\n"},
           // Past a limit both readers share, rather than written as something else.
           {"huge.yaml", "openapi: 3.1.0\nx-n: [1, 1.0e+999999999]\n",
            "Failed to parse YAML in huge.yaml at line 2, column 10: " + std::string(pastNumberLimit) + "\n"},
           {"huge.json", "{\"openapi\": \"3.1.0\",\n \"x-n\": 1e100000000}",
            "JSON parse error in huge.json at line 2, column 9: " + std::string(pastNumberLimit) + "\n"},
           {"deep.json", "{\"openapi\": \"3.1.0\", \"x-a\": " + std::string(1000, '[') + std::string(1000, ']') + "}",
            "JSON parse error in deep.json at line 1, column 1028: collections nest deeper than 1000 levels\n"},
           {"deep.yaml", "openapi: 3.1.0\nx-a: " + std::string(1000, '[') + std::string(1000, ']') + "\n",
            "Failed to parse YAML in deep.yaml at line 2, column 1005: collections nest deeper than 1000 levels\n"},
       }) {
    SCOPED_TRACE(name);
    writeFile(name, text);
    const RunResult result = run({"format", name});
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(name), text);
    // Nothing beside it either: no output in the other format, no temporary file.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(workDir)) files.push_back(entry.path().filename());
    // The run leaves .zarvane.telemetry even when it fails, so the listing has to allow for it.
    EXPECT_THAT(files, ::testing::UnorderedElementsAre(name, ".zarvane.telemetry"));
    // Removes the input so that the next case's listing holds that case's file alone.
    std::filesystem::remove(workDir / name);
  }
}

// Whatever the readers take, up to their limits, format writes in either format and reads
// back: numbers as numbers in their spelling, and the deepest nesting.
TEST_F(FormatRun, WhatItWritesAtTheReadersLimitsItReads) {
  // Everything sits exactly on a limit: exponents of 80000000 either way, and 999 lists inside the
  // root object, which makes 1000 levels. One step further is what the test above expects to be
  // refused.
  writeFile("limits.json", "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"t\", \"version\": \"1\"}, \"paths\": {},\n"
                           " \"x-numbers\": [1.0e+80000000, -9.9e-80000000, 1.0e+99999, 1.5e+400],\n"
                           " \"x-deep\": " + std::string(999, '[') + "1" + std::string(999, ']') + "}\n");
  writeFile("limits.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"
                           "x-numbers: [1.0e+80000000, -9.9e-80000000, 1.0e+99999, 1.5e+400]\n"
                           "x-deep: " + std::string(999, '[') + "1" + std::string(999, ']') + "\n");
  // Each source goes to the other format and back to its own, so both writers and both readers
  // meet these values.
  for (const auto& [from, to, back] : {std::tuple{"limits.json", "out.yaml", "back.json"},
                                       std::tuple{"limits.yaml", "out.json", "back.yaml"}}) {
    SCOPED_TRACE(from);
    const RunResult written = run({"format", from, "--output", to});
    EXPECT_EQ(written.err, "");
    // Stops here on failure, because the second run reads the file this one writes.
    ASSERT_EQ(written.status, 0);
    const RunResult readBack = run({"format", to, "--output", back});
    EXPECT_EQ(readBack.err, "");
    EXPECT_EQ(readBack.status, 0);
  }
  // Python's readers, which we did not write, find the same numbers, spelled as written (a
  // float to YAML 1.1 too), and the same nesting in every file.
  writeFile("oracle.py",
            "import json, sys, yaml\n"
            "sys.setrecursionlimit(20000)\n"
            "class Raw(yaml.SafeLoader): pass\n"
            "Raw.add_constructor('tag:yaml.org,2002:float', lambda loader, node: 'float ' + node.value)\n"
            "spelled = ['float 1.0e+80000000', 'float -9.9e-80000000', 'float 1.0e+99999', 'float 1.5e+400']\n"
            "deep = 1\n"
            "for _ in range(999): deep = [deep]\n"
            "for name in ['limits.json', 'out.json', 'back.json']:\n"
            "    value = json.load(open(name), parse_float=lambda text: 'float ' + text)\n"
            "    assert value['x-numbers'] == spelled and value['x-deep'] == deep, name\n"
            "for name in ['limits.yaml', 'out.yaml', 'back.yaml']:\n"
            "    value = yaml.load(open(name), Loader=Raw)\n"
            "    assert value['x-numbers'] == spelled and value['x-deep'] == deep, name\n");
  // The script opens its files by bare name, hence the change of folder. It keeps floats as their
  // text, since 1.0e+400 would become infinity in Python and its spelling would be lost. It also
  // raises the recursion limit, 1000 by default, because PyYAML makes nested calls for each of the
  // 999 lists.
  const std::string oracle = "cd '" + workDir.string() + "' && /usr/bin/python3 oracle.py";
  // A failed assert ends Python with a status other than 0, and its message names the file at
  // fault.
  EXPECT_EQ(std::system(oracle.c_str()), 0);
}

// Follows values that look alike but differ in kind: ~ is null while '~' is a text, and True is a
// boolean while 'True' is a text. They go to JSON, back to YAML and to JSON again, and each must
// keep its kind.
TEST_F(FormatRun, ReadsYamlValuesAsTheCoreSchemaDoesAndWritesNumbersThatReadBack) {
  writeFile("values.yaml",
            "openapi: 3.1.0\n"
            "x-empty:\n"
            "x-nulls: [~, Null, NULL, '~']\n"
            "x-booleans: [True, FALSE, 'True']\n"
            "x-strings: [.inf, .NaN, 0x1F, 0o17]\n"
            "x-numbers: [-0.0, 1e+400, 0.1000000000000000000000000]\n");
  ASSERT_EQ(run({"format", "values.yaml", "--output", "values.json"}).status, 0);
  const std::string json = readFile("values.json");
  EXPECT_THAT(json, HasSubstr("\"x-empty\": null,"));
  EXPECT_THAT(json, HasSubstr("\"x-nulls\": [\n    null,\n    null,\n    null,\n    \"~\"\n  ]"));
  EXPECT_THAT(json, HasSubstr("\"x-booleans\": [\n    true,\n    false,\n    \"True\"\n  ]"));
  // JSON has no notation for infinity, NaN, hexadecimal or octal numbers, so these spellings come
  // out as texts.
  EXPECT_THAT(json, HasSubstr("\"x-strings\": [\n    \".inf\",\n    \".NaN\",\n    \"0x1F\",\n    \"0o17\"\n  ]"));
  EXPECT_THAT(json, HasSubstr("\"x-numbers\": [\n    -0.0,\n    1e+400,\n    0.1000000000000000000000000\n  ]"));
  ASSERT_EQ(run({"format", "values.json", "--output", "again.yaml"}).status, 0);
  const std::string yaml = readFile("again.yaml");
  // The texts need quotes in YAML: written plain, ~ would read back as null and True as a boolean.
  EXPECT_THAT(yaml, HasSubstr("- \"~\"\n"));
  EXPECT_THAT(yaml, HasSubstr("- \"True\"\n"));
  EXPECT_THAT(yaml, HasSubstr("- \".inf\"\n"));
  EXPECT_THAT(yaml, HasSubstr("- \"0x1F\"\n"));
  ASSERT_EQ(run({"format", "again.yaml", "--output", "back.json"}).status, 0);
  // YAML 1.1 readers want a point in an exponent form's mantissa, which JSON then keeps.
  std::string back = json;
  // Replaces the 6 characters of 1e+400 in the expected text. This number is the one difference
  // allowed between the first JSON file and the last.
  back.replace(back.find("1e+400"), 6, "1.0e+400");
  EXPECT_EQ(readFile("back.json"), back);
  // Python's JSON and YAML readers, which we did not write, read the values so too.
  writeFile("oracle.py",
            "import json, math, sys, yaml\n"
            "values = json.load(open('values.json'))\n"
            "assert values['x-numbers'][1] == math.inf and values['x-numbers'][2] == 0.1, values\n"
            "assert values['x-numbers'][0] == 0 and math.copysign(1, values['x-numbers'][0]) == -1, values\n"
            "again = yaml.safe_load(open('again.yaml'))\n"
            "assert again['x-empty'] is None and again['x-nulls'] == [None, None, None, '~'], again\n"
            "assert again['x-booleans'] == [True, False, 'True'], again\n"
            "assert again['x-strings'] == ['.inf', '.NaN', '0x1F', '0o17'], again\n"
            "assert again['x-numbers'][0] == 0 and math.copysign(1, again['x-numbers'][0]) == -1, again\n");
  // In the script 1e+400 reads as infinity, beyond Python's largest float, and copysign tells -0.0
  // from 0, which compare equal.
  const std::string oracle = "cd '" + workDir.string() + "' && /usr/bin/python3 oracle.py";
  EXPECT_EQ(std::system(oracle.c_str()), 0);
}

namespace {

// The refusal of writing output from input beside it over a file holding something else.
std::string besideRefusal(const std::string& output, const std::string& input, const std::string& inputFormat) {
  // inputFormat is the format the input already has: with it configured, the output is the input
  // itself and nothing beside it is touched. The text must match the program's message to the
  // letter, as the tests compare the whole error output.
  return "Cannot write " + output + " from " + input + ": " + output +
         " already exists and does not hold the same document, so it is left as it is. To replace it, name it "
         "with --output " + output + "; to rewrite " + input + " in place instead, pass --config with a file "
         "whose commands.format.openapi.format is " + inputFormat + ".\n";
}

// The names in the working directory, the trace of the run left out.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  // The order of a directory listing is unspecified, so the result is to be compared without
  // regard to order. Subfolders are listed by name but not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != ".zarvane.telemetry") files.push_back(entry.path().filename());
  }
  return files;
}

}  // namespace

TEST_F(FormatRun, LeavesAFileBesideTheInputThatHoldsAnotherDocumentAsItWas) {
  // Another document with comments, then near misses: a member more, a member fewer, a value of
  // another kind (also the text "9e+", a string whose exponent has no digits, beside the number
  // 9), and files that hold no document at all.
  const std::string codedJson = petsJson.substr(0, petsJson.rfind('}')) + ", \"x-code\": 9}\n";
  struct Case {
    std::string json, existing;
  };
  // petsYaml has openapi as its last member, so cutting the text there drops just that member. In
  // the fourth case only the version differs, a list holding 1.0.0 instead of the text. An empty
  // file is refused like any other: it holds no document equal to the input.
  for (const auto& [json, existing] : std::vector<Case>{
           {petsJson, "# written by hand\nopenapi: 3.1.0  # keep\ninfo: {title: Mine, version: 1.0.0}\npaths: {}\n"},
           {petsJson, petsYaml + "x-more: true\n"},
           {petsJson, petsYaml.substr(0, petsYaml.find("openapi:"))},
           {petsJson,
            "openapi: 3.1.0\ninfo: {title: Pets, version: [1.0.0]}\n"
            "paths: {/pets: {get: {responses: {'200': {description: ok}}}}}\n"},
           {codedJson, petsYaml + "x-code: 9e+\n"},
           {petsJson, "openapi: [unclosed\n"},
           {petsJson, ""}}) {
    SCOPED_TRACE(existing);
    // Both files are written anew for each case, so no case depends on what the one before it
    // left.
    writeFile("pets.json", json);
    writeFile("pets.yaml", existing);
    const RunResult result = run({"format", "pets.json"});
    EXPECT_EQ(result.err, besideRefusal("pets.yaml", "pets.json", "json"));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("pets.yaml"), existing);
    EXPECT_EQ(readFile("pets.json"), json);
    // The pair alone may remain; a temporary file left by the refused run would show up here.
    EXPECT_THAT(filesIn(workDir), ::testing::UnorderedElementsAre("pets.json", "pets.yaml"));
  }
  // The same, from YAML to a JSON file beside it that a configuration asks for.
  writeFile("zarvane.yaml", recommendedConfig);
  writeFile("pets.yaml", petsYaml);
  writeFile("pets.json", "{\"openapi\": \"3.0.3\"}\n");
  const RunResult result = run({"format", "--config", "zarvane.yaml", "pets.yaml"});
  // The direction is reversed, so the advice now names yaml, the format of this input.
  EXPECT_EQ(result.err, besideRefusal("pets.json", "pets.yaml", "yaml"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile("pets.json"), "{\"openapi\": \"3.0.3\"}\n");
  EXPECT_THAT(filesIn(workDir), ::testing::UnorderedElementsAre("pets.json", "pets.yaml", "zarvane.yaml"));
}

TEST_F(FormatRun, ARepeatedRunReplacesWhatTheLastOneWrote) {
  // Numbers whose YAML text differs from the JSON text must still count as the same document.
  const std::string source =
      "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"Values\", \"version\": \"1\"},\n"
      " \"x-numbers\": [1.0, 2.50, 1e2, -0.0, 1e+400, 0.1000000000000000000000001, 12345678901234567890123],\n"
      " \"x-strings\": [\"yes\", \"012\", \"1e2\", \"~\", \"\", \"a: b\", \"line\\nbreak\"]}\n";
  writeFile("values.json", source);
  // The first pass creates values.yaml, the second finds it there and must recognise it as the
  // same document. That takes a comparison by value: 1e2 in the JSON file stands as 100 in the
  // YAML file.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const RunResult result = run({"format", "values.json"});
    // Writing beside the input is announced on the error stream although the run succeeds.
    EXPECT_EQ(result.err, "values.json: written as values.yaml\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 0);
  }
  // Kept as the reference for the last run, which starts from another layout and must arrive at
  // the same text.
  const std::string written = readFile("values.yaml");
  // Python's readers, which we did not write, read the same values from both files.
  writeFile("oracle.py",
            "import json, yaml\n"
            "assert json.load(open('values.json')) == yaml.safe_load(open('values.yaml'))\n");
  const std::string oracle = "cd '" + workDir.string() + "' && /usr/bin/python3 oracle.py";
  // Python compares values here, not spelling: 100 equals 100.0, and 1e+400 is infinity in both
  // files.
  EXPECT_EQ(std::system(oracle.c_str()), 0);

  // The same document in another layout (key order, quotes, flow style, number spelling) is
  // what an earlier run with another configuration left: it is replaced too.
  writeFile("values.yaml",
            "x-strings: ['yes', '012', '1e2', '~', '', 'a: b', \"line\\nbreak\"]\n"
            "x-numbers: [1, 2.5, 100.0, 0, 1.0e+400, 0.1000000000000000000000001, 12345678901234567890123.0]\n"
            "info: {version: '1', title: Values}\n"
            "openapi: 3.1.0\n");
  // The file now spells 1.0 as 1, 1e2 as 100.0 and -0.0 as 0. All of these count as equal, so the
  // file is replaced and not refused.
  const RunResult result = run({"format", "values.json"});
  EXPECT_EQ(result.err, "values.json: written as values.yaml\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("values.yaml"), written);
  EXPECT_EQ(readFile("values.json"), source);
}

TEST_F(FormatRun, AnOutputNamedOnTheCommandLineIsReplacedOnPurpose) {
  const std::string handWritten = "# mine\nopenapi: 3.0.3\ninfo: {title: Mine, version: '2'}\npaths: {}\n";
  writeFile("pets.json", petsJson);
  writeFile("pets.yaml", handWritten);
  // Shows first that the file is protected without --output; the second run differs only in naming
  // it.
  ASSERT_EQ(run({"format", "pets.json"}).status, 1);
  EXPECT_EQ(readFile("pets.yaml"), handWritten);
  const RunResult result = run({"format", "pets.json", "--output", "pets.yaml"});
  // No "written as" line appears when the output was named on the command line.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
}

TEST_F(FormatRun, ALinkBesideTheInputCountsAsTheFileItLeadsTo) {
  const std::string handWritten = "openapi: 3.1.0\ninfo: {title: Mine, version: '2'}\npaths: {}\n";
  // The same document as petsJson, with another member order, flow style and a quoted version, so
  // that a rewrite of it can be seen.
  const std::string sameDocument = "openapi: '3.1.0'\ninfo: {title: Pets, version: 1.0.0}\n"
                                   "paths: {/pets: {get: {responses: {'200': {description: ok}}}}}\n";
  writeFile("pets.json", petsJson);
  std::filesystem::create_directory(workDir / "kept");
  struct Case {
    std::string name;
    std::function<void()> link;
    std::string message;
  };
  // Each case puts a different kind of link at pets.yaml. The two that lead to the input get a
  // message of their own, because writing through them would overwrite the file being read.
  for (const auto& [name, link, message] : std::vector<Case>{
           {"a symbolic link to another document",
            [&] {
              writeFile("kept/other.yaml", handWritten);
              // A relative target is resolved from the folder of the link, so it needs no workDir.
              // A hard link has no such rule, which is why the next case gives the full path.
              std::filesystem::create_symlink("kept/other.yaml", workDir / "pets.yaml");
            },
            besideRefusal("pets.yaml", "pets.json", "json")},
           {"a hard link to another document",
            [&] {
              writeFile("kept/other.yaml", handWritten);
              std::filesystem::create_hard_link(workDir / "kept/other.yaml", workDir / "pets.yaml");
            },
            besideRefusal("pets.yaml", "pets.json", "json")},
           {"a symbolic link to the input",
            [&] { std::filesystem::create_symlink("pets.json", workDir / "pets.yaml"); },
            "Cannot write pets.yaml: it is the input file pets.json; choose another output\n"},
           {"a hard link to the input",
            [&] { std::filesystem::create_hard_link(workDir / "pets.json", workDir / "pets.yaml"); },
            "Cannot write pets.yaml: it is the input file pets.json; choose another output\n"},
       }) {
    SCOPED_TRACE(name);
    link();
    const RunResult result = run({"format", "pets.json"});
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("pets.json"), petsJson);
    // Only the first two cases create this file.
    if (std::filesystem::exists(workDir / "kept/other.yaml")) {
      EXPECT_EQ(readFile("kept/other.yaml"), handWritten);
    }
    // Removes the link and not what it leads to. The name must be free again, or creating the next
    // link would fail.
    std::filesystem::remove(workDir / "pets.yaml");
    // Does nothing where the case created no such file, as remove then just returns false.
    std::filesystem::remove(workDir / "kept/other.yaml");
  }

  // A link to a file that holds the same document: the file it leads to is rewritten, the link stays.
  writeFile("kept/same.yaml", sameDocument);
  std::filesystem::create_symlink("kept/same.yaml", workDir / "pets.yaml");
  const RunResult result = run({"format", "pets.json"});
  EXPECT_EQ(result.err, "pets.json: written as pets.yaml\n");
  EXPECT_EQ(result.status, 0);
  // Had the output been moved into place under the link's name, a regular file would stand here
  // and kept/same.yaml would be unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(workDir / "pets.yaml"));
  EXPECT_EQ(readFile("kept/same.yaml"), petsYaml);
}

// Mixes inputs that must be refused with ones that must succeed, so that a refusal which ended the
// run early would leave the later files unformatted.
TEST_F(FormatRun, RefusesOneInputAndStillFormatsTheOthers) {
  const std::string handWritten = "openapi: 3.1.0\ninfo: {title: Mine, version: '2'}\npaths: {}\n";
  std::filesystem::create_directory(workDir / "api");
  writeFile("api/first.json", petsJson);
  writeFile("api/first.yaml", handWritten);
  writeFile("api/second.json", petsJson);
  writeFile("third.yaml", "openapi: 3.1.0\ninfo:   {title: t}\n");
  // Neither a folder nor a pipe holds a document; the pipe is never read, which would wait.
  writeFile("folder.json", petsJson);
  std::filesystem::create_directory(workDir / "folder.yaml");
  writeFile("pipe.json", petsJson);
  // Opening a pipe for reading waits until someone writes to it, so a run that tried to compare
  // its content would hang here.
  ASSERT_EQ(mkfifo((workDir / "pipe.yaml").c_str(), 0644), 0);
  const RunResult result =
      run({"format", "api/first.json", "folder.json", "api/second.json", "pipe.json", "third.yaml"});
  // The messages follow the order of the inputs. third.yaml has none, as it is rewritten in place.
  EXPECT_EQ(result.err, besideRefusal("api/first.yaml", "api/first.json", "json") +
                            besideRefusal("folder.yaml", "folder.json", "json") +
                            "api/second.json: written as api/second.yaml\n" +
                            besideRefusal("pipe.yaml", "pipe.json", "json"));
  EXPECT_EQ(result.out, "");
  // A single refusal is enough for status 1, even though other inputs were formatted.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile("api/first.yaml"), handWritten);
  EXPECT_EQ(readFile("api/second.yaml"), petsYaml);
  // The input had extra spaces and flow style, so this text proves that the last file was reached
  // and rewritten after three refusals.
  EXPECT_EQ(readFile("third.yaml"), "openapi: 3.1.0\ninfo:\n  title: t\n");
}
