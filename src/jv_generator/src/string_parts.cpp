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

StringPart::StringPart(std::uint64_t min, std::uint64_t max) : min_(min), max_(max) {
  if (min > max) throw SchemaError("Min must be less than or equal to max");
}

void StringPart::generate(Context& context, jv::JV& value) {
  value.setString(fake_data::letters(uniformCount(context.random(), min_, max_)));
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
  value.setString(strings_[weights_.choose(context.random())]);
}

}  // namespace zarvane::jv_generator
