#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jv_generator/src/context.h"

namespace zarvane::jv_generator {

// What "contains" asks of an array: the items at [first, first + count) are built to its
// schema; with "maxContains" (`most`), each other item that fits it too is drawn again
// until it does not once `most` items fit it.
struct ContainsItems {
  const openapi::Schema* schema = nullptr;
  std::uint64_t first = 0, count = 0;
  std::optional<std::uint64_t> most;
};

// An array of count items, count uniform in [min, max]; each item from its prefix schema,
// else the items schema, or 42 without one; items past min only while the budget holds them. SchemaError "Size range must be
// ordered", at the items schema, when max < min. With `unique`, an item equal to an
// earlier one is made again a few times; when the items schema still gives none new, the
// array ends there if it has its minimum, else SchemaError says too few distinct items
// fit. An item past the minimum count whose schema fits no value, drawn again to be
// distinct or not, or to keep to maxContains, ends the array; a demanded one that keeps
// fitting "contains" past maxContains is SchemaError.
class ArrayPart : public GenBase {
 public:
  // `prefix`: the schemas of the first items in turn (null for anything); `items` serves
  // the items after them.
  ArrayPart(const openapi::Schema* items, std::uint64_t min, std::uint64_t max, bool unique = false,
            std::vector<const openapi::Schema*> prefix = {}, ContainsItems contains = {});
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  // The schema of the item at the position; null for anything.
  const openapi::Schema* schemaAt(std::size_t position) const;
  // Fills the last item afresh until it differs from the ones before it; false when the
  // tries run out, or an item past the minimum count is left out.
  bool makeDistinct(Context& context, jv::JV& array, std::uint64_t share);
  // Writes the item at the position; one past the minimum count as optional, within `share`
  // of the room left, false when it is left out.
  bool fill(Context& context, jv::JV& item, std::size_t position, std::uint64_t share) const;
  // Draws the last item again while it fits "contains" and `matched` items fit it already,
  // with those still to be built to it, as many as maxContains allows; counts it in
  // `matched` when it fits. False when the draws run out or the item is left out.
  bool keepToMostContained(Context& context, jv::JV& array, std::uint64_t share, std::uint64_t& matched) const;

  const openapi::Schema* items_;
  std::vector<const openapi::Schema*> prefix_;
  std::uint64_t min_, max_;
  bool unique_;
  ContainsItems contains_;
  // Whether the items' part has been told how many distinct values it must give.
  bool told_ = false;
};

using NamedSchemas = std::vector<std::pair<std::string, const openapi::Schema*>>;

// An optional property and those its presence demands ("dependentRequired", and the
// required names of its "dependentSchemas", however deep), none of them required anyway.
struct OptionalProperty {
  std::string name;
  const openapi::Schema* schema;
  NamedSchemas demands;
};

// The members an object whose schema gives no count bound gets from the configured counts:
// they are made up to a count drawn from [least, most] with `spare` ones, which its schema
// does not describe, each written while the budget holds it. No spare ones: no count drawn.
struct ConfiguredMembers {
  std::uint64_t least = 0, most = 0;
  NamedSchemas spare;
};

// Every required property, then k of the optional ones chosen in list order, k uniform in
// [lo, hi]: `fewest` of them, what the schema's own bounds demand, whatever the budget, the
// others only while it holds them. An optional property whose schema fits no value, or
// which the budget cannot hold, is left out, another taken instead. One taken brings the
// properties it demands, written as required ones are and counted among the k; one whose
// demands would take the properties beside the required ones past `most` is not taken.
// Then every extra property: those the schema does not describe, written so that the
// object reaches its minProperties; then the configured members.
class ObjectPart : public GenBase {
 public:
  ObjectPart(NamedSchemas required, std::vector<OptionalProperty> optional, std::uint64_t lo, std::uint64_t hi,
             std::uint64_t fewest, std::uint64_t most, NamedSchemas extra = {}, ConfiguredMembers configured = {});
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  NamedSchemas required_, extra_;
  std::vector<OptionalProperty> optional_;
  std::uint64_t lo_, hi_, fewest_, most_;
  ConfiguredMembers configured_;
};

}  // namespace zarvane::jv_generator
