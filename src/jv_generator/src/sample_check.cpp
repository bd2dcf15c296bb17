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
// are built from. The text is the standalone writer's, finite, its references leading
// elsewhere, so the walk ends.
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
  openapi::writeWholeToString(schema, text);
  schemaText_ = jv::readString(text, FileFormat::JSON);
  // A linked text holds the schema as its first definition; the others keep their formats,
  // since they may serve as alternatives too.
  jv::JV* root = schemaText_->root();
  if (jv::JV* defs = root->property("$defs")) root = defs->property("s0");
  if (trustBuiltFormats) dropBuiltFormats(*root);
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

namespace {

std::size_t depthOf(const jv::JV* value) {
  std::size_t depth = 0;
  for (; value; value = value->parent()) ++depth;
  return depth;
}

}  // namespace

std::optional<SampleCheck::Miss> SampleCheck::miss(const jv::JV& value) const {
  jv::schema::JVValidationResult result;
  compiled_->validate(&value, result);
  if (result.issues.empty()) return std::nullopt;
  // An applicator's own issue comes after those of the subschemas it tried; one that only
  // says a member, an item or a subschema failed names the keyword least well. Of the rest,
  // the one about the innermost value names the smallest part to draw again.
  static constexpr std::string_view kPassingOn[] = {"properties", "patternProperties", "additionalProperties",
                                                    "items",      "prefixItems",       "additionalItems",
                                                    "allOf",      "$ref",              "$dynamicRef",
                                                    "dependentSchemas", "then",        "else"};
  const jv::schema::JVValidationResult::Issue* chosen = &result.issues.back();
  std::size_t chosenDepth = 0;
  for (const auto& issue : result.issues) {
    if (std::ranges::find(kPassingOn, issue.keyword) != std::end(kPassingOn)) continue;
    const std::size_t depth = depthOf(issue.instance);
    if (chosenDepth == 0 || depth >= chosenDepth) {
      chosen = &issue;
      chosenDepth = depth;
    }
  }
  const std::string where = chosen->instanceLocation();
  return Miss{chosen->instance ? chosen->instance : &value,
              fmt::format("the keyword \"{}\" is not met {}: {}", chosen->keyword,
                          where.empty() ? "by the value" : "at " + where, chosen->message)};
}

}  // namespace zarvane::jv_generator
