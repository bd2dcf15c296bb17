/*
 * Writes null, boolean and numeric values, with booleans and in-range numbers drawn from the
 * context's random source. The numeric parts check their bounds once, at construction, and their
 * generating methods rely on min <= max from then on.
 */
#include "jv_generator/src/scalar_parts.h"

#include <algorithm>
#include <cmath>

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"

namespace zarvane::jv_generator {
namespace {

void requireOrdered(bool ordered) {
  if (!ordered) throw SchemaError("Min must be less than or equal to max");
}

}  // namespace

void NullPart::generate(Context&, jv::JV& value) { value.setNull(); }
void TruthyPart::generate(Context& context, jv::JV& value) { context.generateTruthy(value); }
void TruePart::generate(Context&, jv::JV& value) { value.setBoolean(true); }
void FalsePart::generate(Context&, jv::JV& value) { value.setBoolean(false); }
void BooleanPart::generate(Context& context, jv::JV& value) { value.setBoolean(context.random()() % 2 == 0); }

// Equal bounds pass and leave a single value; a NaN bound makes the comparison false and is
// refused.
NumberPart::NumberPart(double min, double max) : min_(min), max_(max) { requireOrdered(min <= max); }

// Scales the draw onto the range: for [2, 6] a draw of 0.25 gives 4 * 0.25 + 2 = 3.
void NumberPart::generate(Context& context, jv::JV& value) {
  // Rounding may step just past max; the value must stay inside the range.
  value.setNumericValue(std::min(max_, std::fma(max_ - min_, canonicalReal(context.random()), min_)));
}

// Takes no random draw, so asking for an edge leaves the random sequence where it was.
void NumberPart::generateEdge(Context&, jv::JV& value, Edge edge) {
  value.setNumericValue(edge == Edge::Least ? min_ : max_);
}

IntegerPart::IntegerPart(std::int64_t min, std::int64_t max) : min_(min), max_(max) { requireOrdered(min <= max); }

void IntegerPart::generate(Context& context, jv::JV& value) {
  value.setNumericValue(uniformInteger(context.random(), min_, max_));
}

void IntegerPart::generateEdge(Context&, jv::JV& value, Edge edge) {
  value.setNumericValue(edge == Edge::Least ? min_ : max_);
}

}  // namespace zarvane::jv_generator
