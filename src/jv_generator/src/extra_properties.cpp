#include "jv_generator/src/extra_properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
#include "jv/src/jv.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/name_patterns.h"
#include "openapi/src/merged_schema.h"
#include "jv_generator/src/pattern_sampler.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/src/string_parts.h"
#include "openapi/src/schema.h"
#include "regex_test_strings/src/run_engine.h"

namespace zarvane::jv_generator {
namespace {

// Numbered names tried for additional properties before giving up on finding free ones.
constexpr std::uint64_t kNumberedNameTries = 1000;

// Values drawn from a "propertyNames" schema per name wanted: many may be no strings.
constexpr std::uint64_t kDrawsPerName = 4;
// The seed of those draws, so that a schema always gets the same names.
constexpr std::uint32_t kNameSeed = 1;

// Pattern strings lengthened when a pattern gives fewer names than wanted.
constexpr std::size_t kLengthenedPatternNames = 4;

// "a" to "z", then "aa", "ab", ... for n = 0, 1, ...
std::string shortName(std::uint64_t n) {
  std::string name;
  for (std::uint64_t rest = n + 1; rest > 0; rest = (rest - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('a' + (rest - 1) % 26));
  }
  return name;
}

class NameChoice {
 public:
  NameChoice(const openapi::MergedSchema& schema, std::uint64_t count, const PropertyNameCheck& names)
      : schema_(schema), count_(count), names_(names) {}

  bool full() const { return chosen_.size() >= count_; }

  // Takes the name unless "properties" describes it, it is taken already or
  // "propertyNames" refuses it.
  void offer(std::string name, const openapi::Schema* valueSchema) {
    const bool described = std::ranges::any_of(schema_.properties, [&name](const auto& p) { return p.first == name; });
    const bool taken = std::ranges::any_of(chosen_, [&name](const auto& p) { return p.first == name; });
    if (!described && !taken && !full() && names_.accepts(name)) chosen_.emplace_back(std::move(name), valueSchema);
  }

  NamedSchemas take() { return std::move(chosen_); }

