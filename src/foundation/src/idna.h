#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Labels of international host names (IDNA 2008, RFC 5890 to 5892).
namespace zarvane::idna {

// The code points that an A-label's Punycode part (the text after "xn--") stands for,
// or nothing when it is no Punycode (RFC 3492).
std::optional<std::u32string> decodePunycode(std::string_view encoded);

// Whether the code points form a U-label that IDNA 2008 permits: each is PVALID (letters,
// digits and marks stable under case folding, "-"), or a CONTEXTJ / CONTEXTO code point
// whose rule holds; no combining mark first; no "-" first or last, nor "--" in the third
// and fourth places.
bool isValidULabel(std::u32string_view label);

// The Bidi rule of RFC 5893 for the labels of one host name: when any label holds a
// right-to-left character, every label must keep a direction that reads unambiguously.
bool satisfiesBidiRule(const std::vector<std::u32string>& labels);

}  // namespace zarvane::idna
