#include "jv_generator/src/container_parts.h"

#include <algorithm>

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

ArrayPart::ArrayPart(const openapi::Schema* items, std::uint64_t min, std::uint64_t max)
    : items_(items), min_(min), max_(max) {
  if (max < min) throw SchemaError("Size range must be ordered", items);
}

void ArrayPart::generate(Context& context, jv::JV& value) {
  value.clear();
  value.setArray();
  const std::uint64_t count = context.pastNestingLimit() ? min_ : uniformCount(context.random(), min_, max_);
  for (std::uint64_t i = 0; i < count; ++i) {
    jv::JV* item = value.addNull();
    if (items_) {
      context.generate(items_, *item);
    } else {
      context.generateTruthy(*item);
    }
  }
}

ObjectPart::ObjectPart(NamedSchemas required, NamedSchemas optional, std::uint64_t lo, std::uint64_t hi,
                       std::uint64_t fewest)
    : required_(std::move(required)), optional_(std::move(optional)), lo_(lo), hi_(hi), fewest_(fewest) {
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
      context.generate(schema, *value.setNullProperty(name));
    }
    --left;
  }
}

}  // namespace zarvane::jv_generator
