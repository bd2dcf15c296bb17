#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/ecma_script_regex.h"
#include "jv_generator/src/context.h"
#include "jv_generator/src/rng.h"

namespace number {
class Number;
}

namespace zarvane::jv_generator {

// Makes a text of one format from the engine (the fake-data texts ignore it and draw from
// their own source).
using TextMaker = std::string (*)(RNG&);

std::string dateTimeText(RNG& random);
std::string dateText(RNG& random);
std::string timeText(RNG& random);
std::string durationText(RNG& random);
std::string emailText(RNG& random);
std::string hostnameText(RNG& random);
std::string ipv4Text(RNG& random);
std::string ipv6Text(RNG& random);
std::string uriText(RNG& random);
std::string uuidText(RNG& random);

// A string of one format.
class FormatPart : public GenBase {
 public:
  explicit FormatPart(TextMaker makeText) : makeText_(makeText) {}
  void generate(Context& context, jv::JV& value) override;

 private:
  TextMaker makeText_;
};

// A string of one format that also meets length bounds and a pattern, the two met together:
// a text of the format (or the same in upper or lower case) that happens to fit, else one
// shaped to a length (e-mail addresses, host names and URLs grow by their letters), else one
// of the pattern's strings that the format accepts, else a text of the format with one of
// the pattern's strings put at its start, at its end, in its place or inside it, that both
// accept. A checked format that no part builds (a JSON pointer, a URI reference, base64)
// has texts of its kind for the last. SchemaError naming the format and the keywords when
// none of them fits.
class BoundedFormatPart : public GenBase {
 public:
  BoundedFormatPart(std::string_view format, std::uint64_t minLength, std::optional<std::uint64_t> maxLength,
                    const std::string* pattern);
  void generate(Context& context, jv::JV& value) override;
  // Works out as many texts from the pattern's strings, so that distinct items of an array
  // reach the count.
  void expectDistinct(std::uint64_t count) override;

 private:
  // Whether the text meets the bounds and the pattern.
  bool fits(const std::string& text) const;
  // Whether the text meets the bounds, the pattern and the format.
  bool fitsAll(const std::string& text) const;
  // A text of the format shaped to a length the bounds allow; none when no shaped text fits.
  std::optional<std::string> shapedText(Context& context) const;
  // The texts made from the pattern's strings that meet everything, worked out at the first
  // value that needs them.
  const std::vector<std::string>& patternTexts(Context& context);

  std::string format_;
  TextMaker makeText_;
  std::uint64_t minLength_;
  std::optional<std::uint64_t> maxLength_;
  // The pattern as written, and compiled; none without one.
  std::string patternText_;
  std::optional<EcmaScriptRegex> pattern_;
  std::optional<std::vector<std::string>> patternTexts_;
  // How many of the pattern's strings are tried against the format.
  std::uint64_t wantedTexts_;
  EqualWeights weights_{1};
};

// Whether texts of the format are checked: by the validator, or here for the Format
// Registry's string formats it leaves unchecked.
bool isCheckedTextFormat(std::string_view format);

// The integers a format of integers ("int8" to "uint64", "double-int", "sf-integer") admits;
// none for any other format.
std::optional<std::pair<std::int64_t, std::int64_t>> integerFormatRange(std::string_view format);
// The numbers a format of numbers that bounds them ("float", "sf-decimal") admits; none for
// any other format.
std::optional<std::pair<double, double>> numberFormatRange(std::string_view format);
// The step every number of the format is a multiple of ("sf-decimal": 0.001); null for none.
const number::Number* formatStep(std::string_view format);

// The part that builds texts of the format; null for a format it has none for.
std::unique_ptr<GenBase> formatPart(std::string_view format);
// Whether formatPart has a part for the format.
bool isBuiltFormat(std::string_view format);

}  // namespace zarvane::jv_generator
