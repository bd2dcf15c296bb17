/*
 * Words the reason why a schema accepts no value, by testing for known contradictions from the
 * most specific to a general fallback. The tests cover the schema together with its allOf members,
 * gathered first into one flat list. When the reason is a required property that accepts nothing,
 * the search follows that property down in case an "enum" there is the cause. Separately, unions
 * whose alternatives all lead back to themselves are detected and the answers cached by schema
 * address.
 */
#include "jv_generator/src/no_value_reason.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/schema.h"

namespace zarvane::jv_generator {
namespace {

using openapi::Schema;

constexpr std::string_view kEmptyEnum = "No value found that the schema accepts: the keyword \"enum\" lists no value";
constexpr std::string_view kConstOutsideEnum =
    "No value found that the schema accepts: the keyword \"enum\" does not list the value of \"const\"";

std::optional<std::string> countConflict(std::string_view lowName, std::optional<std::uint64_t> low,
                                         std::string_view highName, std::optional<std::uint64_t> high) {
  // Equal counts do not conflict, since both ends are inclusive: 3 to 3 still admits a length of
  // 3.
  if (!low || !high || *low <= *high) return std::nullopt;
  return fmt::format("The bounds conflict: {} {} is above {} {}", lowName, *low, highName, *high);
}

std::optional<std::string> ownConflict(const Schema& schema) {
  // The first conflict found is the one told, so a schema with several shows its numeric bounds
  // before its lengths, items and properties.
  if (auto numbers = boundsConflict(schema.effectiveMinimum(), schema.effectiveMaximum())) return numbers;
  if (auto lengths = countConflict("minLength", schema.minLength(), "maxLength", schema.maxLength())) return lengths;
  if (auto items = countConflict("minItems", schema.minItems(), "maxItems", schema.maxItems())) return items;
  return countConflict("minProperties", schema.minProperties(), "maxProperties", schema.maxProperties());
}

// The name of a required property whose schema accepts no value, and that schema.
std::optional<std::pair<std::string_view, const Schema*>> requiredRefused(const Schema& schema) {
  for (const std::string& name : schema.required()) {
    const Schema* property = schema.property(name);
    if (property && property->isFalsy()) return std::pair<std::string_view, const Schema*>(name, property);
  }
  return std::nullopt;
}

bool listsNoValue(const Schema& schema) { return schema.hasEnum() && schema.enumValues().empty(); }

// The schema and its allOf members, however nested, each once; the list is the work list.
std::vector<const Schema*> allOfClosure(const Schema& schema) {
  std::vector<const Schema*> members{&schema};
  // Walks by index because push_back may move the elements, which would invalidate an iterator.
  // Members already listed are not added again, so allOf cycles end.
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (const auto& node : members[i]->allOfNodes()) {
      const Schema* member = openapi::resolveAs<const Schema>(node.get());
      if (member && std::ranges::find(members, member) == members.end()) members.push_back(member);
    }
  }
  return members;
}

// The schema and its members give the reason, or name the required property that has it.
struct OwnReason {
  std::optional<SchemaError> error;
  const Schema* refusedProperty = nullptr;
};

OwnReason ownReason(const Schema& schema) {
  const std::vector<const Schema*> members = allOfClosure(schema);
  // A separate pass ahead of the bounds, so that an "enum" fault in a late member is told before a
  // bounds conflict in an early one. These errors point at the member itself; those below point at
  // the outer schema.
  for (const Schema* member : members) {
    if (listsNoValue(*member)) return {SchemaError(std::string(kEmptyEnum), member, "enum")};
    if (member->constOutsideEnum()) return {SchemaError(std::string(kConstOutsideEnum), member, "enum")};
  }
  for (const Schema* member : members) {
    if (auto conflict = ownConflict(*member)) return {SchemaError(*conflict, &schema)};
    if (const auto refused = requiredRefused(*member)) {
      return {SchemaError(fmt::format("The required property \"{}\" accepts no value", refused->first), &schema),
              refused->second};
    }
  }
  // A "not" over a schema that accepts everything leaves nothing to accept.
  if (const Schema* negated = openapi::resolveAs<const Schema>(schema.notNode()); negated && negated->isTruthy()) {
    return {SchemaError("The schema is false: no value fits it", &schema)};
  }
  return {SchemaError("No value fits the schema: its keywords exclude one another", &schema)};
}

// Required properties that accept no value nest no deeper than a schema's own answer does;
// the walk down them stops here all the same.
constexpr int kDeepestRequired = 64;

// The reason of a union whose alternatives listed under the keyword each reach it again.
std::optional<SchemaError> selfReaching(const Schema& schema, const openapi::NodeList& nodes, std::string_view keyword) {
  bool any = false;
  for (const auto& node : nodes) {
    const Schema* alternative = openapi::resolveAs<const Schema>(node.get());
    // An alternative that accepts nothing offers no way out of the loop, so it does not count
    // against the finding.
    if (!alternative || alternative->isFalsy()) continue;
    const std::vector<const Schema*> joined = allOfClosure(*alternative);
    // One alternative that does not lead back is enough to clear the union.
    if (std::ranges::find(joined, &schema) == joined.end()) return std::nullopt;
    any = true;
  }
  // Without this, an empty list, or one holding only skipped alternatives, would be reported as
  // reaching itself.
  if (!any) return std::nullopt;
  return SchemaError(fmt::format("Every {} alternative reaches this schema again through allOf, at the same value, "
                                 "so no value meets it: checking one would never end",
                                 keyword),
                     &schema, std::string(keyword));
}

}  // namespace

const SchemaError* SelfReachingUnions::reason(const Schema& schema) {
  if (schema.oneOfNodes().empty() && schema.anyOfNodes().empty()) return nullptr;
  // An empty optional is stored as an answer too, so a schema found clear is not searched again.
  // The pointer returned stays valid as the map grows, because std::unordered_map does not move
  // its elements on rehashing.
  auto [place, added] = found_.try_emplace(&schema);
  if (added) {
    place->second = selfReaching(schema, schema.oneOfNodes(), "oneOf");
    if (!place->second) place->second = selfReaching(schema, schema.anyOfNodes(), "anyOf");
  }
  return place->second ? &*place->second : nullptr;
}

std::optional<std::string> boundsConflict(const std::optional<number::Limit>& low,
                                          const std::optional<number::Limit>& high) {
  if (!low || !high) return std::nullopt;
  const int order = low->value.compare(high->value);
  // Equal bounds leave exactly one value, and only if both include it: minimum 5 with
  // exclusiveMaximum 5 is told as "minimum 5 is not below exclusiveMaximum 5".
  if (order < 0 || (order == 0 && !low->exclusive && !high->exclusive)) return std::nullopt;
  return fmt::format("The bounds conflict: {} {} is {} {} {}", low->exclusive ? "exclusiveMinimum" : "minimum",
                     low->value.string(), order == 0 ? "not below" : "above",
                     high->exclusive ? "exclusiveMaximum" : "maximum", high->value.string());
}

SchemaError noValueError(const Schema& schema) {
  OwnReason outer = ownReason(schema);
  // A required property refused for its "enum" is told at that keyword: the place to mend.
  OwnReason inner = outer;
  // Every return of ownReason sets an error, so the dereferences here hold. If the walk ends
  // without meeting an "enum", the outer reason is told, which names the first refused property
  // rather than the deepest.
  for (int depth = 0; inner.refusedProperty && depth < kDeepestRequired; ++depth) {
    inner = ownReason(*inner.refusedProperty);
    if (inner.error->member() == "enum") return *inner.error;
  }
  return *outer.error;
}

}  // namespace zarvane::jv_generator
