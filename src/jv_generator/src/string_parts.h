#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jv_generator/src/context.h"
#include "jv_generator/src/rng.h"

namespace zarvane::jv_generator {

// What a string of letters is shaped into for its format.
enum class TextShape {
  Letters,
  // Base64 text ("byte"): letters, their count a multiple of 4.
  Base64,
  // Base64 without padding ("base64url"): letters, their count not one more than a multiple of 4.
  UnpaddedBase64,
  // "/" and letters, or the empty pointer.
  JsonPointer,
  // "0", then a JSON pointer.
  RelativeJsonPointer,
};

// Letters, their count uniform in [min, max], shaped for the format; SchemaError "Min
// must be less than or equal to max" otherwise, or when no text of the shape has a length
// in the range. Its edges are the shortest text and the longest the schema allows
// (`longest`, when above max) that the room left in the budget holds.
class StringPart : public GenBase {
 public:
  StringPart(std::uint64_t min, std::uint64_t max, TextShape shape = TextShape::Letters, std::uint64_t longest = 0);
  void generate(Context& context, jv::JV& value) override;
  std::uint64_t leastSize(Context&) override { return 1 + min_; }
  bool hasEdges() const override { return true; }
  void generateEdge(Context& context, jv::JV& value, Edge edge) override;

 private:
  // A text of about that length, shaped.
  void write(Context& context, jv::JV& value, std::uint64_t length) const;

  std::uint64_t min_, max_, longest_;
  TextShape shape_;
};

// More strings of a pattern than any array asks for are never worked out: the sampler's
// draws would only repeat.
inline constexpr std::uint64_t kMostPatternStrings = 4096;

// Up to `wanted` distinct strings the pattern accepts as a whole within the length bounds:
// those the test-string engine builds, then strings drawn from the pattern's own parts. None
// when no string is found; `error` then holds the engine's reason, if it gave one the user
// can act on.
std::vector<std::string> patternStrings(const std::string& pattern, std::uint64_t minLength,
                                        std::optional<std::uint64_t> maxLength, std::size_t wanted,
                                        std::string* error = nullptr);

// One of the strings patternStrings gives for the pattern, worked out at the first value
// that needs one, so that the many patterns of a large description cost nothing until they
// are used: SchemaError naming the pattern when no string serves it (at once for a pattern
// the matcher cannot read).
class RegexPart : public GenBase {
 public:
  RegexPart(const std::string& pattern, std::uint64_t minLength, std::optional<std::uint64_t> maxLength);
  void generate(Context& context, jv::JV& value) override;
  // Works out more strings, so that distinct items of an array reach the count.
  void expectDistinct(std::uint64_t count) override;
  std::uint64_t leastSize(Context& context) override;

 private:
  // The strings, worked out when first asked for.
  const std::vector<std::string>& strings();

  std::string pattern_;
  std::uint64_t minLength_;
  std::optional<std::uint64_t> maxLength_;
  std::vector<std::string> strings_;
  EqualWeights weights_{1};
};

}  // namespace zarvane::jv_generator
