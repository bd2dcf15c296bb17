#include "jv_generator/src/sample_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/format_parts.h"
#include "jv_schema/src/jv_dialect_registry.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema/src/jv_validation_result.h"
#include "openapi/src/standalone_schema_writer.h"

namespace zarvane::jv_generator {

namespace {

// The keywords whose subschemas every value they reach must fit, and whose values the
// generator builds from them: a schema, a list of schemas, or a map of them. Under the
// others (alternatives, "not", conditions) a format tells values apart, so it stays.
constexpr std::string_view kSchemaSlots[] = {"items", "additionalProperties"};
constexpr std::string_view kSchemaLists[] = {"prefixItems", "items"};
constexpr std::string_view kSchemaMaps[] = {"properties", "patternProperties"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Removes the formats the generator builds from the schema and the subschemas its values
// are built from. The text is the standalone writer's, finite and without references, so
// the walk ends.
void dropBuiltFormats(jv::JV& schema) {
  if (schema.type() != jv::JV::Type::Object) return;
  if (const jv::JV* format = schema.property("format");
      format && format->type() == jv::JV::Type::String && isBuiltFormat(format->string())) {
    schema.removeProperty("format");
  }
  for (const auto& [keyword, value] : schema.object()) {
    if (listed(kSchemaSlots, keyword)) dropBuiltFormats(*value);
    if (value->type() == jv::JV::Type::Array && listed(kSchemaLists, keyword)) {
      for (std::size_t i = 0; i < value->size(); ++i) dropBuiltFormats(*value->at(i));
    }
    if (listed(kSchemaMaps, keyword) && value->type() == jv::JV::Type::Object) {
      for (const auto& [name, member] : value->object()) dropBuiltFormats(*member);
    }
  }
}

}  // namespace

SampleCheck::SampleCheck(const openapi::Schema* schema, bool trustBuiltFormats) {
  std::string text;
  openapi::writeToString(schema, text, FileFormat::JSON);
  schemaText_ = jv::readString(text, FileFormat::JSON);
  if (trustBuiltFormats) dropBuiltFormats(*schemaText_->root());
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

SampleChecks::SampleChecks() = default;
SampleChecks::~SampleChecks() = default;

const SampleCheck& SampleChecks::of(const openapi::Schema* schema) {
  std::unique_ptr<SampleCheck>& check = checks_[schema];
  if (!check) check = std::make_unique<SampleCheck>(schema, true);
  return *check;
}

std::string SampleCheck::refusal(const jv::JV& value) const {
  jv::schema::JVValidationResult result;
  compiled_->validate(&value, result);
  if (result.issues.empty()) return {};
  // An applicator's own issue comes after those of the subschemas it tried; one that only
  // says a member, an item or a subschema failed names the keyword least well.
  static constexpr std::string_view kPassingOn[] = {"properties", "patternProperties", "additionalProperties",
                                                    "items",      "prefixItems",       "additionalItems",
                                                    "allOf",      "$ref",              "$dynamicRef",
                                                    "dependentSchemas", "then",        "else"};
  const auto named = std::find_if(result.issues.rbegin(), result.issues.rend(), [](const auto& candidate) {
    return std::ranges::find(kPassingOn, candidate.keyword) == std::end(kPassingOn);
  });
  const auto& issue = named == result.issues.rend() ? result.issues.back() : *named;
  const std::string where = issue.instanceLocation();
  return fmt::format("the keyword \"{}\" is not met {}: {}", issue.keyword,
                     where.empty() ? "by the value" : "at " + where, issue.message);
}

}  // namespace zarvane::jv_generator
