#include "jv_generator/src/extra_properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/ecma_script_regex.h"
#include "jv_generator/src/merged_schema.h"
#include "jv_generator/src/pattern_sampler.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"
#include "regex_test_strings/src/run_engine.h"

namespace zarvane::jv_generator {
namespace {

// Numbered names tried for additional properties before giving up on finding free ones.
constexpr std::uint64_t kNumberedNameTries = 1000;

class NameChoice {
 public:
  NameChoice(const MergedSchema& schema, std::uint64_t count) : schema_(schema), count_(count) {}

  bool full() const { return chosen_.size() >= count_; }

  // Takes the name unless "properties" describes it or it is taken already.
  void offer(std::string name, const openapi::Schema* valueSchema) {
    const bool described = std::ranges::any_of(schema_.properties, [&name](const auto& p) { return p.first == name; });
    const bool taken = std::ranges::any_of(chosen_, [&name](const auto& p) { return p.first == name; });
    if (!described && !taken && !full()) chosen_.emplace_back(std::move(name), valueSchema);
  }

  NamedSchemas take() { return std::move(chosen_); }

 private:
  const MergedSchema& schema_;
  std::uint64_t count_;
  NamedSchemas chosen_;
};

}  // namespace

NamedSchemas extraProperties(const MergedSchema& schema, std::uint64_t count) {
  NameChoice choice(schema, count);
  std::vector<std::pair<EcmaScriptRegex, const openapi::Schema*>> patterns;
  for (const auto& [pattern, valueSchema] : schema.patternProperties) {
    // A pattern the matcher cannot read gives no names, and cannot rule any out.
    try {
      patterns.emplace_back(EcmaScriptRegex(pattern), valueSchema);
    } catch (const InvalidPatternError&) {
      continue;
    }
    if (valueSchema && valueSchema->isFalsy()) continue;
    for (std::string& name : matching_test_strings(std::string(pattern)).strings) {
      choice.offer(std::move(name), valueSchema);
    }
    for (std::string& name : sampledPatternStrings(pattern, 0, std::nullopt, count)) {
      choice.offer(std::move(name), valueSchema);
    }
  }
  // A name a pattern accepts takes that pattern's schema instead of additionalProperties.
  const auto patternSchemaOf = [&patterns](const std::string& name) -> std::optional<const openapi::Schema*> {
    for (const auto& [pattern, valueSchema] : patterns) {
      try {
        if (pattern.search(name)) return valueSchema;
      } catch (const PatternTooComplexError&) {
        return nullptr;
      }
    }
    return std::nullopt;
  };
  for (std::uint64_t n = 1; !choice.full() && n <= count + kNumberedNameTries; ++n) {
    std::string name = "property" + std::to_string(n);
    if (const auto patternSchema = patternSchemaOf(name)) {
      if (!*patternSchema || !(*patternSchema)->isFalsy()) choice.offer(std::move(name), *patternSchema);
    } else if (schema.additionalAllowed) {
      choice.offer(std::move(name), schema.additionalProperties);
    }
  }
  if (!choice.full()) {
    throw SchemaError(fmt::format("minProperties {} asks for more properties than the object may have: {} named by "
                                  "\"properties\", and no more names fit its patternProperties{}",
                                  schema.minProperties.value_or(0), schema.properties.size(),
                                  schema.additionalAllowed ? "" : " while additionalProperties is false"));
  }
  return choice.take();
}

}  // namespace zarvane::jv_generator
