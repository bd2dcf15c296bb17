#include "jv_generator/src/configuration.h"

#include <stdexcept>

#include "jv/src/jv.h"

namespace zarvane::jv_generator {
namespace {

void requireOrdered(bool ordered) {
  if (!ordered) throw std::invalid_argument("Min must be less than or equal to max");
}

void setCounts(std::uint64_t& min, std::uint64_t& max, std::uint64_t newMin, std::uint64_t newMax) {
  requireOrdered(newMin <= newMax);
  min = newMin;
  max = newMax;
}

number::Number numberOr(const jv::JV& object, const char* name, const number::Number& fallback) {
  const jv::JV* member = object.optionalNumericProperty(name);
  return member ? member->number() : fallback;
}

std::uint64_t countOr(const jv::JV& object, const char* name, std::uint64_t fallback) {
  const jv::JV* member = object.optionalNumericProperty(name);
  return member ? member->number().toULong() : fallback;
}

}  // namespace

void Configuration::setMinimum(const number::Number& value) { setNumericRange(value, maximum); }
void Configuration::setMaximum(const number::Number& value) { setNumericRange(minimum, value); }
void Configuration::setNumericRange(const number::Number& min, const number::Number& max) {
  requireOrdered(min.compare(max) <= 0);
  minimum = min;
  maximum = max;
}

void Configuration::setMinLength(std::uint64_t value) { setLengthRange(value, maxLength); }
void Configuration::setMaxLength(std::uint64_t value) { setLengthRange(minLength, value); }
void Configuration::setLengthRange(std::uint64_t min, std::uint64_t max) { setCounts(minLength, maxLength, min, max); }

void Configuration::setMinItems(std::uint64_t value) { setItemCountRange(value, maxItems); }
void Configuration::setMaxItems(std::uint64_t value) { setItemCountRange(minItems, value); }
void Configuration::setItemCountRange(std::uint64_t min, std::uint64_t max) { setCounts(minItems, maxItems, min, max); }

void Configuration::setMinProperties(std::uint64_t value) { setPropertyCountRange(value, maxProperties); }
void Configuration::setMaxProperties(std::uint64_t value) { setPropertyCountRange(minProperties, value); }
void Configuration::setPropertyCountRange(std::uint64_t min, std::uint64_t max) {
  setCounts(minProperties, maxProperties, min, max);
}

void Configuration::fromJV(const jv::JV& object) {
  const Configuration defaults;
  setNumericRange(numberOr(object, "minimum", defaults.minimum), numberOr(object, "maximum", defaults.maximum));
  setLengthRange(countOr(object, "minLength", defaults.minLength), countOr(object, "maxLength", defaults.maxLength));
  setItemCountRange(countOr(object, "minItems", defaults.minItems), countOr(object, "maxItems", defaults.maxItems));
  setPropertyCountRange(countOr(object, "minProperties", defaults.minProperties),
                        countOr(object, "maxProperties", defaults.maxProperties));
}

}  // namespace zarvane::jv_generator
