// A schema may write "const" beside "enum" (JSON Schema allows both: a value equals the const and
// is one of the enum's). Every command reads such a schema in OpenAPI 3.1, beside a "$ref" too;
// in 3.0, where "const" is no keyword, it is refused as a const alone is.
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "openapi_generator_doc_html/tests/site_layout.h"

using zarvane::openapi_generator::doc_html::testing::withoutLayout;
namespace {

// A document whose one operation takes and answers Run, whose required member kind is written
// as `kind` (at line 24, column 15).
std::string runsDocument(const std::string& version, const std::string& kind) {
  return "openapi: " + version +
         "\n"
         "info: {title: Runs, version: 1.0.0}\n"
         "paths:\n"
         "  /runs:\n"
         "    post:\n"
         "      operationId: startRun\n"
         "      requestBody:\n"
         "        content:\n"
         "          application/json:\n"
         "            schema: {$ref: '#/components/schemas/Run'}\n"
         "      responses:\n"
         "        '200':\n"
         "          description: started\n"
         "          content:\n"
         "            application/json:\n"
         "              schema: {$ref: '#/components/schemas/Run'}\n"
         "components:\n"
         "  schemas:\n"
         "    Kind: {type: string, enum: [deployment-run, build-run]}\n"
         "    Run:\n"
         "      type: object\n"
         "      required: [kind]\n"
         "      properties:\n"
         "        kind: " +
         kind + "\n";
}

struct KindShape {
  const char* name;
  const char* version;
  const char* kind;
};

const KindShape equalKind{"equal", "3.1.0", "{type: string, enum: [deployment-run], const: deployment-run}"};
const KindShape disjointKind{"disjoint", "3.1.0", "{type: string, enum: [build-run], const: deployment-run}"};
const KindShape equal30Kind{"equal in 3.0", "3.0.3", equalKind.kind};
const KindShape disjoint30Kind{"disjoint in 3.0", "3.0.3", disjointKind.kind};
const KindShape besideReferenceKind{"beside a $ref", "3.1.0",
                            "{$ref: '#/components/schemas/Kind', enum: [deployment-run], const: deployment-run}"};
const KindShape disjointBesideReferenceKind{"disjoint beside a $ref", "3.1.0",
                                    "{$ref: '#/components/schemas/Kind', enum: [deployment-run], const: build-run}"};
// The const alone, which every command has always read, and the enum alone.
const KindShape constAloneKind{"const alone", "3.1.0", "{type: string, const: deployment-run}"};
const KindShape constAloneBesideReferenceKind{"const alone beside a $ref", "3.1.0",
                                      "{$ref: '#/components/schemas/Kind', const: deployment-run}"};
const KindShape enumAloneKind{"enum alone", "3.1.0", "{type: string, enum: [deployment-run, build-run]}"};

const char* const constRefusedIn30 =
    "Problems in doc.yaml:\nconst keyword is only supported in OpenAPI 3.1 at (24, 15)\n\n";

// The files under the folder by their paths relative to it, with their texts.
std::map<std::string, std::string> writtenFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[std::filesystem::relative(entry.path(), folder).string()] = text.str();
  }
  return files;
}

