#include "zarvane_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/sample_check.h"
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
