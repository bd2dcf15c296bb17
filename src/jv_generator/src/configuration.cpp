/*
 * Keeps the configured bounds in ordered pairs, whether they come from code or from a data
 * section. A setter for one end passes the current other end on to the setter of the pair, which
 * compares the two before it assigns. Reading a section first turns away foreign keys, then takes
 * each value or its default, and checks each pair itself so that the error can point at a member.
 * Only then does it go through the same pair setters, whose own error is a plain
 * std::invalid_argument.
 */
#include "jv_generator/src/configuration.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "jv/src/jv.h"
#include "jv/src/known_keys.h"

namespace zarvane::jv_generator {
namespace {

// A member that fromJV reads must be listed here too, or a section that gives it is refused before
// the reading starts. The 9 has to grow with the list: one initializer too many does not compile.
constexpr std::array<std::string_view, 9> memberNames = {"minimum",       "maximum",       "minLength",
                                                         "maxLength",     "minItems",      "maxItems",
                                                         "minProperties", "maxProperties", "maxValueSize"};

void requireKnownMembers(const jv::JV& object) {
  if (object.type() != jv::JV::Type::Object) throw jv::JVError("An object is expected for 'data'", &object);
  jv::requireKnownKeys(object, memberNames, "the data section");
}

void requireOrdered(bool ordered) {
  if (!ordered) throw std::invalid_argument("Min must be less than or equal to max");
}

// `min` and `max` are the fields themselves, written only after the check, so a throw leaves the
// old pair whole.
void setCounts(std::uint64_t& min, std::uint64_t& max, std::uint64_t newMin, std::uint64_t newMax) {
  requireOrdered(newMin <= newMax);
  min = newMin;
  max = newMax;
}

// Integer schemas take the bounds as 64-bit integers.
number::Number boundOr(const jv::JV& object, const char* name, const number::Number& fallback) {
  const jv::JV* member = object.optionalNumericProperty(name);
  if (!member) return fallback;
  constexpr auto least = std::numeric_limits<long long>::min();
  constexpr auto most = std::numeric_limits<long long>::max();
  const number::Number& bound = member->number();
  // Both limits are themselves allowed. Only the size of the bound is tested, so a fraction such
  // as 0.5 passes.
  if (bound.compare(least) < 0 || bound.compare(most) > 0) {
    throw jv::JVError(fmt::format("'{}' must be from {} to {}", name, least, most), member);
  }
  return bound;
}

std::uint64_t countOr(const jv::JV& object, const char* name, std::uint64_t fallback) {
  const jv::JV* member = object.optionalNumericProperty(name);
  if (!member) return fallback;
  const number::Number& count = member->number();
  // Tested on the Number before toULong converts it: -1, 1.5 and 2^64 are refused, 0 and 2^64 - 1
  // pass.
  if (!count.isInteger() || count.compare(0LL) < 0 ||
      count.compare(std::numeric_limits<unsigned long long>::max()) > 0) {
    throw jv::JVError(fmt::format("'{}' must be a whole number from 0 to {}", name,
                                  std::numeric_limits<std::uint64_t>::max()),
                      member);
  }
  return count.toULong();
}

// A pair out of order stands at the member given (the lower one when both are) and names
// both bounds, saying which one is the default.
void requireOrderedMembers(const jv::JV& object, bool ordered, const char* lowName, const std::string& low,
                           const char* highName, const std::string& high) {
  if (ordered) return;
  // Looked up again because the values alone do not tell a given bound from a default.
  const jv::JV* lowMember = object.property(lowName);
  const jv::JV* highMember = object.property(highName);
  const auto shown = [](const jv::JV* member, const std::string& value) {
    return member ? value : value + ", the default";
  };
  // With {"minLength": 20} alone the text is "'minLength' (20) is greater than 'maxLength' (10,
  // the default)", and the error stands at minLength.
  throw jv::JVError(fmt::format("'{}' ({}) is greater than '{}' ({})", lowName, shown(lowMember, low), highName,
                                shown(highMember, high)),
                    lowMember ? lowMember : highMember);
}

std::pair<std::uint64_t, std::uint64_t> countRange(const jv::JV& object, const char* lowName, std::uint64_t lowDefault,
                                                   const char* highName, std::uint64_t highDefault) {
  const std::uint64_t low = countOr(object, lowName, lowDefault);
  const std::uint64_t high = countOr(object, highName, highDefault);
  requireOrderedMembers(object, low <= high, lowName, std::to_string(low), highName, std::to_string(high));
  return {low, high};
}

}  // namespace

// The other end stays as it is, so the order of calls matters: on the defaults 0 to 10,
// setMinimum(20) throws even if setMaximum(30) was to follow. Moving both ends past the old range
// takes setNumericRange.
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
  propertyCountsGiven = true;
}

void Configuration::fromJV(const jv::JV& object) {
  requireKnownMembers(object);
  // Missing members fall back to these fresh defaults and not to the current fields, so a second
  // call drops what an earlier call or setter had set.
  const Configuration defaults;
  const number::Number low = boundOr(object, "minimum", defaults.minimum);
  const number::Number high = boundOr(object, "maximum", defaults.maximum);
  requireOrderedMembers(object, low.compare(high) <= 0, "minimum", low.string(), "maximum", high.string());
  setNumericRange(low, high);
  // These names hide the fields of the same name within this function; the fields change only
  // through the setter call below.
  const auto [minLength, maxLength] =
      countRange(object, "minLength", defaults.minLength, "maxLength", defaults.maxLength);
  setLengthRange(minLength, maxLength);
  const auto [minItems, maxItems] = countRange(object, "minItems", defaults.minItems, "maxItems", defaults.maxItems);
  setItemCountRange(minItems, maxItems);
  const auto [minProperties, maxProperties] =
      countRange(object, "minProperties", defaults.minProperties, "maxProperties", defaults.maxProperties);
  setPropertyCountRange(minProperties, maxProperties);
  // Has to come after setPropertyCountRange, which sets the flag even when both counts are
  // defaults.
  propertyCountsGiven = object.property("minProperties") || object.property("maxProperties");
  // Read last, so a bad maxValueSize throws with all four pairs already applied.
  maxValueSize = countOr(object, "maxValueSize", defaults.maxValueSize);
}

}  // namespace zarvane::jv_generator
