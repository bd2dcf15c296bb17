#pragma once
#include <cstdint>

#include "number/src/number.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::jv_generator {

// The bounds a schema leaves open. A bound the schema gives on one side only moves the
// configured range to that side (see the part factory), so each pair here stays ordered.
struct Configuration {
  number::Number minimum = 0;
  number::Number maximum = 10;
  std::uint64_t minLength = 0;
  std::uint64_t maxLength = 10;
  std::uint64_t minItems = 0;
  std::uint64_t maxItems = 10;
  std::uint64_t minProperties = 0;
  std::uint64_t maxProperties = 10;
  // Whether the property counts were given (by a setter, or as members of the data section):
  // only then does an object whose schema gives no count bound get members it does not
  // describe, so that without them a sample shows what its schema describes.
  bool propertyCountsGiven = false;
  // The budget of one value, in values and characters of strings and member names: optional
  // members, items past the least count and linked objects are written only while it holds
  // them, so that a sample of a wide, linked schema stays at a few tens of kB. What a schema
  // demands is written whatever the budget.
  std::uint64_t maxValueSize = 4000;

  // Each raises std::invalid_argument "Min must be less than or equal to max" and changes
  // nothing when the pair would be out of order. The property count setters mark the counts
  // given.
  void setMinimum(const number::Number& value);
  void setMaximum(const number::Number& value);
  void setNumericRange(const number::Number& min, const number::Number& max);
  void setMinLength(std::uint64_t value);
  void setMaxLength(std::uint64_t value);
  void setLengthRange(std::uint64_t min, std::uint64_t max);
  void setMinItems(std::uint64_t value);
  void setMaxItems(std::uint64_t value);
  void setItemCountRange(std::uint64_t min, std::uint64_t max);
  void setMinProperties(std::uint64_t value);
  void setMaxProperties(std::uint64_t value);
  void setPropertyCountRange(std::uint64_t min, std::uint64_t max);

  // Reads the members of a configuration object (the eight bounds and "maxValueSize"); a missing one counts as its
  // default. Pairs are applied numbers, lengths, items, properties. jv::JVError at the
  // member at fault for another key, a bound beyond the 64-bit integers, a count that is no
  // whole number from 0 up, or an unordered pair, which leaves the pairs before it applied.
  void fromJV(const jv::JV& object);
};

}  // namespace zarvane::jv_generator
