#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/jv_schema.h"

namespace zarvane::jv::schema::testing {

inline std::unique_ptr<JVDoc> parseJson(const std::string& text) { return readString(text, FileFormat::JSON); }

// A JSON file of this folder.
inline std::unique_ptr<JVDoc> readFixture(const std::string& name) {
  std::ifstream file(std::string(ZARVANE_TEST_DATA) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return parseJson(text.str());
}

// A schema compiled from JSON text in the given dialect (when it names none itself);
// the text's document is gone afterwards.
inline std::unique_ptr<JVSchema> compile(const std::string& schemaText, const std::string& dialect) {
  JVDialectRegistry::instance().setDefaultDialect(dialect);
  auto document = parseJson(schemaText);
  return std::make_unique<JVSchema>(document->root());
}

inline std::unique_ptr<JVSchema> compileDraft4(const std::string& schemaText) {
  return compile(schemaText, "draft-04");
}

struct Outcome {
  bool valid;
  std::vector<std::string> messages;
};

inline Outcome validate(const JVSchema& schema, const JV* value) {
  JVValidationResult result;
  Outcome outcome{schema.validate(value, result), {}};
  for (const auto& issue : result.issues) outcome.messages.push_back(issue.message);
  return outcome;
}

inline Outcome validateText(const JVSchema& schema, const std::string& instanceText) {
  auto instance = parseJson(instanceText);
  return validate(schema, instance->root());
}

// The issue of the false schema.
inline constexpr const char* noValue = "No value is allowed here";

// Cases of one schema text against one instance text, with the answer and the messages.
struct KeywordCase {
  const char* schema;
  const char* instance;
  bool valid;
  std::vector<std::string> messages;
};

inline void checkCases(const std::string& dialect, const std::vector<KeywordCase>& cases) {
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + " on " + c.instance);
    auto schema = compile(c.schema, dialect);
    auto outcome = validateText(*schema, c.instance);
    EXPECT_EQ(outcome.valid, c.valid);
    EXPECT_THAT(outcome.messages, ::testing::ElementsAreArray(c.messages));
  }
}

}  // namespace zarvane::jv::schema::testing
