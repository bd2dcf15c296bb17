#include "jv_generator/src/sample_check.h"

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema/src/jv_validation_result.h"
#include "openapi/src/standalone_schema_writer.h"

namespace zarvane::jv_generator {

SampleCheck::SampleCheck(const openapi::Schema* schema) {
  std::string text;
  openapi::writeToString(schema, text, FileFormat::JSON);
  schemaText_ = jv::readString(text, FileFormat::JSON);
  auto& dialects = jv::schema::JVDialectRegistry::instance();
  // Formats are asserted for this schema only; the process default stays off.
  dialects.setStrictFormat(true);
  compiled_ = std::make_unique<jv::schema::JVSchema>(schemaText_->root());
  dialects.setStrictFormat(false);
}

SampleCheck::~SampleCheck() = default;

std::vector<std::string> SampleCheck::problems(const jv::JV& value) const {
  jv::schema::JVValidationResult result;
  compiled_->validate(&value, result);
  std::vector<std::string> lines;
  for (const auto& issue : result.issues) lines.push_back(issue.instanceLocation() + ": " + issue.message);
  return lines;
}

}  // namespace zarvane::jv_generator
