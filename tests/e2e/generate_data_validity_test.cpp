#include "zarvane_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_morph/tests/command_output.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/sample_check.h"
#include "jv_schema/src/format_checks.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"

using namespace zarvane;

using GenerateDataRun = ZarvaneRun;

// Every value the command writes for each component schema of the fixture passes our JSON
// Schema validator, formats asserted.
TEST_F(GenerateDataRun, EveryValueFitsItsSchema) {
  const std::string fixture = std::string(ZARVANE_SOURCE_DIR) + "/tests/e2e/data/sample_shapes.yaml";
  const auto read = openapi::checkedReadFromFile(fixture);
  const openapi::Components* components = read->api->components();
  ASSERT_NE(components, nullptr);
  for (const auto& [name, node] : components->schemas()) {
    SCOPED_TRACE(name);
    const std::string output = name + ".json";
    const RunResult result =
        run({"generate", "data", fixture, "-p", "/components/schemas/" + name, "-n", "25", "-o", output});
    ASSERT_EQ(result.out, "");
    ASSERT_EQ(result.status, 0);
    const auto values = jv::readFile(workDir / output);
    ASSERT_EQ(values->root()->size(), 25u);
    jv_generator::SampleChecks checks;
    const jv_generator::SampleCheck& check = checks.assertingFormatsOf(components->schema(name));
    for (std::size_t index = 0; index < values->root()->size(); ++index) {
      EXPECT_EQ(check.problems(*values->root()->at(index)), std::vector<std::string>{}) << "value " << index;
    }
  }
}

// Every format the validator knows, on a property of the kind of value it applies to, in both
// versions: the command writes values of each, which the validator accepts and ajv with
// ajv-formats (under tests/yaml_readers) accepts where it knows the format. The formats come
// from the validator's own table, so one added there is tried here as well.
TEST_F(GenerateDataRun, EveryKnownFormatGetsValuesItsCheckAccepts) {
  constexpr int kValues = 25;
  std::string properties, names;
  for (const jv::schema::FormatValidator& format : jv::schema::knownFormats()) {
    const char* type = format.type == jv::JV::Type::Number ? "number" : "string";
    properties += std::string(properties.empty() ? "" : ", ") + '"' + format.name + R"(": {"type": ")" + type +
                  R"(", "format": ")" + format.name + "\"}";
    names += std::string(names.empty() ? "" : ", ") + '"' + format.name + '"';
  }
  const std::string judge = std::string(ZARVANE_SOURCE_DIR) + "/bench/jv_generator/ajv_judge.js";
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    SCOPED_TRACE(version);
    writeFile("formats.json", R"({"openapi": ")" + version + R"(", "info": {"title": "Formats", "version": "1"},
      "paths": {}, "components": {"schemas": {"Formats": {"type": "object", "required": [)" + names +
                                  R"(], "properties": {)" + properties + "}}}}}");
    const RunResult result =
        run({"generate", "data", "formats.json", "-p", "/components/schemas/Formats", "-n", std::to_string(kValues),
             "-o", "values.json"});
    ASSERT_EQ(result.err, "");
    ASSERT_EQ(result.status, 0);
    const auto written = jv::readFile(workDir / "values.json");
    ASSERT_EQ(written->root()->size(), static_cast<std::size_t>(kValues));
    for (const jv::schema::FormatValidator& format : jv::schema::knownFormats()) {
      for (std::size_t index = 0; index < written->root()->size(); ++index) {
        EXPECT_TRUE(format.check(written->root()->at(index)->property(format.name)))
            << format.name << " in value " << index;
      }
    }
    writeFile("judged.json", R"({"values": {"Formats": )" + readFile("values.json") + "}}");
    // ajv from the tests' own readers, whatever folder of published documents the run names.
    const auto judged = code_morph::runCommand("env -u ZARVANE_PUBLISHED node '" + judge + "' '" +
                                               (workDir / "formats.json").string() + "' '" +
                                               (workDir / "judged.json").string() + "'");
    ASSERT_EQ(judged.status, 0) << judged.text;
    EXPECT_NE(judged.text.find(R"("invalid":0,"failures":{}})"), std::string::npos) << judged.text;
  }
}

// A oneOf of many objects, each requiring a member of its own beside the one the keywords
// around them require and describing the next one's member as optional: every value holds
// the shared member and exactly one alternative's own, so python-jsonschema finds it fits
// exactly one (ajv spends half a minute compiling a thousand alternatives).
TEST_F(GenerateDataRun, WideOneOfGivesValuesOfExactlyOneAlternative) {
  constexpr int kValues = 20;
  for (const std::size_t width : {250, 1000}) {
    SCOPED_TRACE(width);
    std::string alternatives;
    for (std::size_t index = 0; index < width; ++index) {
      const std::string own = "m" + std::to_string(index), next = "m" + std::to_string((index + 1) % width);
      alternatives += std::string(index == 0 ? "" : ", ") + R"({"type": "object", "required": ["id", ")" + own +
                      R"("], "properties": {")" + own + R"(": {"type": "string", "maxLength": 4}, ")" + next +
                      R"(": {"type": "string"}}})";
    }
    writeFile("fan.json", R"({"openapi": "3.1.0", "info": {"title": "Fan", "version": "1"}, "paths": {},
      "components": {"schemas": {"Fan": {"type": "object", "required": ["id"],
      "properties": {"id": {"type": "integer"}}, "oneOf": [)" + alternatives + "]}}}}");
    const RunResult result = run(
        {"generate", "data", "fan.json", "-p", "/components/schemas/Fan", "-n", std::to_string(kValues), "-o",
         "values.json"});
    ASSERT_EQ(result.err, "");
    ASSERT_EQ(result.status, 0);
    const auto judged = code_morph::runCommand(
        "cd '" + workDir.string() + "' && python3 -c '"
        "import json\n"
        "from jsonschema import Draft202012Validator\n"
        "document = json.load(open(\"fan.json\"))\n"
        "values = json.load(open(\"values.json\"))\n"
        "check = Draft202012Validator({**document, \"$ref\": \"#/components/schemas/Fan\"})\n"
        "print(len(values), [value for value in values if not check.is_valid(value)])'");
    ASSERT_EQ(judged.status, 0) << judged.text;
    EXPECT_EQ(judged.text, std::to_string(kValues) + " []\n");
  }
}
