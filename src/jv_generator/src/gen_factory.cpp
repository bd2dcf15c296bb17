#include "jv_generator/src/gen_factory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "jv_generator/src/choice_parts.h"
#include "jv_generator/src/container_parts.h"
#include "jv_generator/src/format_parts.h"
#include "jv_generator/src/scalar_parts.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/src/string_parts.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::jv_generator {
namespace {

using openapi::Schema;
using openapi::SchemaType;

// value + step, or value - step, held at the ends of an integer type.
template <typename T>
T shifted(T value, T step, bool up) {
  if constexpr (std::is_integral_v<T>) {
    T result;
    const bool overflow = up ? __builtin_add_overflow(value, step, &result) : __builtin_sub_overflow(value, step, &result);
    if (overflow) return up ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
  } else {
    return up ? value + step : value - step;
  }
}

// The range of a value: the schema's bounds where it gives them, else the configured ones.
// A bound given on one side only that lies beyond the configured range on the other
// moves the range there, keeping its width, so it is never reversed.
template <typename T>
std::pair<T, T> deriveRange(std::optional<T> low, std::optional<T> high, T configuredLow, T configuredHigh) {
  const T width = configuredHigh - configuredLow;
  if (low && !high) return {*low, *low > configuredHigh ? shifted(*low, width, true) : configuredHigh};
  if (high && !low) return {*high < configuredLow ? shifted(*high, width, false) : configuredLow, *high};
  return {low.value_or(configuredLow), high.value_or(configuredHigh)};
}

std::int64_t wholeNumber(double rounded) {
  // The doubles nearest the ends of the 64-bit range, which a cast may still take.
  if (!(rounded >= -9.2e18 && rounded <= 9.2e18)) throw std::runtime_error("Number is out of range");
  return static_cast<std::int64_t>(rounded);
}

std::int64_t roundedInteger(const number::Number& value, bool lower) {
  if (value.kind() != number::Number::Kind::Double && value.isInteger()) return value.toLong();
  const double exact = value.toDouble();
  return wholeNumber(lower ? std::ceil(exact) : std::floor(exact));
}

// Integer bounds: the nearest integers inside the limits.
std::optional<std::int64_t> integerBound(const std::optional<number::Limit>& limit, bool lower) {
  if (!limit) return std::nullopt;
  const std::int64_t bound = roundedInteger(limit->value, lower);
  if (!limit->exclusive || limit->value.compare(number::Number(static_cast<long long>(bound))) != 0) return bound;
  return shifted<std::int64_t>(bound, 1, lower);
}

std::optional<double> numberBound(const std::optional<number::Limit>& limit, bool lower) {
  if (!limit) return std::nullopt;
  const double bound = limit->value.toDouble();
  if (!limit->exclusive) return bound;
  return std::nextafter(bound, lower ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
}

std::unique_ptr<GenBase> integerPart(const Schema& schema, const Configuration& configuration) {
  const auto [min, max] = deriveRange(integerBound(schema.effectiveMinimum(), true),
                                      integerBound(schema.effectiveMaximum(), false),
                                      roundedInteger(configuration.minimum, true),
                                      roundedInteger(configuration.maximum, false));
  return std::make_unique<IntegerPart>(min, max);
}

std::unique_ptr<GenBase> numberPart(const Schema& schema, const Configuration& configuration) {
  const auto [min, max] =
      deriveRange(numberBound(schema.effectiveMinimum(), true), numberBound(schema.effectiveMaximum(), false),
                  configuration.minimum.toDouble(), configuration.maximum.toDouble());
  return std::make_unique<NumberPart>(min, max);
}

template <typename Part>
std::unique_ptr<GenBase> make() {
  return std::make_unique<Part>();
}

std::unique_ptr<GenBase> formatPart(std::string_view format) {
  static constexpr std::pair<std::string_view, std::unique_ptr<GenBase> (*)()> kFormats[] = {
      {"date", &make<DatePart>},   {"date-time", &make<DateTimePart>}, {"time", &make<TimePart>},
      {"duration", &make<DurationPart>}, {"email", &make<EmailPart>}, {"hostname", &make<HostnamePart>},
      {"ipv4", &make<IPv4Part>},   {"ipv6", &make<IPv6Part>},         {"uri", &make<URIPart>},
      {"uuid", &make<UUIDPart>},
  };
  for (const auto& [name, build] : kFormats) {
    if (name == format) return build();
  }
  return nullptr;
}

std::unique_ptr<GenBase> stringPart(const Schema& schema, const Configuration& configuration) {
  if (schema.format()) {
    if (auto part = formatPart(schema.format()->name())) return part;
  }
  if (schema.pattern()) return std::make_unique<RegexPart>(*schema.pattern(), schema.minLength().value_or(0), schema.maxLength());
  const auto [min, max] =
      deriveRange(schema.minLength(), schema.maxLength(), configuration.minLength, configuration.maxLength);
  return std::make_unique<StringPart>(min, max);
}

std::unique_ptr<GenBase> arrayPart(const Schema& schema, const Configuration& configuration) {
  const Schema* items = schema.items();
  auto [min, max] = deriveRange(schema.minItems(), schema.maxItems(), configuration.minItems, configuration.maxItems);
  // Items that accept no value leave only the empty array.
  if (items && items->isFalsy()) max = 0;
  return std::make_unique<ArrayPart>(items, min, max);
}

// Required properties the schema does not describe get a value of its
// "additionalProperties" (anything without one), so that the object has them all.
std::unique_ptr<GenBase> objectPart(const Schema& schema) {
  NamedSchemas required, optional;
  for (const auto& [name, node] : schema.properties()) {
    const Schema* property = openapi::resolveAs<const Schema>(node.get());
    if (schema.isRequired(name)) {
      required.emplace_back(name, property);
    } else if (!property || !property->isFalsy()) {
      optional.emplace_back(name, property);
    }
  }
  for (const auto& name : schema.required()) {
    if (!schema.hasProperty(name)) required.emplace_back(name, schema.additionalProperties());
  }
  std::ranges::sort(required);
  const std::uint64_t requiredCount = required.size();
  const std::uint64_t most =
      std::min<std::uint64_t>(optional.size(), schema.maxProperties().value_or(UINT64_MAX) -
                                                   std::min(requiredCount, schema.maxProperties().value_or(0)));
  const std::uint64_t fewest = std::min<std::uint64_t>(
      most, schema.minProperties().value_or(0) - std::min(requiredCount, schema.minProperties().value_or(0)));
  // Without count bounds a sample shows every property.
  const bool counted = schema.minProperties() || schema.maxProperties();
  return std::make_unique<ObjectPart>(std::move(required), std::move(optional), counted ? fewest : most, most, fewest);
}

std::unique_ptr<GenBase> singleTypePart(SchemaType type, const Schema& schema, const Configuration& configuration) {
  switch (type) {
    case SchemaType::Null:
      return std::make_unique<NullPart>();
    case SchemaType::Boolean:
      return std::make_unique<BooleanPart>();
    case SchemaType::Integer:
      return integerPart(schema, configuration);
    case SchemaType::Number:
      return numberPart(schema, configuration);
    case SchemaType::String:
      return stringPart(schema, configuration);
    case SchemaType::Object:
      return objectPart(schema);
    case SchemaType::Array:
      return arrayPart(schema, configuration);
  }
  return nullptr;
}

// The members of a list of subschemas, less those that accept no value.
std::vector<const Schema*> acceptingMembers(const openapi::NodeList& nodes) {
  std::vector<const Schema*> schemas;
  for (const auto& node : nodes) {
    const Schema* member = openapi::resolveAs<const Schema>(node.get());
    if (member && !member->isFalsy()) schemas.push_back(member);
  }
  return schemas;
}

// The parts of the schema's allOf members and of a chosen oneOf or anyOf alternative.
void addCompositionParts(const Schema& schema, std::vector<std::unique_ptr<GenBase>>& parts) {
  for (const auto* list : {&schema.oneOfNodes(), &schema.anyOfNodes()}) {
    if (auto schemas = acceptingMembers(*list); !schemas.empty()) {
      parts.push_back(std::make_unique<OneOfPart>(std::move(schemas)));
      break;
    }
  }
  for (const Schema* member : acceptingMembers(schema.allOfNodes())) {
    parts.push_back(std::make_unique<OneOfPart>(std::vector<const Schema*>{member}));
  }
}

}  // namespace

std::unique_ptr<GenBase> GenFactory::buildPart(const Schema& schema) const {
  if (schema.isFalsy()) return nullptr;
  if (schema.isTruthy()) return std::make_unique<TruthyPart>();
  // Only the listed values fit, whatever the type says.
  if (!schema.enumValues().empty()) return std::make_unique<EnumPart>(&schema);
  static constexpr SchemaType kTypeOrder[] = {SchemaType::Null,   SchemaType::Boolean, SchemaType::Integer,
                                              SchemaType::Number, SchemaType::String,  SchemaType::Object,
                                              SchemaType::Array};
  std::vector<std::unique_ptr<GenBase>> typeParts;
  for (const SchemaType type : kTypeOrder) {
    if (schema.hasType(type)) typeParts.push_back(singleTypePart(type, schema, configuration_));
  }
  std::vector<std::unique_ptr<GenBase>> parts;
  if (typeParts.size() == 1) {
    parts.push_back(std::move(typeParts.front()));
  } else if (!typeParts.empty()) {
    parts.push_back(std::make_unique<MultiTypePart>(std::move(typeParts)));
  }
  addCompositionParts(schema, parts);
  if (parts.empty()) return std::make_unique<TruthyPart>();
  if (parts.size() == 1) return std::move(parts.front());
  return std::make_unique<MergePart>(std::move(parts));
}

void GenFactory::handle(const Schema* schema) {
  try {
    auto part = buildPart(*schema);
    if (part) {
      parts_[schema] = std::move(part);
    } else {
      parts_.erase(schema);
    }
  } catch (const SchemaError& error) {
    if (error.node()) throw;
    throw SchemaError(error.what(), schema);
  }
}

}  // namespace zarvane::jv_generator
