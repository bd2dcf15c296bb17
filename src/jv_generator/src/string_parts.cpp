#include "jv_generator/src/string_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "fake_data/src/fake_data.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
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

RegexPart::RegexPart(const std::string& pattern, std::uint64_t minLength, std::optional<std::uint64_t> maxLength) {
  MatchingTestStrings found = matching_test_strings(pattern);
  if (!found.error.empty()) {
    throw SchemaError(fmt::format("Cannot generate a string for the pattern '{}': {}", pattern, found.error));
  }
  // Lengths count characters, as JSON Schema counts them.
  std::erase_if(found.strings, [&](const std::string& text) {
    const auto length = static_cast<std::uint64_t>(utf8Length(text));
    return length < minLength || (maxLength && length > *maxLength);
  });
  if (found.strings.empty()) {
    throw SchemaError(fmt::format("Cannot generate a string for the pattern '{}': no test string matches it{}",
                                  pattern, minLength > 0 || maxLength ? " within the length bounds" : ""));
  }
  strings_ = std::move(found.strings);
}

void RegexPart::generate(Context& context, jv::JV& value) {
  value.setString(strings_[equalWeightChoice(context.random(), strings_.size())]);
}

}  // namespace zarvane::jv_generator
