#include "jv_generator/src/container_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

namespace {

// Draws of one item before the items schema counts as out of new values.
constexpr int kDistinctTries = 16;

}  // namespace

ArrayPart::ArrayPart(const openapi::Schema* items, std::uint64_t min, std::uint64_t max, bool unique,
                     std::vector<const openapi::Schema*> prefix)
    : items_(items), prefix_(std::move(prefix)), min_(min), max_(max), unique_(unique) {
  if (max < min) throw SchemaError("Size range must be ordered", items);
}

void ArrayPart::fill(Context& context, jv::JV& item, std::size_t position) const {
  const openapi::Schema* schema = position < prefix_.size() ? prefix_[position] : items_;
  if (schema) {
    context.generate(schema, item);
  } else {
    context.generateTruthy(item);
  }
}

bool ArrayPart::makeDistinct(Context& context, jv::JV& array) {
  const std::size_t last = array.size() - 1;
  jv::JV& item = *array.at(last);
  for (int attempt = 0; attempt < kDistinctTries; ++attempt) {
    bool repeated = false;
    for (std::size_t i = 0; i < last && !repeated; ++i) repeated = array.at(i)->equal(item);
    if (!repeated) return true;
    if (!(last < prefix_.size() ? prefix_[last] : items_)) {
      // Any value fits: the next integer past the largest so far is new.
      item.setNumericValue(static_cast<std::int64_t>(42 + last));
      return true;
    }
    fill(context, item, last);
  }
  return false;
}

void ArrayPart::generate(Context& context, jv::JV& value) {
  value.clear();
  value.setArray();
  if (unique_ && !told_ && items_) {
    context.expectDistinct(items_, max_);
    told_ = true;
  }
  const std::uint64_t count = context.pastNestingLimit() ? min_ : uniformCount(context.random(), min_, max_);
  for (std::uint64_t i = 0; i < count; ++i) {
    try {
      fill(context, *value.addNull(), i);
    } catch (const SchemaError&) {
      // Items no value fits end an array that has its minimum.
      if (i < min_ || context.outgrown()) throw;
      value.removeAt(i);
      return;
    }
    if (!unique_ || makeDistinct(context, value)) continue;
    if (i < min_) {
      throw SchemaError(fmt::format("Cannot make {} distinct items (uniqueItems): the items schema gave only {} "
                                    "different values in {} tries",
                                    min_, i, kDistinctTries));
    }
    value.removeAt(i);
    return;
  }
}

ObjectPart::ObjectPart(NamedSchemas required, NamedSchemas optional, std::uint64_t lo, std::uint64_t hi,
                       std::uint64_t fewest, NamedSchemas extra)
    : required_(std::move(required)),
      optional_(std::move(optional)),
      extra_(std::move(extra)),
      lo_(lo),
      hi_(hi),
      fewest_(fewest) {
  if (hi < lo) throw SchemaError("Min optional prop count must be less than or equal to max optional prop count");
  if (hi > optional_.size()) {
    throw SchemaError("Max optional prop count must be less than or equal to the number of optional props");
  }
}

void ObjectPart::generate(Context& context, jv::JV& value) {
  value.clear();
  value.setObject();
  for (const auto& [name, schema] : required_) context.generate(schema, *value.setNullProperty(name));
  const std::uint64_t wanted = context.pastNestingLimit() ? fewest_ : uniformCount(context.random(), lo_, hi_);
  // Selection sampling: each property is taken with the chance still needed over still left.
  std::uint64_t toChoose = std::min<std::uint64_t>(wanted, optional_.size());
  std::uint64_t left = optional_.size();
  for (const auto& [name, schema] : optional_) {
    if (toChoose == 0) break;
    if (uniformCount(context.random(), 0, left - 1) < toChoose) {
      --toChoose;
      try {
        context.generate(schema, *value.setNullProperty(name));
      } catch (const SchemaError&) {
        // An optional property no value fits is left out, and another taken in its stead.
        if (context.outgrown()) throw;
        value.removeProperty(name);
        ++toChoose;
      }
    }
    --left;
  }
  for (const auto& [name, schema] : extra_) context.generate(schema, *value.setNullProperty(name));
}

}  // namespace zarvane::jv_generator
