#include "jv_generator/src/gen_factory.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
#include "jv/src/jv.h"
#include "jv_generator/src/choice_parts.h"
#include "jv_generator/src/closed_members.h"
#include "jv_generator/src/container_parts.h"
#include "jv_generator/src/extra_properties.h"
#include "jv_generator/src/format_parts.h"
#include "openapi/src/merged_schema.h"
#include "jv_generator/src/multiple_part.h"
#include "jv_generator/src/name_patterns.h"
#include "jv_generator/src/no_value_reason.h"
#include "jv_generator/src/scalar_parts.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/src/string_parts.h"
#include "jv_schema/src/format_checks.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/schema_format.h"

namespace zarvane::jv_generator {
namespace {

using openapi::Schema;
using openapi::SchemaType;
using openapi::Choice;
using openapi::MergedSchema;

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

// A least length or count no sample value may hold is refused before any value is written.
void requireHoldable(std::optional<std::uint64_t> least, std::string_view keyword) {
  if (!least || *least <= kLargestValueSize) return;
  throw SchemaError(fmt::format("The {} {} asks for more than a sample value holds ({} values and characters)",
                                keyword, *least, kLargestValueSize));
}

// Lengths and counts: the range deriveRange gives, its upper end held to the configured
// width above the lower end and to the configured maximum when the lower end allows, so
// that samples stay close to the least the schema demands however much it allows.
std::pair<std::uint64_t, std::uint64_t> sizeRange(std::optional<std::uint64_t> low, std::optional<std::uint64_t> high,
                                                  std::uint64_t configuredLow, std::uint64_t configuredHigh) {
  auto [min, max] = deriveRange(low, high, configuredLow, configuredHigh);
  max = std::min(max, std::max(configuredHigh, shifted(min, configuredHigh - configuredLow, true)));
  return {min, max};
}

// A bound beyond the 64-bit integers on the open side is held at their end (a bound
// written as 9223372036854776000 leaves them all); one beyond them on the other side leaves
// no integer a value can hold.
std::int64_t roundedInteger(const number::Number& value, bool lower) {
  constexpr auto kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
  const auto beyond = [&value] {
    return SchemaError(fmt::format("The integer bound {} lies beyond the 64-bit integers", value.string()));
  };
  // Compared before any conversion, so that a bound no double holds is told like any other.
  if (value.compare(static_cast<long long>(kLeast)) < 0) {
    if (lower) return kLeast;
    throw beyond();
  }
  if (value.compare(static_cast<long long>(kMost)) > 0) {
    if (!lower) return kMost;
    throw beyond();
  }
  if (value.kind() != number::Number::Kind::Double && value.isInteger()) return value.toLong();
  const double exact = value.toDouble();
  const double rounded = lower ? std::ceil(exact) : std::floor(exact);
  // A double that rounds to 2^63 holds no 64-bit integer: the end stands for it.
  if (rounded >= 0x1p63) return kMost;
  return rounded < -0x1p63 ? kLeast : static_cast<std::int64_t>(rounded);
}

// The range held within the values the schema's format admits, when the two share some. A
// range wholly beyond them is left as it is, for the check of the values to refuse, naming the
// format; one beyond a format the check does not know (the Format Registry's) is refused here.
template <typename T>
std::pair<T, T> heldWithin(std::pair<T, T> range, const std::optional<std::pair<T, T>>& format,
                           const MergedSchema& schema) {
  if (!format) return range;
  if (range.first > format->second || range.second < format->first) {
    if (jv::schema::findFormatValidator(*schema.format, jv::JV::Type::Number)) return range;
    std::vector<std::string> bounds;
    if (const auto& low = schema.minimum) {
      bounds.push_back(fmt::format("{} {}", low->exclusive ? "exclusiveMinimum" : "minimum", low->value.string()));
    }
    if (const auto& high = schema.maximum) {
      bounds.push_back(fmt::format("{} {}", high->exclusive ? "exclusiveMaximum" : "maximum", high->value.string()));
    }
    if (bounds.empty()) bounds.emplace_back("the configured range");
    throw SchemaError(fmt::format("No value of the format \"{}\" (from {} to {}) meets {}", *schema.format,
                                  format->first, format->second, fmt::join(bounds, " and ")));
  }
  return {std::max(range.first, format->first), std::min(range.second, format->second)};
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
  const char* keyword = lower ? (limit->exclusive ? "exclusiveMinimum" : "minimum")
                              : (limit->exclusive ? "exclusiveMaximum" : "maximum");
  const double bound = doubleOf(limit->value, nullptr, keyword);
  if (!limit->exclusive) return bound;
  return std::nextafter(bound, lower ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
}

// SchemaError naming the bounds when they leave no value.
void requireValueBetween(const MergedSchema& schema, bool empty) {
  if (!empty || !schema.minimum || !schema.maximum) return;
  if (auto conflict = boundsConflict(schema.minimum, schema.maximum)) throw SchemaError(*conflict);
  throw SchemaError(fmt::format("No integer lies between minimum {} and maximum {}", schema.minimum->value.string(),
                                schema.maximum->value.string()));
}

std::unique_ptr<GenBase> integerPart(const MergedSchema& schema, const Configuration& configuration) {
  if (schema.multipleOf) {
    const auto asDouble = [](std::optional<std::int64_t> bound) -> std::optional<double> {
      if (!bound) return std::nullopt;
      return static_cast<double>(*bound);
    };
    return multiplePart(*schema.multipleOf, asDouble(integerBound(schema.minimum, true)),
                        asDouble(integerBound(schema.maximum, false)), configuration.minimum.toDouble(),
                        configuration.maximum.toDouble(), true);
  }
  const auto [min, max] = heldWithin(
      deriveRange(integerBound(schema.minimum, true), integerBound(schema.maximum, false),
                  roundedInteger(configuration.minimum, true), roundedInteger(configuration.maximum, false)),
      schema.format ? integerFormatRange(*schema.format) : std::nullopt, schema);
  requireValueBetween(schema, min > max);
  return std::make_unique<IntegerPart>(min, max);
}

std::unique_ptr<GenBase> numberPart(const MergedSchema& schema, const Configuration& configuration) {
  const auto formatRange = schema.format ? numberFormatRange(*schema.format) : std::nullopt;
  const auto [min, max] = heldWithin(deriveRange(numberBound(schema.minimum, true), numberBound(schema.maximum, false),
                                                 configuration.minimum.toDouble(), configuration.maximum.toDouble()),
                                     formatRange, schema);
  // The numbers of a format of decimal steps (a structured field's) are multiples of its step,
  // within its range, unless the schema gives a step of its own.
  const number::Number* step = schema.multipleOf ? schema.multipleOf
                               : schema.format    ? formatStep(*schema.format)
                                                  : nullptr;
  if (step) {
    const auto held = [&formatRange](std::optional<double> bound) {
      return formatRange && bound ? std::clamp(*bound, formatRange->first, formatRange->second) : bound;
    };
    return multiplePart(*step, held(numberBound(schema.minimum, true)), held(numberBound(schema.maximum, false)),
                        configuration.minimum.toDouble(), configuration.maximum.toDouble(), false);
  }
  requireValueBetween(schema, min > max);
  return std::make_unique<NumberPart>(min, max);
}

// Formats whose texts are letters shaped within length bounds.
TextShape textShape(std::string_view format) {
  if (format == "byte") return TextShape::Base64;
  if (format == "base64url") return TextShape::UnpaddedBase64;
  if (format == "json-pointer") return TextShape::JsonPointer;
  if (format == "relative-json-pointer") return TextShape::RelativeJsonPointer;
  return TextShape::Letters;
}

std::unique_ptr<GenBase> stringPart(const MergedSchema& schema, const Configuration& configuration) {
  requireHoldable(schema.minLength, "minLength");
  // A pattern beside any format of texts the validator checks is met together with it.
  if (schema.format && schema.pattern && isCheckedTextFormat(*schema.format)) {
    return std::make_unique<BoundedFormatPart>(*schema.format, schema.minLength.value_or(0), schema.maxLength,
                                               schema.pattern);
  }
  if (schema.format && isBuiltFormat(*schema.format)) {
    // A format's texts have lengths of their own: bounds beside it are met by drawing.
    if (schema.minLength || schema.maxLength) {
      return std::make_unique<BoundedFormatPart>(*schema.format, schema.minLength.value_or(0), schema.maxLength,
                                                 schema.pattern);
    }
    return formatPart(*schema.format);
  }
  if (schema.pattern) return std::make_unique<RegexPart>(*schema.pattern, schema.minLength.value_or(0), schema.maxLength);
  const auto [min, max] =
      sizeRange(schema.minLength, schema.maxLength, configuration.minLength, configuration.maxLength);
  return std::make_unique<StringPart>(min, max, schema.format ? textShape(*schema.format) : TextShape::Letters,
                                      schema.maxLength.value_or(max));
}

// The items after the prefix (its last ones, when too few may follow it) are built to
// "contains" too, within the schemas they have: as many as "minContains" asks (one without
// it), so that the array holds them whatever its other items are; those items are demanded,
// and the others are drawn so as to keep to "maxContains".
std::unique_ptr<GenBase> arrayPart(const MergedSchema& schema, const Configuration& configuration,
                                   openapi::JointSchemas& joints) {
  std::optional<std::uint64_t> least = schema.minItems;
  std::vector<const Schema*> prefix = schema.prefixItems;
  ContainsItems containsItems;
  if (schema.contains) {
    const std::uint64_t containing = schema.minContains.value_or(1);
    requireHoldable(containing, "minContains");
    if (schema.maxItems && containing > *schema.maxItems) {
      throw SchemaError(
          fmt::format("minContains {} asks for more items than maxItems {} allows", containing, *schema.maxItems));
    }
    std::uint64_t first = schema.refusedItems ? 0 : prefix.size();
    if (schema.maxItems) first = std::min(first, *schema.maxItems - containing);
    if (first + containing > least.value_or(0)) least = first + containing;
    if (prefix.size() < first + containing) prefix.resize(first + containing, schema.items);
    for (std::uint64_t i = first; i < first + containing; ++i) {
      const Schema* both[] = {prefix[i], schema.contains};
      prefix[i] = joints.jointOfAll(both);
    }
    containsItems = {schema.contains, first, containing, schema.maxContains};
  }
  requireHoldable(least, "minItems");
  auto [min, max] = sizeRange(least, schema.maxItems, configuration.minItems, configuration.maxItems);
  // Items that accept no value leave only the prefix; when more are demanded, the items
  // schema tells why it has none.
  if (schema.refusedItems) {
    if (min > schema.prefixItems.size()) throw noValueError(*schema.refusedItems);
    max = std::min<std::uint64_t>(max, schema.prefixItems.size());
  }
  return std::make_unique<ArrayPart>(schema.items, min, max, schema.uniqueItems, std::move(prefix), containsItems);
}

// The entry of "properties" under the name; null when they describe none so named.
const std::pair<std::string_view, const Schema*>* describedProperty(const MergedSchema& schema, std::string_view name) {
  const auto found = std::ranges::lower_bound(schema.properties, name, {}, [](const auto& each) { return each.first; });
  return found != schema.properties.end() && found->first == name ? &*found : nullptr;
}

// A property's value fits its "properties" entry and the schema of every "patternProperties"
// entry whose pattern accepts its name; a required property that neither describes gets a
// value of its "additionalProperties" (anything without one), so that the object has them all.
// Optional properties whose names "propertyNames" refuses, or that an allOf member closes
// out, are left out; a required one leaves no value, and one a member closes out takes that
// member's false "additionalProperties", which tells why. An optional property that demands
// others goes with them, or is left out when one of them cannot be written.
std::unique_ptr<GenBase> objectPart(const MergedSchema& schema, const Configuration& configuration,
                                    openapi::JointSchemas& joints) {
  requireHoldable(schema.minProperties, "minProperties");
  const PropertyNameCheck names(schema);
  const ClosedMembers closed(schema);
  NamePatterns patterns;
  for (const auto& [pattern, valueSchema] : schema.patternProperties) patterns.add(pattern, valueSchema);
  const auto valueSchema = [&](std::string_view name, std::optional<const Schema*> described) {
    return patterns.valueSchemaOf(name, described, schema.additionalProperties, joints);
  };
  NamedSchemas required;
  std::vector<OptionalProperty> optional;
  const auto addOptional = [&](const std::pair<std::string_view, const Schema*>& property) {
    if (!names.accepts(property.first) || closed.forbidding(property.first)) return;
    OptionalProperty entry{std::string(property.first), valueSchema(property.first, property.second), {}};
    const auto found = std::ranges::lower_bound(schema.dependents, property.first, {},
                                                [](const auto& each) { return each.first; });
    if (found != schema.dependents.end() && found->first == property.first) {
      for (const std::string_view demanded : found->second) {
        const auto* described = describedProperty(schema, demanded);
        const bool undescribedForbidden = !described && !schema.additionalAllowed && !patterns.schemasOf(demanded);
        if (!names.accepts(demanded) || undescribedForbidden || closed.forbidding(demanded)) {
          return;
        }
        entry.demands.emplace_back(demanded, valueSchema(demanded, described ? std::optional(described->second)
                                                                              : std::nullopt));
      }
    }
    optional.push_back(std::move(entry));
  };
  std::size_t next = 0;
  for (const auto& name : schema.required) {
    // Both lists are in byte order of the names.
    while (next < schema.properties.size() && schema.properties[next].first < name) {
      addOptional(schema.properties[next++]);
    }
    if (!names.accepts(name)) {
      throw SchemaError(fmt::format("The required property \"{}\" has a name propertyNames refuses", name));
    }
    const bool described = next < schema.properties.size() && schema.properties[next].first == name;
    const Schema* own =
        valueSchema(name, described ? std::optional(schema.properties[next++].second) : std::nullopt);
    const Schema* forbidding = described ? closed.forbidding(name) : nullptr;
    required.emplace_back(name, forbidding ? forbidding : own);
  }
  for (; next < schema.properties.size(); ++next) addOptional(schema.properties[next]);
  const std::uint64_t requiredCount = required.size();
  const std::uint64_t beside =
      schema.maxProperties.value_or(UINT64_MAX) - std::min(requiredCount, schema.maxProperties.value_or(0));
  const std::uint64_t most = std::min<std::uint64_t>(optional.size(), beside);
  const std::uint64_t fewest = std::min<std::uint64_t>(
      most, schema.minProperties.value_or(0) - std::min(requiredCount, schema.minProperties.value_or(0)));
  // Without count bounds a sample shows every property.
  const bool counted = schema.minProperties || schema.maxProperties;
  // Properties the schema does not describe make up what the described ones leave short.
  const std::uint64_t described = requiredCount + optional.size();
  NamedSchemas extra;
  if (schema.minProperties > described) extra = extraProperties(schema, *schema.minProperties - described, names, joints);
  // The configured counts stand where the schema gives none; members it does not describe
  // make up the count, never more than the budget could hold.
  ConfiguredMembers configured;
  if (configuration.propertyCountsGiven && !counted && configuration.maxProperties > described) {
    const std::uint64_t wanted =
        std::min(configuration.maxProperties - requiredCount, configuration.maxValueSize);
    for (auto& member : undescribedProperties(schema, wanted, names, joints)) {
      if (!closed.forbidding(member.first)) configured.spare.push_back(std::move(member));
    }
    configured.least = configuration.minProperties;
    configured.most = configuration.maxProperties;
  }
  return std::make_unique<ObjectPart>(std::move(required), std::move(optional), counted ? fewest : most, most, fewest,
                                      beside, std::move(extra), std::move(configured));
}

// Whether keywords beside a list of values may refuse some of them, so that each value is
// judged before it is written. Plain values beside their types alone, the common case, are
// not: judging a long list costs as much again as checking the values. (Whatever else
// refuses one, an allOf member's "not" say, the check of the whole value still finds.)
bool mayRefuseListedValues(const MergedSchema& schema) {
  const bool plain = std::ranges::none_of(schema.enumValues, [](const jv::JV* value) {
    return value->type() == jv::JV::Type::Object || value->type() == jv::JV::Type::Array;
  });
  return !plain || schema.format || schema.pattern || schema.minimum || schema.maximum || schema.minLength ||
         schema.maxLength || schema.multipleOf ||
         std::ranges::any_of(schema.roots, [](const Schema* root) { return root->notSchema() != nullptr; });
}

std::unique_ptr<GenBase> singleTypePart(SchemaType type, const MergedSchema& schema, const Configuration& configuration,
                                        openapi::JointSchemas& joints) {
  switch (type) {
    case SchemaType::Null:
      return std::make_unique<NullPart>();
    case SchemaType::Boolean:
      return std::make_unique<BooleanPart>();
    case SchemaType::Integer:
      return integerPart(schema, configuration);
    case SchemaType::Number:
      // A number of an integer format is an integer.
      if (schema.format && integerFormatRange(*schema.format)) return integerPart(schema, configuration);
      return numberPart(schema, configuration);
    case SchemaType::String:
      return stringPart(schema, configuration);
    case SchemaType::Object:
      return objectPart(schema, configuration, joints);
    case SchemaType::Array:
      return arrayPart(schema, configuration, joints);
  }
  return nullptr;
}

// The types a value may take: those the schema allows less those a "not" refuses whole. An
// integer is a number, so a refused "number" refuses integers too. A schema that states no
// type keeps the value of one that accepts anything (an integer) unless a "not" refuses it;
// then it takes the types left. SchemaError when none is left.
std::vector<SchemaType> openTypes(const MergedSchema& schema) {
  if (schema.refusedTypes == 0) return schema.types;
  static constexpr SchemaType kEveryType[] = {SchemaType::Null,   SchemaType::Boolean, SchemaType::Integer,
                                              SchemaType::Number, SchemaType::String,  SchemaType::Object,
                                              SchemaType::Array};
  const auto bit = [](SchemaType type) { return 1U << static_cast<unsigned>(type); };
  unsigned refused = schema.refusedTypes;
  if ((refused & bit(SchemaType::Number)) != 0) refused |= bit(SchemaType::Integer);
  if (schema.types.empty() && (refused & bit(SchemaType::Integer)) == 0) return {};
  std::vector<SchemaType> open;
  const std::span<const SchemaType> allowed =
      schema.types.empty() ? std::span<const SchemaType>(kEveryType) : std::span<const SchemaType>(schema.types);
  std::ranges::copy_if(allowed, std::back_inserter(open), [&](SchemaType type) { return (refused & bit(type)) == 0; });
  if (open.empty()) throw SchemaError("The keyword \"not\" refuses every type the schema allows: no value fits it");
  return open;
}

// The schemas a value must fit because a member negates their negation ("not": {"not": X}
// holds the value to X; a value of X also fails a negated schema that says more beside its
// "not"), and those that theirs affirm in turn, none a member already.
std::vector<const Schema*> affirmedSchemas(const MergedSchema& merged) {
  const auto mayNegate = [](const Schema* root) { return root->notNode() || !root->allOfNodes().empty(); };
  if (std::ranges::none_of(merged.roots, mayNegate)) return {};
  std::vector<const Schema*> roots(merged.roots.begin(), merged.roots.end());
  std::vector<const Schema*> affirmed;
  // Each round joins what the last one found, so a chain of negations costs no stack.
  for (bool grown = true; grown;) {
    grown = false;
    const std::vector<const Schema*> members = openapi::memberClosure(roots);
    for (const Schema* member : members) {
      const Schema* negated = member->notSchema();
      const Schema* held = negated ? negated->notSchema() : nullptr;
      if (held && std::ranges::find(members, held) == members.end() &&
          std::ranges::find(affirmed, held) == affirmed.end()) {
        affirmed.push_back(held);
        roots.push_back(held);
        grown = true;
      }
    }
  }
  return affirmed;
}

// Of a schema that states no type and lists no values: the types its keywords speak of
// (bit n for SchemaType n), less those a "not" refuses whole; none when it says nothing of
// any, or speaks only of types a "not" refuses.
unsigned typesSpokenOf(const MergedSchema& schema) {
  if (!schema.types.empty() || !schema.enumValues.empty()) return 0;
  const auto bit = [](SchemaType type) { return 1U << static_cast<unsigned>(type); };
  unsigned kinds = 0;
  if (!schema.properties.empty() || !schema.required.empty() || !schema.dependents.empty() ||
      schema.minProperties || schema.maxProperties || !schema.patternProperties.empty() ||
      !schema.propertyNames.empty() || schema.additionalProperties || !schema.additionalAllowed) {
    kinds |= bit(SchemaType::Object);
  }
  if (schema.items || schema.refusedItems || !schema.prefixItems.empty() || schema.contains || schema.minItems ||
      schema.maxItems || schema.uniqueItems) {
    kinds |= bit(SchemaType::Array);
  }
  if (schema.minLength || schema.maxLength || schema.pattern) kinds |= bit(SchemaType::String);
  if (schema.minimum || schema.maximum || schema.multipleOf) kinds |= bit(SchemaType::Number);
  // A format speaks of the types it applies to: a date-time of strings, an int32 of integers,
  // whose values meet the bounds of numbers too.
  if (schema.format) {
    const auto given = std::ranges::find_if(schema.members(), [](const Schema* member) { return member->format(); });
    if (given != schema.members().end()) kinds |= (*given)->format()->types();
    if ((kinds & bit(SchemaType::Integer)) != 0) kinds &= ~bit(SchemaType::Number);
  }
  return kinds & ~schema.refusedTypes;
}

// The types of a value: those openTypes gives, unless the schema states none and its keywords
// speak of one type alone, which it then takes (an object for an object's keywords without
// a "type", as frameworks write them). Keywords of several types, or of none, leave it open.
std::vector<SchemaType> valueTypes(const MergedSchema& schema) {
  const unsigned kinds = typesSpokenOf(schema);
  if (kinds != 0 && (kinds & (kinds - 1)) == 0) return {static_cast<SchemaType>(std::countr_zero(kinds))};
  return openTypes(schema);
}

// Whether a value of the schema may hold the property: no member forbids it (a false schema
// of it, or a closed member that does not describe it).
bool admitsProperty(const MergedSchema& schema, std::string_view name) {
  const bool forbidden = std::ranges::any_of(schema.members(), [name](const Schema* member) {
    const Schema* property = member->property(name);
    return property && property->isFalsy();
  });
  if (forbidden) return false;
  return schema.additionalAllowed || (describedProperty(schema, name) && !ClosedMembers(schema).forbidding(name));
}

// Whether a member holds the property to a discriminator's value already.
bool holdsProperty(const MergedSchema& schema, std::string_view name, const openapi::JointSchemas& joints) {
  return std::ranges::any_of(schema.members(), [&](const Schema* member) {
    const std::string* held = joints.heldProperty(member);
    return held && *held == name;
  });
}

// The value of the discriminator of a member that leads to the member a value of the schema is
// made from: one of the discriminating member's alternatives among the members, or, when it
// has none, the outermost member that extends it through allOf (not a mere described reference
// to it) and that a value leads to. None when no such member is among them.
std::optional<std::string> selectedValue(const openapi::Discriminator& discriminator, const Schema& discriminating,
                                         std::span<const Schema* const> members, openapi::JointSchemas& joints) {
  const Choice choice = joints.choiceOf(discriminating);
  for (const Schema* member : members) {
    if (member == &discriminating) continue;
    if (!choice.alternatives.empty()) {
      if (std::ranges::find(choice.alternatives, member) != choice.alternatives.end()) {
        return joints.discriminatorValues(discriminator).valueOf(*member);
      }
      continue;
    }
    if (openapi::describedReferenceTarget(*member) == &discriminating) continue;
    const std::vector<const Schema*> extended = openapi::allOfClosure(member);
    if (std::ranges::find(extended, &discriminating) == extended.end()) continue;
    if (auto value = joints.discriminatorValues(discriminator).valueOf(*member)) return value;
  }
  return std::nullopt;
}

// The schemas that hold the properties of the members' discriminators to the values that lead
// to the members a value is made from (see selectedValue): each property once, the outermost
// discriminator's, none that a member holds already or that the members forbid.
std::vector<const Schema*> discriminatorHolds(const MergedSchema& merged, openapi::JointSchemas& joints) {
  const std::span<const Schema* const> members = merged.members();
  if (std::ranges::none_of(members, [](const Schema* member) { return member->discriminator() != nullptr; })) {
    return {};
  }
  std::vector<const Schema*> holds;
  std::vector<std::string_view> held;
  for (const Schema* discriminating : members) {
    const openapi::Discriminator* discriminator = discriminating->discriminator();
    if (!discriminator) continue;
    const std::string_view property = discriminator->propertyName();
    if (std::ranges::find(held, property) != held.end() || holdsProperty(merged, property, joints)) continue;
    const std::optional<std::string> value = selectedValue(*discriminator, *discriminating, members, joints);
    if (!value || !admitsProperty(merged, property)) continue;
    holds.push_back(joints.holding(property, *value));
    held.push_back(property);
  }
  return holds;
}

// Of a value of a schema with a discriminator and no alternatives that is made from none of
// the schemas its values select (the base itself, or a schema that only wraps it): each schema
// the discriminator selects (discriminatorTargets), or the base itself when it selects none,
// joined to the schema's roots and holding the property to the value that leads there, so that
// the value names a schema its reader can take it as. Empty when no member is such a base, or
// no target is left. A target's joint has the property held, or the target among its members,
// so it never asks again: each step adds a member to a finite set.
std::vector<const Schema*> discriminatedTargets(const MergedSchema& merged, openapi::JointSchemas& joints) {
  const std::span<const Schema* const> members = merged.members();
  for (const Schema* discriminating : members) {
    const openapi::Discriminator* discriminator = discriminating->discriminator();
    if (!discriminator || !joints.choiceOf(*discriminating).alternatives.empty()) continue;
    const std::string_view property = discriminator->propertyName();
    if (holdsProperty(merged, property, joints) ||
        selectedValue(*discriminator, *discriminating, members, joints)) {
      continue;
    }
    std::vector<const Schema*> selected;
    for (const openapi::DiscriminatorTarget& target : openapi::discriminatorTargets(*discriminator)) {
      if (std::ranges::find(selected, target.schema) == selected.end()) selected.push_back(target.schema);
    }
    const bool madeAlready = std::ranges::any_of(selected, [&](const Schema* target) {
      return target != discriminating && std::ranges::find(members, target) != members.end();
    });
    if (madeAlready) continue;
    if (selected.empty()) selected.push_back(discriminating);
    const openapi::DiscriminatorValues& values = joints.discriminatorValues(*discriminator);
    std::vector<const Schema*> targets;
    for (const Schema* each : selected) {
      const std::optional<std::string> value = values.valueOf(*each);
      if (!value || !merged.sharesTypeWith(*each)) continue;
      std::vector<const Schema*> joined(merged.roots.begin(), merged.roots.end());
      joined.push_back(each);
      const Schema* target = joints.jointOfAll(joined);
      const MergedSchema made(*target, joints);
      if (made.falsy || !admitsProperty(made, property)) continue;
      const Schema* held[] = {target, joints.holding(property, *value)};
      targets.push_back(joints.jointOfAll(held));
    }
    return targets;
  }
  return {};
}

}  // namespace

std::unique_ptr<GenBase> GenFactory::buildPart(const Schema& schema) const {
  const MergedSchema merged(schema, joints_);
  if (merged.falsy) return nullptr;
  for (const Schema* member : merged.members()) {
    if (const SchemaError* reason = selfReaching_.reason(*member)) throw *reason;
  }
  for (const Schema* root : merged.roots) {
    if (const jv::JV* held = joints_.heldValue(root)) {
      std::vector<const Schema*> others;
      std::ranges::copy_if(merged.roots, std::back_inserter(others),
                           [root](const Schema* each) { return each != root; });
      const Schema* otherwise = joints_.jointOfAll(others);
      return std::make_unique<HeldValuePart>(*held, std::move(others), otherwise);
    }
  }
  if (merged.truthy) return std::make_unique<TruthyPart>();
  if (std::vector<const Schema*> targets = discriminatedTargets(merged, joints_); !targets.empty()) {
    return std::make_unique<OneOfPart>(targets, targets, false, std::vector<std::string_view>{},
                                       std::vector<std::vector<std::string_view>>{},
                                       std::vector<OneOfPart::Properties>{});
  }
  // Values of the schema joined to what it affirms and to what its discriminators hold, which
  // the rules below build.
  std::vector<const Schema*> joined = affirmedSchemas(merged);
  const std::vector<const Schema*> holds = discriminatorHolds(merged, joints_);
  joined.insert(joined.end(), holds.begin(), holds.end());
  if (!joined.empty()) {
    std::vector<const Schema*> members(merged.roots.begin(), merged.roots.end());
    members.insert(members.end(), joined.begin(), joined.end());
    const std::vector<const Schema*> joint{joints_.jointOf(std::move(members))};
    return std::make_unique<OneOfPart>(joint, joint, false, std::vector<std::string_view>{},
                                       std::vector<std::vector<std::string_view>>{},
                                       std::vector<OneOfPart::Properties>{});
  }
  if (!merged.choice.alternatives.empty()) {
    // Each alternative is joined to the rest of the schema, whose keywords hold beside it;
    // one whose type the rest excludes is left out, unless that leaves none.
    Choice choice = merged.choice;
    std::vector<const Schema*> fitting;
    std::ranges::copy_if(choice.alternatives, std::back_inserter(fitting),
                         [&merged](const Schema* alternative) { return merged.sharesTypeWith(*alternative); });
    if (!fitting.empty()) choice.alternatives = std::move(fitting);
    std::vector<const Schema*> targets = choice.alternatives;
    if (merged.constrains) {
      for (const Schema*& target : targets) {
        std::vector<const Schema*> members(merged.roots.begin(), merged.roots.end());
        members.push_back(target);
        target = joints_.jointOf(std::move(members));
      }
    }
    // Values of any type (the integer 42) fit alternatives that only say what objects,
    // arrays, strings or numbers are: each is drawn of the types its keywords speak of, so
    // that one told apart by "required" gets an object holding its names.
    if (choice.exclusive) {
      for (const Schema*& target : targets) {
        const MergedSchema drawn(*target, joints_);
        if (const unsigned kinds = typesSpokenOf(drawn); kinds != 0) {
          const Schema* typed[] = {target, joints_.typesOnly(kinds)};
          target = joints_.jointOfAll(typed);
        }
      }
    }
    // A discriminator beside the alternatives holds its property, in each value, to the value
    // that leads to the alternative it is made from: a mapping's, else the component's name.
    std::vector<std::string_view> heldBy(targets.size());
    const openapi::Discriminator* discriminator = choice.holder ? choice.holder->discriminator() : nullptr;
    if (discriminator && !holdsProperty(merged, discriminator->propertyName(), joints_)) {
      const std::string_view property = discriminator->propertyName();
      const openapi::DiscriminatorValues& values = joints_.discriminatorValues(*discriminator);
      for (std::size_t index = 0; index < targets.size(); ++index) {
        const std::optional<std::string> value = values.valueOf(*choice.alternatives[index]);
        if (!value || !admitsProperty(MergedSchema(*targets[index], joints_), property)) continue;
        const Schema* held[] = {targets[index], joints_.holding(property, *value)};
        targets[index] = joints_.jointOfAll(held);
        heldBy[index] = property;
      }
    }
    // An alternative written as an allOf requires what its members do; only an exclusive
    // choice asks.
    std::vector<std::vector<std::string_view>> requiredBy;
    std::vector<OneOfPart::Properties> describedBy;
    if (choice.exclusive) {
      for (const Schema* alternative : choice.alternatives) {
        const MergedSchema own(*alternative, joints_);
        requiredBy.push_back(own.required);
        describedBy.push_back(own.properties);
      }
    }
    return std::make_unique<OneOfPart>(std::move(choice.alternatives), std::move(targets), choice.exclusive,
                                       merged.required, std::move(requiredBy), std::move(describedBy),
                                       std::move(heldBy));
  }
  if (merged.conditional) {
    // One branch: the schema with "if" and "then" joined, whose values take "then"; or, when
    // there is an "else", the schema with it joined, whose values the check confirms.
    const Schema& member = *merged.conditional;
    const auto branch = [&](std::initializer_list<const Schema*> added) {
      std::vector<const Schema*> members(merged.roots.begin(), merged.roots.end());
      for (const Schema* each : added) {
        if (each && std::ranges::find(members, each) == members.end()) members.push_back(each);
      }
      return joints_.jointOf(std::move(members));
    };
    std::vector<const Schema*> branches;
    // Room for both first: GCC 12 at -O3 wrongly warns that growing the vector writes out of bounds.
    branches.reserve(2);
    branches.push_back(branch({member.ifSchema(), member.thenSchema()}));
    if (member.elseSchema()) branches.push_back(branch({member.elseSchema()}));
    return std::make_unique<OneOfPart>(branches, branches, false, std::vector<std::string_view>{},
                                       std::vector<std::vector<std::string_view>>{},
                                       std::vector<OneOfPart::Properties>{});
  }
  // Only the listed values fit, whatever the type says.
  if (!merged.enumValues.empty()) {
    std::vector<const Schema*> judging;
    if (mayRefuseListedValues(merged)) judging.assign(merged.roots.begin(), merged.roots.end());
    return std::make_unique<EnumPart>(merged.enumValues, std::move(judging));
  }
  const std::vector<SchemaType> types = valueTypes(merged);
  constexpr unsigned kNumbers = 1U << static_cast<unsigned>(SchemaType::Number);
  if (types.empty() && (typesSpokenOf(merged) & kNumbers) != 0) {
    // The value of a schema that states no type (42) meets whatever its keywords of strings,
    // objects and arrays say, but not bounds of numbers that leave it out: then a number
    // within them, which meets the rest as well.
    static const jv::JV kAnyValue(std::int64_t{42});
    const std::vector<const Schema*> roots(merged.roots.begin(), merged.roots.end());
    std::vector<const Schema*> numbers = roots;
    numbers.push_back(joints_.typesOnly(kNumbers));
    return std::make_unique<HeldValuePart>(kAnyValue, roots, joints_.jointOfAll(numbers));
  }
  std::vector<std::unique_ptr<GenBase>> typeParts;
  for (const SchemaType type : types) typeParts.push_back(singleTypePart(type, merged, configuration_, joints_));
  if (typeParts.empty()) return std::make_unique<TruthyPart>();
  if (typeParts.size() == 1) return std::move(typeParts.front());
  return std::make_unique<MultiTypePart>(std::move(typeParts));
}

void GenFactory::store(const Schema* schema) {
  std::unique_ptr<GenBase> part;
  try {
    part = buildPart(*schema);
  } catch (const SchemaError& error) {
    // Told only when a value needs the schema: it may be an alternative another replaces,
    // or an optional property left out.
    const openapi::Node* node = error.node() ? error.node() : joints_.named(schema);
    part = std::make_unique<RefusedPart>(SchemaError(error.what(), node, error.member()));
  }
  if (part) {
    parts_[schema] = std::move(part);
  } else {
    parts_.erase(schema);
  }
}

void GenFactory::handle(const Schema* schema) {
  // A schema reached before has its part, and so has every schema it reaches: schemas set one
  // after another share what they reach.
  if (parts_.contains(schema)) {
    built_ = schema;
    return;
  }
  // A large document's parts take a while to build: a signal is heeded between them.
  throwIfInterrupted();
  store(schema);
  // Joint schemas name only schemas of the document, which the walk reaches anyway.
  for (const Schema* joint : joints_.takeQueued()) unbuilt_.insert(joint);
}

void GenFactory::buildJoint(const Schema* joint) {
  // A joint may name a schema of the document the walk from the value's schema never reached
  // (a schema a base's discriminator selects): its own schemas get their parts first.
  if (const auto* members = joints_.membersOf(joint)) {
    for (const Schema* member : *members) {
      if (member->parent() != nullptr && !parts_.contains(member)) openapi::NodeVisitor(*this).visit(member);
    }
  }
  store(joint);
  for (const Schema* made : joints_.takeQueued()) unbuilt_.insert(made);
}

}  // namespace zarvane::jv_generator
