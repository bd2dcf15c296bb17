#include "jv_generator/src/string_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "fake_data/src/fake_data.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv_generator/src/pattern_sampler.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "regex_test_strings/src/run_engine.h"

namespace zarvane::jv_generator {

StringPart::StringPart(std::uint64_t min, std::uint64_t max, TextShape shape) : min_(min), max_(max), shape_(shape) {
  if (min > max) throw SchemaError("Min must be less than or equal to max");
  if (shape == TextShape::Base64 && (min + 3) / 4 * 4 > max) {
    throw SchemaError(
        fmt::format("No base64 text has a length from {} to {}: its length is a multiple of 4", min, max));
  }
  if (shape == TextShape::RelativeJsonPointer && max == 0) {
    throw SchemaError("A relative JSON pointer has at least one character, and maxLength is 0");
  }
}

void StringPart::generate(Context& context, jv::JV& value) {
  std::uint64_t length = uniformCount(context.random(), min_, max_);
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
    case TextShape::JsonPointer:
      value.setString(length == 0 ? std::string() : "/" + fake_data::letters(length - 1));
      return;
    case TextShape::RelativeJsonPointer:
      value.setString(length <= 1 ? std::string("0") : "0/" + fake_data::letters(length - 2));
      return;
  }
}

namespace {

// The distinct strings a pattern's values are drawn from.
constexpr std::size_t kPatternStrings = 8;

}  // namespace

RegexPart::RegexPart(const std::string& pattern, std::uint64_t minLength, std::optional<std::uint64_t> maxLength) {
  MatchingTestStrings found = matching_test_strings(pattern);
  // Lengths count characters, as JSON Schema counts them.
  std::erase_if(found.strings, [&](const std::string& text) {
    const auto length = static_cast<std::uint64_t>(utf8Length(text));
    return length < minLength || (maxLength && length > *maxLength);
  });
  // The engine gives one string or none for many patterns, and serves no lookaround,
  // property class or back-reference by name: strings drawn from the pattern's own parts
  // add variety and serve what it cannot.
  if (found.strings.size() < kPatternStrings) {
    for (std::string& text : sampledPatternStrings(pattern, minLength, maxLength, kPatternStrings)) {
      if (found.strings.size() == kPatternStrings) break;
      if (std::ranges::find(found.strings, text) == found.strings.end()) found.strings.push_back(std::move(text));
    }
  }
  if (found.strings.empty()) {
    const bool bounded = minLength > 0 || maxLength;
    throw SchemaError(fmt::format("Cannot generate a string for the pattern '{}': {}", pattern,
                                  !found.error.empty() ? found.error
                                  : bounded            ? "no string found that matches it within the length bounds"
                                                       : "no string found that matches it"));
  }
  strings_ = std::move(found.strings);
  weights_ = EqualWeights(strings_.size());
}

void RegexPart::generate(Context& context, jv::JV& value) {
  const std::string& text = strings_[weights_.choose(context.random())];
  context.spend(text.size());
  value.setString(text);
}

}  // namespace zarvane::jv_generator
