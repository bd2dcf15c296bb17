// A keyword the schema's declared draft does not have is no keyword there: generate data does
// not keep to it and diff does not compare it, while under the first draft that has it both
// do.
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using DialectKeywordRun = ZarvaneRun;

namespace {

constexpr const char* draft4 = "http://json-schema.org/draft-04/schema#";
constexpr const char* draft6 = "http://json-schema.org/draft-06/schema#";
constexpr const char* draft7 = "http://json-schema.org/draft-07/schema#";
constexpr const char* draft2020 = "https://json-schema.org/draft/2020-12/schema";

// A document whose one operation takes the request body S, written as `schema` (its members
// at six spaces), with `jsonSchemaDialect` at the root when it is given.
std::string document(const std::string& schema, const std::string& rootDialect = "") {
  return "openapi: 3.1.0\n"
         "info: {title: T, version: 1.0.0}\n" +
         (rootDialect.empty() ? "" : "jsonSchemaDialect: " + rootDialect + "\n") +
         "paths:\n"
         "  /s:\n"
         "    post:\n"
         "      requestBody:\n"
         "        content:\n"
         "          application/json:\n"
         "            schema: {$ref: '#/components/schemas/S'}\n"
         "      responses:\n"
         "        '204': {description: done}\n"
         "components:\n"
         "  schemas:\n"
         "    S:\n" +
         schema;
}

struct Case {
  std::string without;  // the schema without the keyword
  std::string keyword;  // the keyword's lines, at six spaces
  const char* lacking;  // a draft without the keyword
  const char* having;   // the first draft with it
};

const std::vector<Case> cases{
    {"      type: integer\n      minimum: 1\n      maximum: 2\n", "      const: 7\n", draft4, draft6},
    {"      type: integer\n      minimum: 1\n      maximum: 2\n",
     "      if: {minimum: 1}\n      then: {minimum: 3}\n", draft6, draft7},
    {"      type: array\n      minItems: 1\n      items: {type: integer, minimum: 0, maximum: 5}\n",
     "      contains: {type: string}\n", draft4, draft6},
    {"      type: array\n      minItems: 1\n      items: {type: integer, minimum: 0, maximum: 5}\n",
     "      prefixItems: [{type: string}]\n", draft7, draft2020},
};

std::string declaring(const char* draft) { return std::string("      $schema: '") + draft + "'\n"; }

}  // namespace

TEST_F(DialectKeywordRun, AKeywordTheDeclaredDraftLacksIsNotRead) {
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.keyword);
    // Under a draft without it, the keyword changes no value and no comparison.
    for (const auto& [withKeyword, withoutKeyword] : std::vector<std::pair<std::string, std::string>>{
             {document(declaring(testCase.lacking) + testCase.without + testCase.keyword),
              document(declaring(testCase.lacking) + testCase.without)},
             // Declared by the document's jsonSchemaDialect.
             {document(testCase.without + testCase.keyword, testCase.lacking),
              document(testCase.without, testCase.lacking)},
         }) {
      writeFile("with.yaml", withKeyword);
      writeFile("without.yaml", withoutKeyword);
      const RunResult with = run({"generate", "data", "with.yaml", "-p", "/components/schemas/S", "-o", "with.json", "-n", "5"});
      EXPECT_EQ(with.err, "");
      EXPECT_EQ(with.status, 0);
      ASSERT_EQ(run({"generate", "data", "without.yaml", "-p", "/components/schemas/S", "-o", "without.json", "-n", "5"})
                    .status,
                0);
      EXPECT_EQ(readFile("with.json"), readFile("without.json"));
      const RunResult diff = run({"diff", "without.yaml", "with.yaml"});
      EXPECT_EQ(diff.out, "with.yaml\nNo changes\n");
      EXPECT_EQ(diff.status, 0);
    }
    // Under the first draft that has it, the keyword is kept to (the values change, or none
    // fits) and compared.
    writeFile("with.yaml", document(declaring(testCase.having) + testCase.without + testCase.keyword));
    writeFile("without.yaml", document(declaring(testCase.having) + testCase.without));
    std::filesystem::remove(workDir / "with.json");
    const RunResult with = run({"generate", "data", "with.yaml", "-p", "/components/schemas/S", "-o", "with.json", "-n", "5"});
    ASSERT_EQ(run({"generate", "data", "without.yaml", "-p", "/components/schemas/S", "-o", "without.json", "-n", "5"})
                  .status,
              0);
    EXPECT_TRUE(with.status == 1 ? !std::filesystem::exists(workDir / "with.json")
                                 : with.status == 0 && readFile("with.json") != readFile("without.json"))
        << with.status << with.err;
    const RunResult diff = run({"diff", "without.yaml", "with.yaml"});
    EXPECT_THAT(diff.out, ::testing::HasSubstr("breaking  Operation modified POST /s"));
    EXPECT_EQ(diff.status, 1);
  }
}