 private:
  const openapi::MergedSchema& schema_;
  std::uint64_t count_;
  const PropertyNameCheck& names_;
  NamedSchemas chosen_;
};

}  // namespace

PropertyNameCheck::PropertyNameCheck(const openapi::MergedSchema& schema) : schemas_(schema.propertyNames) {
  if (schemas_.empty()) return;
  compiled_ = std::make_unique<SampleChecks>();
  for (const openapi::Schema* names : schemas_) {
    try {
      checks_.push_back(&compiled_->assertingFormatsOf(names));
    } catch (const Interrupted&) {
      throw;
    } catch (const std::exception& error) {
      throw SchemaError(fmt::format("The propertyNames schema cannot be compiled to check names: {}", error.what()),
                        names);
    }
  }
}

PropertyNameCheck::~PropertyNameCheck() = default;

bool PropertyNameCheck::accepts(std::string_view name) const {
  const jv::JV value(name);
  return std::ranges::all_of(checks_, [&value](const auto& check) { return check->problems(value).empty(); });
}

std::vector<std::string> PropertyNameCheck::drawn(std::uint64_t count) const {
  std::vector<std::string> names;
  const auto offer = [&](std::string name) {
    if (names.size() < count && accepts(name) && std::ranges::find(names, name) == names.end()) {
      names.push_back(std::move(name));
    }
  };
  if (schemas_.empty()) return names;
  const openapi::Schema& first = *schemas_.front();
  // Its own values, where it states a string type, an enum or a format.
  Generator generator(&first, kNameSeed);
  for (std::uint64_t draw = 0; draw < kDrawsPerName * count && names.size() < count; ++draw) {
    std::unique_ptr<jv::JV> value;
    try {
      value = generator.generate();
    } catch (const SchemaError&) {
      break;
    }
    if (value->type() == jv::JV::Type::String) offer(value->string());
  }
  // A schema that states no type writes no string: a pattern's strings, and short names.
  const std::uint64_t minLength = first.minLength().value_or(0);
  std::vector<std::string> patternNames;
  if (first.pattern()) patternNames = patternStrings(*first.pattern(), minLength, first.maxLength(), count);
  for (const std::string& name : patternNames) offer(name);
  // A pattern open at its end ("^x-") gives few strings of its own but accepts each of them
  // lengthened: a few of them with short names appended.
  patternNames.resize(std::min<std::size_t>(patternNames.size(), kLengthenedPatternNames));
  for (std::uint64_t n = 0; n < kDrawsPerName * count && names.size() < count; ++n) {
    const std::string suffix = shortName(n);
    for (const std::string& name : patternNames) offer(name + suffix);
    std::string name = suffix;
    if (name.size() < minLength) name.insert(0, minLength - name.size(), 'x');
    offer(std::move(name));
  }
  return names;
}

NamedSchemas undescribedProperties(const openapi::MergedSchema& schema, std::uint64_t count,
                                   const PropertyNameCheck& names, openapi::JointSchemas& joints) {
  NameChoice choice(schema, count, names);
  NamePatterns patterns;
  // A pattern the matcher cannot read gives no names, and cannot rule any out.
  std::vector<std::string_view> readable;
  for (const auto& [pattern, valueSchema] : schema.patternProperties) {
    if (patterns.add(pattern, valueSchema) && !(valueSchema && valueSchema->isFalsy())) readable.push_back(pattern);
  }
  // A name takes the schemas of every pattern that accepts it, instead of additionalProperties;
  // one of them that accepts no value leaves it out.
  const auto offerUndescribed = [&](std::string name) {
    if (const auto patternSchemas = patterns.schemasOf(name)) {
      if (std::ranges::none_of(*patternSchemas, [](const openapi::Schema* each) { return each->isFalsy(); })) {
        const openapi::Schema* valueSchema = joints.jointOfAll(*patternSchemas);
        choice.offer(std::move(name), valueSchema);
      }
    } else if (schema.additionalAllowed) {
      choice.offer(std::move(name), schema.additionalProperties);
    }
  };
  // A few names of each pattern, to be lengthened when all else gives too few.
  std::vector<std::string> patternNames;
  for (const std::string_view pattern : readable) {
    std::vector<std::string> found = matching_test_strings(std::string(pattern)).strings;
    std::ranges::move(sampledPatternStrings(pattern, 0, std::nullopt, count), std::back_inserter(found));
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (i < kLengthenedPatternNames) patternNames.push_back(found[i]);
      offerUndescribed(std::move(found[i]));
    }
  }
  if (!names.acceptsEveryName()) {
    for (std::string& name : names.drawn(count + schema.properties.size())) offerUndescribed(std::move(name));
  }
  for (std::uint64_t n = 1; !choice.full() && n <= count + kNumberedNameTries; ++n) {
    offerUndescribed("property" + std::to_string(n));
  }
  // A pattern open at its end ("^x-") accepts its names lengthened.
  for (std::uint64_t n = 0; !choice.full() && !patternNames.empty() && n < kDrawsPerName * count; ++n) {
    for (const std::string& name : patternNames) offerUndescribed(name + shortName(n));
  }
  return choice.take();
}

NamedSchemas extraProperties(const openapi::MergedSchema& schema, std::uint64_t count, const PropertyNameCheck& names,
                             openapi::JointSchemas& joints) {
  NamedSchemas extra = undescribedProperties(schema, count, names, joints);
  if (extra.size() < count) {
    throw SchemaError(fmt::format("minProperties {} asks for more properties than the object may have: {} named by "
                                  "\"properties\", and no more names fit its patternProperties{}{}",
                                  schema.minProperties.value_or(0), schema.properties.size(),
                                  schema.additionalAllowed ? "" : " while additionalProperties is false",
                                  names.acceptsEveryName() ? "" : " and propertyNames"));
  }
  return extra;
}

}  // namespace zarvane::jv_generator
