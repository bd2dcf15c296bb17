#include "jv_generator/src/no_value_reason.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "openapi/src/schema.h"

namespace zarvane::jv_generator {
namespace {

using openapi::Schema;

std::optional<std::string> countConflict(std::string_view lowName, std::optional<std::uint64_t> low,
                                         std::string_view highName, std::optional<std::uint64_t> high) {
  if (!low || !high || *low <= *high) return std::nullopt;
  return fmt::format("The bounds conflict: {} {} is above {} {}", lowName, *low, highName, *high);
}

std::optional<std::string> ownConflict(const Schema& schema) {
  if (auto numbers = boundsConflict(schema.effectiveMinimum(), schema.effectiveMaximum())) return numbers;
  if (auto lengths = countConflict("minLength", schema.minLength(), "maxLength", schema.maxLength())) return lengths;
  if (auto items = countConflict("minItems", schema.minItems(), "maxItems", schema.maxItems())) return items;
  return countConflict("minProperties", schema.minProperties(), "maxProperties", schema.maxProperties());
}

// A required property whose schema accepts no value.
std::optional<std::string> requiredRefused(const Schema& schema) {
  for (const std::string& name : schema.required()) {
    const Schema* property = schema.property(name);
    if (property && property->isFalsy()) return fmt::format("The required property \"{}\" accepts no value", name);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> boundsConflict(const std::optional<number::Limit>& low,
                                          const std::optional<number::Limit>& high) {
  if (!low || !high) return std::nullopt;
  const int order = low->value.compare(high->value);
  if (order < 0 || (order == 0 && !low->exclusive && !high->exclusive)) return std::nullopt;
  return fmt::format("The bounds conflict: {} {} is {} {} {}", low->exclusive ? "exclusiveMinimum" : "minimum",
                     low->value.string(), order == 0 ? "not below" : "above",
                     high->exclusive ? "exclusiveMaximum" : "maximum", high->value.string());
}

std::string noValueReason(const Schema& schema) {
  // The schema and its allOf members, however nested, each once; the list is the work list.
  std::vector<const Schema*> members{&schema};
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (auto conflict = ownConflict(*members[i])) return *conflict;
    if (auto refused = requiredRefused(*members[i])) return *refused;
    for (const auto& node : members[i]->allOfNodes()) {
      const Schema* member = openapi::resolveAs<const Schema>(node.get());
      if (member && std::ranges::find(members, member) == members.end()) members.push_back(member);
    }
  }
  if (const Schema* negated = openapi::resolveAs<const Schema>(schema.notNode()); negated && negated->isTruthy()) {
    return "The schema is false: no value fits it";
  }
  return "No value fits the schema: its keywords exclude one another";
}

}  // namespace zarvane::jv_generator