// The lines of the report that name the change to Run's kind in the components.
std::vector<std::string> kindChanges(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with("in components schemas Run") && line.find("key_modified") == std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

using ConstBesideEnumRun = ZarvaneRun;

// The enum rules judge the enum as written and the const beside it, each value once.
TEST_F(ConstBesideEnumRun, LintChecksTheEnumAndTheConst) {
  writeFile("lint.yaml",
            "version: '1.0'\ncommands:\n  lint:\n    extends: []\n    rules:\n      schema-enum-types: error\n"
            "      schema-enum-no-duplicates: error\n      schema-enum-naming: [error, kebab]\n");
  const std::string at = "doc.yaml: line 24, col 15, Error - ";
  const std::string duplicate = at + "Duplicate enum value. (schema-enum-no-duplicates)";
  const std::string mistyped = at + "Enum value type is not in the schema type. (schema-enum-types)";
  const auto misnamed = [&at](const std::string& value) {
    return at + "Schema enum value '" + value + "' is not in the 'kebab-case' convention. (schema-enum-naming)";
  };
  struct Case {
    KindShape shape;
    int status;
    std::vector<std::string> findings;
  };
  for (const Case& testCase : std::vector<Case>{
           {equalKind, 0, {}},
           {disjointKind, 0, {}},
           {besideReferenceKind, 0, {}},
           {disjointBesideReferenceKind, 0, {}},
           {disjoint30Kind, 2, {}},
           {{"a value repeated in the enum", "3.1.0", "{type: string, enum: [a, b, a], const: a}"}, 1, {duplicate}},
           {{"an enum value of another type", "3.1.0", "{type: string, enum: [a, 1], const: a}"}, 1, {mistyped}},
           {{"a const of another type", "3.1.0", "{type: string, enum: [a], const: 1}"}, 1, {mistyped}},
           {{"a name in both", "3.1.0", "{type: string, enum: [Build_Run], const: Build_Run}"},
            1,
            {misnamed("Build_Run")}},
           {{"a name in each", "3.1.0", "{type: string, enum: [Build_Run], const: Deploy_Run}"},
            1,
            {misnamed("Build_Run"), misnamed("Deploy_Run")}},
       }) {
    SCOPED_TRACE(testCase.shape.name);
    writeFile("doc.yaml", runsDocument(testCase.shape.version, testCase.shape.kind));
    const RunResult lint = run({"lint", "--config", "lint.yaml", "--formatter", "compact", "doc.yaml"});
    EXPECT_EQ(lint.status, testCase.status) << lint.err;
    if (testCase.status == 2) {
      EXPECT_EQ(lint.err, constRefusedIn30);
      continue;
    }
    std::string report;
    for (const std::string& finding : testCase.findings) report += (workDir / finding).string() + "\n";
    if (!report.empty()) report += "\n" + std::to_string(testCase.findings.size()) + " problems\n";
    EXPECT_EQ(lint.out, report) << lint.err;
  }
}

// diff compares the const with the other version's const and the enum with its enum.
TEST_F(ConstBesideEnumRun, DiffComparesEachKeyword) {
  struct Case {
    KindShape from, to;
    int status;
    std::vector<std::string> changes;  // the changes to kind in the components
  };
  for (const Case& testCase : std::vector<Case>{
           {equalKind, equalKind, 0, {}},
           {besideReferenceKind, besideReferenceKind, 0, {}},
           {constAloneKind,
            equalKind,
            1,
            {"  24  36  non-breaking   neither  property_added enum in components schemas Run"}},
           {equalKind,
            constAloneKind,
            1,
            {"  24  36  non-breaking   neither  property_removed enum in components schemas Run"}},
           {enumAloneKind,
            equalKind,
            1,
            {"  24  61  non-breaking   neither  property_added const in components schemas Run",
             "  24  53  non-breaking   neither  element_removed enum 1 in components schemas Run"}},
           {equalKind,
            disjointKind,
            1,
            {"  24  37  non-breaking   neither  element_added enum 0 in components schemas Run",
             "  24  37  non-breaking   neither  element_removed enum 0 in components schemas Run"}},
           {besideReferenceKind,
            disjointBesideReferenceKind,
            1,
            {"  24  82  breaking   neither  property_modified const in components schemas Run"}},
           {equalKind, disjoint30Kind, 2, {}},
       }) {
    SCOPED_TRACE(std::string(testCase.from.name) + " to " + testCase.to.name);
    writeFile("old.yaml", runsDocument(testCase.from.version, testCase.from.kind));
    writeFile("doc.yaml", runsDocument(testCase.to.version, testCase.to.kind));
    const RunResult diff = run({"diff", "--report", "detailed", "old.yaml", "doc.yaml"});
    EXPECT_EQ(diff.status, testCase.status) << diff.err;
    if (testCase.status == 2) {
      EXPECT_EQ(diff.err, constRefusedIn30);
      continue;
    }
    EXPECT_EQ(diff.err, "");
    EXPECT_EQ(kindChanges(diff.out), testCase.changes) << diff.out;
    if (testCase.changes.empty()) {
      EXPECT_EQ(diff.out, "doc.yaml\nNo changes\n");
    }
  }
}

// generate data writes the const where the enum lists it; a 3.0 const is refused. The table of
// const_beside_enum.yaml in the generate_data_met_together test has python-jsonschema and ajv
// judge the values of every shape, and holds the refusals at the enum.
TEST_F(ConstBesideEnumRun, GenerateDataMeetsBothOrRefusesAtTheEnum) {
  const std::string noValue =
      "No value found that the schema accepts: the keyword \"enum\" does not list the value of \"const\" at doc.yaml ";
  struct Case {
    KindShape shape;
    int status;
    std::string written;  // the value, or the message
  };
  for (const Case& testCase : std::vector<Case>{
           {equalKind, 0, "{\n  \"kind\": \"deployment-run\"\n}\n"},
           {disjointKind, 1, noValue + "(24, 36)\n"},
           {disjoint30Kind, 1, constRefusedIn30},
       }) {
    SCOPED_TRACE(testCase.shape.name);
    writeFile("doc.yaml", runsDocument(testCase.shape.version, testCase.shape.kind));
    std::filesystem::remove(workDir / "run.json");
    const RunResult data = run({"generate", "data", "doc.yaml", "-p", "/components/schemas/Run", "-o", "run.json"});
    EXPECT_EQ(data.status, testCase.status);
    if (testCase.status == 0) {
      EXPECT_EQ(data.err, "");
      EXPECT_EQ(readFile("run.json"), testCase.written);
    } else {
      EXPECT_EQ(data.err, testCase.written);
      EXPECT_FALSE(std::filesystem::exists(workDir / "run.json"));
    }
  }
}

// The site shows the one value allowed, and none where no value is; the examples it cannot
// give are named with the schema's place.
TEST_F(ConstBesideEnumRun, TheSiteShowsTheOneAllowedValue) {
  const std::string noValue =
      "No value found that the schema accepts: the keyword \"enum\" does not list the value of \"const\" at doc.yaml ";
  struct Case {
    KindShape shape;
    int status;
    std::string property;  // kind as Run's page draws it
    std::string place;     // where the examples that cannot be given are refused
  };
  for (const Case& testCase : std::vector<Case>{
           {equalKind, 0,
            R"(<Property name="kind" type="string" required allowedValues={ ["\"deployment-run\""] } )"
            R"(slot="properties">)",
            ""},
           {besideReferenceKind, 0,
            R"(<Property name="kind" type="Kind" required allowedValues={ ["\"deployment-run\""] } )"
            R"(href={ "/#resource_Kind" } slot="properties">)",
            ""},
           {disjointKind, 0, R"(<Property name="kind" type="&lt;empty&gt;" required slot="properties">)", "(24, 36)"},
           {disjointBesideReferenceKind, 0,
            R"(<Property name="kind" type="Kind" required href={ "/#resource_Kind" } slot="properties">)",
            "(24, 57)"},
           {equal30Kind, 1, "", ""},
       }) {
    SCOPED_TRACE(testCase.shape.name);
    writeFile("doc.yaml", runsDocument(testCase.shape.version, testCase.shape.kind));
    std::filesystem::remove_all(workDir / "site");
    const RunResult site = run({"generate", "doc", "html", "doc.yaml", "-o", "site"});
    EXPECT_EQ(site.status, testCase.status);
    if (testCase.status != 0) {
      EXPECT_EQ(site.err, constRefusedIn30);
      continue;
    }
    EXPECT_THAT(withoutLayout(readFile("site/src/components/schemas/Run.astro")), ::testing::HasSubstr(testCase.property));
    std::string refusals;
    for (const char* example : {"cURL request", "JavaScript request", "response 200"}) {
      if (testCase.place.empty()) break;
      refusals += std::string("Cannot generate ") + example +
                  " example of POST /runs (site/src/components/operations/StartRun.astro): " + noValue +
                  testCase.place + "\n";
    }
    EXPECT_EQ(site.err, refusals);
  }
}

