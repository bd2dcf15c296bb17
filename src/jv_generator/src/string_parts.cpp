#include "jv_generator/src/string_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "fake_data/src/fake_data.h"
#include "foundation/src/ecma_script_regex.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv_generator/src/pattern_sampler.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "regex_test_strings/src/run_engine.h"

namespace zarvane::jv_generator {

StringPart::StringPart(std::uint64_t min, std::uint64_t max, TextShape shape, std::uint64_t longest)
    : min_(min), max_(max), longest_(std::max(max, longest)), shape_(shape) {
  if (min > max) throw SchemaError("Min must be less than or equal to max");
  if (shape == TextShape::Base64 && (min + 3) / 4 * 4 > max) {
    throw SchemaError(
        fmt::format("No base64 text has a length from {} to {}: its length is a multiple of 4", min, max));
  }
  if (shape == TextShape::UnpaddedBase64 && min == max && min % 4 == 1) {
    throw SchemaError(fmt::format("No unpadded base64 text has a length of {}", min));
  }
  if (shape == TextShape::RelativeJsonPointer && max == 0) {
    throw SchemaError("A relative JSON pointer has at least one character, and maxLength is 0");
  }
}

void StringPart::generate(Context& context, jv::JV& value) {
  write(context, value, uniformCount(context.random(), min_, max_));
}

void StringPart::generateEdge(Context& context, jv::JV& value, Edge edge) {
  write(context, value, edge == Edge::Least ? min_ : std::min(longest_, std::max(max_, context.room())));
}

void StringPart::write(Context& context, jv::JV& value, std::uint64_t length) const {
  context.spend(length);
  switch (shape_) {
    case TextShape::Letters:
      value.setString(fake_data::letters(length));
      return;
    case TextShape::Base64:
      length -= length % 4;
      if (length < min_) length += 4;
      value.setString(fake_data::letters(length));
      return;
    case TextShape::UnpaddedBase64:
      // Both neighbours lie within the bounds, which hold more than this one length.
      if (length % 4 == 1) length = length > min_ ? length - 1 : length + 1;
      value.setString(fake_data::letters(length));
      return;
    case TextShape::JsonPointer:
      value.setString(length == 0 ? std::string() : "/" + fake_data::letters(length - 1));
      return;
    case TextShape::RelativeJsonPointer:
      value.setString(length <= 1 ? std::string("0") : "0/" + fake_data::letters(length - 2));
      return;
  }
}

namespace {

// The distinct strings a pattern's values are drawn from, unless an array needs more.
constexpr std::size_t kPatternStrings = 8;

// The text with `count` characters added after it, or else before it, such that the pattern
// still finds a match in it; none when no such text is found.
std::optional<std::string> lengthenedMatch(const std::string& pattern, const std::string& text, std::uint64_t count) {
  if (count > kLargestValueSize) return std::nullopt;
  std::optional<EcmaScriptRegex> regex;
  try {
    regex.emplace(pattern);
    for (const char filler : {'a', '0', ' ', '-'}) {
      const std::string padding(count, filler);
      for (std::string longer : {text + padding, padding + text}) {
        if (regex->search(longer)) return longer;
      }
    }
  } catch (const std::exception&) {
    // A pattern the matcher cannot read or finds too complex gives no lengthened text.
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> patternStrings(const std::string& pattern, std::uint64_t minLength,
                                        std::optional<std::uint64_t> maxLength, std::size_t wanted,
                                        std::string* error) {
  MatchingTestStrings found = matching_test_strings(pattern);
  std::vector<std::string> strings;
  // Lengths count characters, as JSON Schema counts them. A pattern need not match the whole
  // string: one too short may be lengthened where the pattern leaves it open.
  const auto offer = [&](const std::string& text, bool lengthen) {
    if (strings.size() >= wanted) return;
    const auto length = static_cast<std::uint64_t>(utf8Length(text));
    if (maxLength && length > *maxLength) return;
    std::optional<std::string> fitting;
    if (length >= minLength) {
      fitting = text;
    } else if (lengthen && (!maxLength || minLength <= *maxLength)) {
      fitting = lengthenedMatch(pattern, text, minLength - length);
    }
    if (fitting && std::ranges::find(strings, *fitting) == strings.end()) strings.push_back(std::move(*fitting));
  };
  for (const std::string& text : found.strings) offer(text, false);
  // The engine gives one string or none for many patterns, and serves no lookaround,
  // property class or back-reference by name: strings drawn from the pattern's own parts
  // add variety and serve what it cannot.
  if (strings.size() < wanted) {
    for (const std::string& text : sampledPatternStrings(pattern, minLength, maxLength, wanted)) offer(text, false);
  }
  if (strings.size() < wanted && minLength > 0) {
    for (const std::string& text : found.strings) offer(text, true);
    for (const std::string& text : sampledPatternStrings(pattern, 0, maxLength, wanted)) offer(text, true);
  }
  // An internal error of the engine means it met what it cannot serve, such as a class that
  // holds no character: to the user no string was found, whatever the engine's reason.
  if (error && strings.empty() && !found.error.starts_with("ERROR (internal)")) *error = std::move(found.error);
  return strings;
}

RegexPart::RegexPart(const std::string& pattern, std::uint64_t minLength, std::optional<std::uint64_t> maxLength)
    : pattern_(pattern), minLength_(minLength), maxLength_(maxLength) {
  // A pattern the matcher cannot read is told before any value is written.
  try {
    EcmaScriptRegex{pattern};
  } catch (const std::exception&) {
    strings();
  }
}

const std::vector<std::string>& RegexPart::strings() {
  if (!strings_.empty()) return strings_;
  std::string error;
  strings_ = patternStrings(pattern_, minLength_, maxLength_, kPatternStrings, &error);
  if (strings_.empty()) {
    const bool bounded = minLength_ > 0 || maxLength_;
    throw SchemaError(fmt::format("Cannot generate a string for the pattern '{}': {}", pattern_,
                                  !error.empty() ? error
                                  : bounded      ? "no string found that matches it within the length bounds"
                                                 : "no string found that matches it"));
  }
  weights_ = EqualWeights(strings_.size());
  return strings_;
}

void RegexPart::expectDistinct(std::uint64_t count) {
  count = std::min(count, kMostPatternStrings);
  // Fewer strings than asked for before means the pattern has no more to give.
  if (count <= strings().size() || strings_.size() < kPatternStrings) return;
  strings_ = patternStrings(pattern_, minLength_, maxLength_, count);
  weights_ = EqualWeights(strings_.size());
}

// Worked out from the bounds alone, so that sizing a schema works out no pattern strings.
std::uint64_t RegexPart::leastSize(Context&) { return 1 + minLength_; }

void RegexPart::generate(Context& context, jv::JV& value) {
  const std::vector<std::string>& stock = strings();
  const std::string& text = stock[weights_.choose(context.random())];
  context.spend(text.size());
  value.setString(text);
}

}  // namespace zarvane::jv_generator
