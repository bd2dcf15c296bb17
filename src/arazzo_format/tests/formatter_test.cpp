/*
 * Checks the Arazzo formatter at three levels: the pointer rules alone, whole documents written
 * under a configured section, and the reading of the section with the errors a bad one raises.
 * withSection turns JSON text into a configured Formatter, and compact runs a document through it
 * and returns the text.
 */
#include "arazzo_format/src/formatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::arazzo_format {
namespace {

// The parsed section is a local that ends with this call, so the returned formatter must keep
// nothing that points into it.
Formatter withSection(const std::string& sectionJson) {
  const auto section = jv::readString(sectionJson, FileFormat::JSON);
  Formatter formatter;
  formatter.setConfig(section->root());
  return formatter;
}

// The result has no spaces or line breaks only when the formatter's section sets indent to 0.
std::string compact(const Formatter& formatter, const std::string& json) {
  const auto doc = jv::readString(json, FileFormat::JSON);
  std::ostringstream out;
  formatter.process(doc.get(), out, FileFormat::JSON);
  return out.str();
}

// The rows reach every kind but Reusable, which no pointer can give; the last three show places
// that fall back to Default, among them the steps array itself.
TEST(ArazzoPointerRules, ClassifyObjectsByTheirPointer) {
  struct Case {
    const char* pointer;
    ConfigKey key;
  };
  for (const auto& [pointer, key] : std::initializer_list<Case>{
           {"", ConfigKey::Arazzo},
           {"/info", ConfigKey::Info},
           {"/sourceDescriptions/0", ConfigKey::SourceDescription},
           {"/workflows/0", ConfigKey::Workflow},
           {"/workflows/0/steps/1", ConfigKey::Step},
           {"/components/parameters/p", ConfigKey::Parameter},
           {"/workflows/0/parameters/0", ConfigKey::Parameter},
           {"/workflows/0/steps/0/parameters/0", ConfigKey::Parameter},
           {"/workflows/0/steps/0/requestBody", ConfigKey::RequestBody},
           {"/components/successActions/done", ConfigKey::SuccessAction},
           {"/workflows/0/successActions/0", ConfigKey::SuccessAction},
           {"/workflows/0/steps/0/onSuccess/0", ConfigKey::SuccessAction},
           {"/components/failureActions/retry", ConfigKey::FailureAction},
           {"/workflows/0/failureActions/0", ConfigKey::FailureAction},
           {"/workflows/0/steps/0/onFailure/0", ConfigKey::FailureAction},
           {"/components", ConfigKey::Components},
           {"/workflows/0/steps/0/requestBody/replacements/0", ConfigKey::PayloadReplacement},
           {"/components/successActions/done/criteria/0", ConfigKey::Criterion},
           {"/workflows/0/failureActions/0/criteria/0", ConfigKey::Criterion},
           {"/workflows/0/steps/0/successCriteria/0", ConfigKey::Criterion},
           {"/workflows/0/steps/0/successCriteria/0/type", ConfigKey::CriterionExpressionType},
           {"/components/inputs/in", ConfigKey::Default},
           {"/workflows/0/outputs", ConfigKey::Default},
           {"/workflows/0/steps", ConfigKey::Default},
       }) {
    SCOPED_TRACE(pointer);
    EXPECT_EQ(jpointerToConfigKey(pointer), key);
  }
}

TEST(ArazzoFormatter, OrdersEachKindAsConfigured) {
  const Formatter formatter = withSection(R"({"openapi": {"format": "yaml"}, "arazzo": {"indent": 0,
      "property_order": {"default": "sorted", "step": ["stepId", "operationId"], "criterion": "original"}}})");
  // The "yaml" belongs to the openapi member; taking it here would turn the JSON expected below
  // into YAML.
  EXPECT_FALSE(formatter.config.targetFormat.has_value());
  struct Case {
    const char* source;
    const char* expected;
  };
  // In the first row the root falls under the sorted default, so arazzo precedes workflows, while
  // the step puts its two listed names first and the unlisted x-note after them. In the second,
  // criterion is original: sorting would have put context before type.
  for (const auto& [source, expected] : std::initializer_list<Case>{
           {R"({"workflows": [{"steps": [{"x-note": 1, "operationId": "o", "stepId": "s"}], "workflowId": "w"}],)"
            R"( "arazzo": "1.0.0"})",
            R"({"arazzo":"1.0.0","workflows":[{"steps":[{"stepId":"s","operationId":"o","x-note":1}],)"
            R"("workflowId":"w"}]})"},
           {R"({"workflows": [{"steps": [{"successCriteria": [{"type": "regex", "context": "c"}]}]}]})",
            R"({"workflows":[{"steps":[{"successCriteria":[{"type":"regex","context":"c"}]}]}]})"},
           // Objects of no kind keep their source order even with a sorted default.
           {R"({"components": {"inputs": {"in": {"type": "object", "properties": {}}}}})",
            R"({"components":{"inputs":{"in":{"type":"object","properties":{}}}}})"},
       }) {
    SCOPED_TRACE(source);
    EXPECT_EQ(compact(formatter, source), expected);
  }
}

TEST(ArazzoFormatter, ReadsItsOwnPartOfTheSection) {
  const Formatter recommended = withSection(R"({"extends": ["recommended"], "openapi": {}})");
  // With no arazzo member, this order can come only from the preset named in extends.
  EXPECT_EQ(recommended.config.fixedPropertyOrder(ConfigKey::Step).front(), "workflowId");
  // 10 is the largest indent accepted, so this line also guards the upper bound.
  EXPECT_EQ(withSection(R"({"arazzo": {"format": "json", "indent": 10}})").config.targetFormat, FileFormat::JSON);
  struct Case {
    const char* section;
    const char* message;
  };
  // The last row fails because operation is not among the words stringToConfigKey knows.
  for (const auto& [section, message] : std::initializer_list<Case>{
           {R"({"arazzo": {"indent": -2}})", "Invalid indent size; the values are 0 to 10"},
           {R"({"arazzo": 1})", "An object value is expected for 'arazzo'."},
           {R"({"arazzo": {"property_order": {"operation": "sorted"}}})", "Unknown configuration key: operation"},
       }) {
    SCOPED_TRACE(section);
    try {
      withSection(section);
      // Reached only when no error was raised; without it a section wrongly accepted would pass
      // the test.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace zarvane::arazzo_format