// The Spring generator, which draws no allowed values, writes for a const beside an enum what
// it writes for the const alone (the other code generators read the document as it does).
TEST_F(ConstBesideEnumRun, SpringWritesWhatTheConstAloneGives) {
  struct Case {
    KindShape shape;
    const char* alone;  // the output folder of the const alone that the shape writes as
  };
  const auto generate = [&](const KindShape& shape, const std::string& output) {
    writeFile("doc.yaml", runsDocument(shape.version, shape.kind));
    std::filesystem::remove_all(workDir / output);
    return run({"generate", "server", "spring", "doc.yaml", "-o", output});
  };
  const std::map<std::string, RunResult> alone{
      {"alone", generate(constAloneKind, "alone")},
      {"aloneBeside", generate(constAloneBesideReferenceKind, "aloneBeside")}};
  for (const Case& testCase : std::vector<Case>{{equalKind, "alone"},
                                                {disjointKind, "alone"},
                                                {besideReferenceKind, "aloneBeside"},
                                                {equal30Kind, nullptr}}) {
    SCOPED_TRACE(testCase.shape.name);
    const RunResult beside = generate(testCase.shape, "beside");
    if (testCase.alone == nullptr) {
      EXPECT_EQ(beside.status, 1);
      EXPECT_EQ(beside.err, constRefusedIn30);
      EXPECT_FALSE(std::filesystem::exists(workDir / "beside"));
      continue;
    }
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.err, alone.at(testCase.alone).err);
    EXPECT_EQ(writtenFiles(workDir / "beside"), writtenFiles(workDir / testCase.alone));
  }
}
