#include "foundation/src/idna.h"

#include <algorithm>
#include <array>

#include "foundation/src/unicode_properties.h"

namespace zarvane::idna {
namespace {

bool hasProperty(std::string_view property, char32_t codePoint) {
  auto ranges = unicode::findProperty(property);
  return ranges && unicode::contains(*ranges, codePoint);
}

bool inScript(std::string_view script, char32_t codePoint) {
  return hasProperty(std::string("sc=") + std::string(script), codePoint);
}

// RFC 5892 section 2.6: code points whose derived property is fixed by hand.
constexpr std::array<char32_t, 6> exceptionsValid{0x00DF, 0x03C2, 0x06FD, 0x06FE, 0x0F0B, 0x3007};
constexpr std::array<char32_t, 10> exceptionsDisallowed{0x0640, 0x07FA, 0x302E, 0x302F, 0x3031,
                                                        0x3032, 0x3033, 0x3034, 0x3035, 0x303B};

bool isOldHangulJamo(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// Letters, digits and marks, the categories IDNA 2008 permits (RFC 5892 section 2.1).
bool isLetterDigitOrMark(char32_t c) {
  for (std::string_view category : {"Ll", "Lu", "Lt", "Lo", "Lm", "Mn", "Mc", "Nd"})
    if (hasProperty(category, c)) return true;
  return false;
}

// PVALID: besides the exceptions, letters, digits and marks that NFKC and case folding
// leave as they are (so no upper case, no compatibility forms, nothing ignorable) and
// that are no old Hangul jamo (RFC 5892 sections 2.1 to 2.9), in NFC.
bool isPermitted(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  if (std::find(exceptionsValid.begin(), exceptionsValid.end(), c) != exceptionsValid.end()) return true;
  if (std::find(exceptionsDisallowed.begin(), exceptionsDisallowed.end(), c) != exceptionsDisallowed.end())
    return false;
  return !isOldHangulJamo(c) && !unicode::changesWhenNfkcCasefolded(c) && !unicode::neverInNfc(c) &&
         isLetterDigitOrMark(c);
}

// The rules of RFC 5892 Appendix A for the code point at `at`; nothing when it has none.
std::optional<bool> contextRuleHolds(std::u32string_view label, std::size_t at) {
  const char32_t c = label[at];
  const char32_t before = at > 0 ? label[at - 1] : 0;
  const char32_t after = at + 1 < label.size() ? label[at + 1] : 0;
  const auto anyOf = [&](auto predicate) { return std::any_of(label.begin(), label.end(), predicate); };
  switch (c) {
    case 0x200C:  // ZERO WIDTH NON-JOINER
    case 0x200D:  // ZERO WIDTH JOINER
      return at > 0 && unicode::isVirama(before);
    case 0x00B7:  // MIDDLE DOT, between two "l"
      return before == 'l' && after == 'l';
    case 0x0375:  // GREEK LOWER NUMERAL SIGN, before Greek
      return after != 0 && inScript("Greek", after);
    case 0x05F3:  // HEBREW PUNCTUATION GERESH and GERSHAYIM, after Hebrew
    case 0x05F4:
      return at > 0 && inScript("Hebrew", before);
    case 0x30FB:  // KATAKANA MIDDLE DOT, with some Hiragana, Katakana or Han
      return anyOf([](char32_t other) {
        return other != 0x30FB && (inScript("Hiragana", other) || inScript("Katakana", other) || inScript("Han", other));
      });
    default:
      break;
  }
  if (c >= 0x0660 && c <= 0x0669)  // ARABIC-INDIC DIGITS, never with the extended ones
    return !anyOf([](char32_t other) { return other >= 0x06F0 && other <= 0x06F9; });
  if (c >= 0x06F0 && c <= 0x06F9)
    return !anyOf([](char32_t other) { return other >= 0x0660 && other <= 0x0669; });
  return std::nullopt;
}

// RFC 3492 parameters.
constexpr char32_t base = 36, tMin = 1, tMax = 26, skew = 38, damp = 700, initialBias = 72, initialN = 128;

char32_t adapt(char32_t delta, char32_t points, bool first) {
  delta = first ? delta / damp : delta / 2;
  delta += delta / points;
  char32_t k = 0;
  while (delta > ((base - tMin) * tMax) / 2) {
    delta /= base - tMin;
    k += base;
  }
  return k + (base - tMin + 1) * delta / (delta + skew);
}

std::optional<char32_t> digitValue(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  return std::nullopt;
}

}  // namespace

std::optional<std::u32string> decodePunycode(std::string_view encoded) {
  std::u32string output;
  const auto delimiter = encoded.rfind('-');
  if (delimiter != std::string_view::npos) {
    for (char c : encoded.substr(0, delimiter)) {
      if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
      output += static_cast<char32_t>(c);
    }
    encoded.remove_prefix(delimiter + 1);
  }
  char32_t n = initialN, bias = initialBias;
  std::uint64_t i = 0;
  for (std::size_t position = 0; position < encoded.size();) {
    const std::uint64_t oldI = i;
    std::uint64_t weight = 1;
    for (char32_t k = base;; k += base) {
      if (position == encoded.size()) return std::nullopt;
      const auto digit = digitValue(encoded[position++]);
      if (!digit) return std::nullopt;
      i += *digit * weight;
      if (i > 0x10FFFF * 64ULL) return std::nullopt;  // no label is that long
      const char32_t t = k <= bias ? tMin : k >= bias + tMax ? tMax : k - bias;
      if (*digit < t) break;
      weight *= base - t;
    }
    const auto points = static_cast<char32_t>(output.size() + 1);
    bias = adapt(static_cast<char32_t>(i - oldI), points, oldI == 0);
    n += static_cast<char32_t>(i / points);
    i %= points;
    if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
    output.insert(output.begin() + static_cast<std::ptrdiff_t>(i), n);
    ++i;
  }
  return output;
}

bool isValidULabel(std::u32string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  if (label.size() >= 4 && label[2] == '-' && label[3] == '-') return false;
  if (hasProperty("M", label.front())) return false;
  for (std::size_t at = 0; at < label.size(); ++at) {
    if (auto holds = contextRuleHolds(label, at)) {
      if (!*holds) return false;
    } else if (!isPermitted(label[at])) {
      return false;
    }
  }
  return true;
}

namespace {

bool isAnyOf(std::string_view bidiClass, std::initializer_list<std::string_view> classes) {
  return std::find(classes.begin(), classes.end(), bidiClass) != classes.end();
}

// RFC 5893 section 2, conditions 1 to 6, for one label of a host name with some
// right-to-left character.
bool labelKeepsDirection(std::u32string_view label) {
  if (label.empty()) return true;
  const std::string_view first = unicode::bidiClass(label.front());
  const bool rightToLeft = first == "R" || first == "AL";
  if (!rightToLeft && first != "L") return false;
  std::size_t end = label.size();
  while (end > 0 && unicode::bidiClass(label[end - 1]) == "NSM") --end;
  if (end == 0) return false;
  const std::string_view last = unicode::bidiClass(label[end - 1]);
  bool european = false, arabic = false;
  for (char32_t c : label) {
    const std::string_view bidiClass = unicode::bidiClass(c);
    european |= bidiClass == "EN";
    arabic |= bidiClass == "AN";
    const bool allowed = rightToLeft ? isAnyOf(bidiClass, {"R", "AL", "AN", "EN", "ES", "CS", "ET", "ON", "BN", "NSM"})
                                     : isAnyOf(bidiClass, {"L", "EN", "ES", "CS", "ET", "ON", "BN", "NSM"});
    if (!allowed) return false;
  }
  if (rightToLeft) return isAnyOf(last, {"R", "AL", "EN", "AN"}) && !(european && arabic);
  return isAnyOf(last, {"L", "EN"});
}

}  // namespace

bool satisfiesBidiRule(const std::vector<std::u32string>& labels) {
  const bool bidiDomain = std::any_of(labels.begin(), labels.end(), [](const std::u32string& label) {
    return std::any_of(label.begin(), label.end(),
                       [](char32_t c) { return isAnyOf(unicode::bidiClass(c), {"R", "AL", "AN"}); });
  });
  return !bidiDomain || std::all_of(labels.begin(), labels.end(),
                                     [](const std::u32string& label) { return labelKeepsDirection(label); });
}

}  // namespace zarvane::idna
