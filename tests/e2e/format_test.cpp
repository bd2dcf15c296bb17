#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

using ::testing::HasSubstr;

namespace {

const std::string petsJson = R"({
  "paths": {"/pets": {"get": {"responses": {"200": {"description": "ok"}}}}},
  "info": {"version": "1.0.0", "title": "Pets"},
  "openapi": "3.1.0"
})";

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
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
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

TEST_F(FormatRun, KeepsEachFilesFormatWhenTheSectionSetsNone) {
  writeFile("zarvane.json", R"({"version": "1.0", "commands": {"format": {"openapi": {"indent": 3}}}})");
  writeFile("pets.json", R"({"openapi": "3.0.3", "info": {"title": "t"}})");
  writeFile("flow.yaml", "arazzo: 1.0.0\ninfo:\n  title: t\n");
  ASSERT_EQ(run({"format", "--config", "zarvane.json", "pets.json", "flow.yaml"}).status, 0);
  EXPECT_EQ(readFile("pets.json"), "{\n   \"openapi\": \"3.0.3\",\n   \"info\": {\n      \"title\": \"t\"\n   }\n}\n");
  // The Arazzo formatter takes its indent from the "arazzo" member only.
  EXPECT_EQ(readFile("flow.yaml"), "arazzo: 1.0.0\ninfo:\n  title: t\n");
  EXPECT_FALSE(std::filesystem::exists(workDir / "pets.yaml"));
}

TEST_F(FormatRun, WritesTheOutputInTheFormatOfItsExtension) {
  writeFile("events.yaml", "info:\n  title: t\nasyncapi: 3.0.0\n");
  const RunResult result = run({"format", "events.yaml", "--output", "out.JSON"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(readFile("out.JSON"), "{\n  \"info\": {\n    \"title\": \"t\"\n  },\n  \"asyncapi\": \"3.0.0\"\n}\n");
  EXPECT_EQ(readFile("events.yaml"), "info:\n  title: t\nasyncapi: 3.0.0\n");
}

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
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-big\": 123456789012345678901234567890.000000000000000000001,"));
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-text\": \"012\""));
  EXPECT_THAT(readFile("values.json"), HasSubstr("\"x-yes\": \"yes\""));
  ASSERT_EQ(run({"format", "again.yaml", "--output", "back.json"}).status, 0);
  EXPECT_EQ(readFile("back.json"), readFile("values.json"));
}

TEST_F(FormatRun, LeavesEveryFileAsItWasWhenItCannotFormat) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  writeFile("pets.json", petsJson);
  writeFile("plain.yaml", "name: not a description\n");
  writeFile("list.yaml", "- openapi\n");
  writeFile("number.yaml", "openapi: 3.1\n");
  writeFile("bad-indent.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {format: yaml, indent: 1}\n");
  writeFile("out.txt", "keep me\n");
  for (const auto& [arguments, message] : std::vector<Case>{
           {{"format", "plain.yaml"},
            "Cannot format plain.yaml: the document has no \"openapi\", \"arazzo\" or \"asyncapi\" member\n"},
           {{"format", "list.yaml"}, "Cannot format list.yaml: the document root is not an object\n"},
           {{"format", "number.yaml"}, "Cannot format number.yaml: A string value is expected for 'openapi'.\n"},
           {{"format", "pets.json", "--output", "out.txt"}, "Unknown file format: out.txt\n"},
           {{"format", "pets.json", "plain.yaml", "--output", "x.yaml"},
            "Only one input file is allowed when using --output.\n"},
           {{"format", "--config", "bad-indent.yaml", "pets.json"},
            "Invalid configuration file bad-indent.yaml at line 4, column 37 (/commands/format/openapi/indent): "
            "Invalid indent size\n"},
           {{"format", "plain.yaml", "--output", "out.json"},
            "Cannot format plain.yaml: the document has no \"openapi\", \"arazzo\" or \"asyncapi\" member\n"},
       }) {
    SCOPED_TRACE(arguments[1]);
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, message);
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_EQ(readFile("plain.yaml"), "name: not a description\n");
  EXPECT_EQ(readFile("list.yaml"), "- openapi\n");
  EXPECT_EQ(readFile("number.yaml"), "openapi: 3.1\n");
  EXPECT_EQ(readFile("out.txt"), "keep me\n");
  EXPECT_EQ(readFile("pets.json"), petsJson);
  for (const char* absent : {"pets.yaml", "plain.json", "x.yaml", "out.json"}) {
    EXPECT_FALSE(std::filesystem::exists(workDir / absent)) << absent;
  }
}

TEST_F(FormatRun, ReportsAnOutputItCannotWrite) {
  writeFile("pets.json", petsJson);
  const RunResult result = run({"format", "pets.json", "--output", "missing/dir/pets.yaml"});
  EXPECT_EQ(result.out, "Failed to open file for writing: missing/dir/pets.yaml\n");
  EXPECT_EQ(result.status, 1);
}
