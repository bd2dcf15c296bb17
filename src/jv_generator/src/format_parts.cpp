#include "jv_generator/src/format_parts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "fake_data/src/fake_data.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "foundation/src/validators.h"
#include "jv_generator/src/registry_formats.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/src/string_parts.h"
#include "jv_schema/src/format_checks.h"
#include "number/src/number.h"
#include "openapi/src/schema_format.h"

namespace zarvane::jv_generator {

void FormatPart::generate(Context& context, jv::JV& value) {
  std::string text = makeText_(context.random());
  context.spend(text.size());
  value.setString(std::move(text));
}

std::string dateTimeText(RNG& random) {
  return random() % 2 == 1 ? fake_data::pastDateTime() : fake_data::futureDateTime();
}

std::string dateText(RNG& random) {
  std::string text = dateTimeText(random);
  return text.substr(0, text.find('T'));
}

std::string timeText(RNG& random) {
  std::string text = dateTimeText(random);
  const auto separator = text.find('T');
  return separator == std::string::npos ? text : text.substr(separator + 1);
}

// A positive span of days or of hours, both valid ISO 8601 durations.
std::string durationText(RNG& random) {
  const auto draw = random();
  return draw % 2 == 1 ? fmt::format("P{}D", draw % 30 + 1) : fmt::format("PT{}H", draw % 24 + 1);
}

std::string emailText(RNG&) { return fake_data::email(); }
std::string hostnameText(RNG&) { return fake_data::domainName(); }
std::string ipv4Text(RNG&) { return fake_data::ipv4(); }
std::string ipv6Text(RNG&) { return fake_data::ipv6(); }
std::string uriText(RNG&) { return fake_data::httpsUrl(); }

// A random (version 4) UUID from the engine, so that a seed repeats it.
std::string uuidText(RNG& random) {
  static constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string text;
  for (int digit = 0; digit < 32; ++digit) {
    if (digit == 8 || digit == 12 || digit == 16 || digit == 20) text.push_back('-');
    unsigned value = random() % 16;
    if (digit == 12) value = 4;
    if (digit == 16) value = 8 + value % 4;
    text.push_back(kHexDigits[value]);
  }
  return text;
}

namespace {

// An e-mail address is also an international one, and a URI an IRI: the wider formats
// take the narrower's texts.
constexpr std::pair<std::string_view, TextMaker> kFormats[] = {
    {"date", &dateText},
    {"date-time", &dateTimeText},
    {"time", &timeText},
    {"duration", &durationText},
    {"email", &emailText},
    {"idn-email", &emailText},
    {"hostname", &hostnameText},
    {"ipv4", &ipv4Text},
    {"ipv6", &ipv6Text},
    {"uri", &uriText},
    {"iri", &uriText},
    {"uuid", &uuidText},
    {"decimal", &decimalText},
    {"decimal128", &decimal128Text},
    {"date-time-local", &dateTimeLocalText},
    {"time-local", &timeLocalText},
    {"http-date", &httpDateText},
    {"char", &charText},
    {"media-range", &mediaRangeText},
    {"sf-binary", &sfBinaryText},
    {"sf-token", &sfTokenText},
};

// The entry under the format's name in a table of formats; null for none.
template <typename Entry, std::size_t Count>
Entry entryOf(const std::pair<std::string_view, Entry> (&table)[Count], std::string_view format) {
  const auto found = std::ranges::find(table, format, &std::pair<std::string_view, Entry>::first);
  return found == std::end(table) ? nullptr : found->second;
}

TextMaker textMaker(std::string_view format) { return entryOf(kFormats, format); }

// Draws of the format's own texts before one shaped to the bounds is made.
constexpr int kFormatDraws = 8;
// Shaped texts are at most this many characters longer than the least the bounds allow.
constexpr std::uint64_t kShapedSpread = 10;
// The pattern's strings tried against the format.
constexpr std::size_t kPatternTexts = 32;
// Texts of the format that the pattern's strings are put into before the pair counts as
// one no text meets, and the strings put into each.
constexpr std::uint64_t kSplicedDraws = 4;
constexpr std::size_t kSplicedPieces = 4;

std::string jsonPointerText(RNG&) { return "/" + fake_data::letters(6); }
std::string relativeJsonPointerText(RNG&) { return "0/" + fake_data::letters(6); }
std::string wordText(RNG&) { return fake_data::letters(8); }

// Texts of the checked formats that no part builds (their letters are shaped to length
// bounds instead), which a pattern's strings are put into: a URI is also a URI reference and
// a URI template, a word a regular expression, a password and a structured field's string.
constexpr std::pair<std::string_view, TextMaker> kCheckedOnlyFormats[] = {
    {"idn-hostname", &hostnameText},    {"uri-reference", &uriText},
    {"iri-reference", &uriText},        {"uri-template", &uriText},
    {"json-pointer", &jsonPointerText}, {"relative-json-pointer", &relativeJsonPointerText},
    {"regex", &wordText},               {"password", &wordText},
    {"byte", &base64Text},              {"base64url", &base64UrlText},
    {"sf-string", &wordText},
};

// The shapes of the string formats the validator leaves unchecked whose texts the parts
// build, judged here so that a pattern's strings or texts shaped to length bounds are taken
// only when they are of the format.
constexpr std::pair<std::string_view, bool (*)(std::string_view)> kOwnChecks[] = {
    {"byte", &isValidBase64},
    {"base64url", &isBase64UrlText},
    {"sf-binary", &isSfBinaryText},
    {"decimal", &isDecimalText},
    {"decimal128", &isDecimal128Text},
    {"date-time-local", &isDateTimeLocalText},
    {"time-local", &isTimeLocalText},
    {"http-date", &isHttpDateText},
    {"char", &isCharText},
    {"media-range", &isMediaRange},
    {"sf-token", &isSfTokenText},
    {"sf-string", &isSfStringText},
};

auto ownCheck(std::string_view format) { return entryOf(kOwnChecks, format); }

TextMaker checkedOnlyTextMaker(std::string_view format) { return entryOf(kCheckedOnlyFormats, format); }

// The text in upper case and in lower case, where they differ from it: a pattern may ask
// for one case of what the format accepts in both.
std::vector<std::string> otherCases(const std::string& text) {
  std::vector<std::string> cases;
  for (const bool upper : {true, false}) {
    std::string changed = text;
    for (char& each : changed) {
      const auto code = static_cast<unsigned char>(each);
      if (code < 0x80) each = static_cast<char>(upper ? std::toupper(code) : std::tolower(code));
    }
    if (changed != text && std::ranges::find(cases, changed) == cases.end()) cases.push_back(std::move(changed));
  }
  return cases;
}

// `count` letters, a dot after every 60 so that no label of a host name outgrows 63.
std::string labels(std::uint64_t count) {
  std::string text = fake_data::letters(count);
  for (std::uint64_t i = 60; i + 1 < count; i += 61) text[i] = '.';
  return text;
}

// What fills a shaped text between its prefix and suffix.
enum class Filling {
  // Letters, a dot after every 60.
  Labels,
  Letters,
  // Zeros after the prefix's digit: a decimal of one significant digit.
  Zeros,
};

struct Shape {
  std::string_view format;
  std::string_view prefix, suffix;
  // The fewest characters between them, and the count they come in multiples of.
  std::uint64_t fewest;
  std::uint64_t step;
  Filling filling;
};

constexpr Shape kShapes[] = {
    // The domain grows, since a local part holds at most 64 characters.
    {"email", "a@", ".io", 1, 1, Filling::Labels},
    {"idn-email", "a@", ".io", 1, 1, Filling::Labels},
    {"hostname", "", ".io", 1, 1, Filling::Labels},
    {"uri", "https://", ".io", 1, 1, Filling::Labels},
    {"iri", "https://", ".io", 1, 1, Filling::Labels},
    // Letters are base64 digits, four to a group.
    {"byte", "", "", 4, 4, Filling::Letters},
    {"base64url", "", "", 4, 4, Filling::Letters},
    {"sf-binary", ":", ":", 4, 4, Filling::Letters},
    {"sf-string", "", "", 0, 1, Filling::Letters},
    {"sf-token", "", "", 1, 1, Filling::Letters},
    {"media-range", "text/", "", 1, 1, Filling::Letters},
    {"decimal", "1", "", 0, 1, Filling::Zeros},
    {"decimal128", "1", "", 0, 1, Filling::Zeros},
};

const Shape* shapeOf(std::string_view format) {
  const auto found = std::ranges::find(kShapes, format, &Shape::format);
  return found == std::end(kShapes) ? nullptr : &*found;
}

bool formatAccepts(std::string_view format, const std::string& text) {
  if (const auto check = ownCheck(format)) return check(text);
  const auto* validator = jv::schema::findFormatValidator(format, jv::JV::Type::String);
  const jv::JV value(text);
  return !validator || validator->check(&value);
}

}  // namespace

BoundedFormatPart::BoundedFormatPart(std::string_view format, std::uint64_t minLength,
                                     std::optional<std::uint64_t> maxLength, const std::string* pattern)
    : format_(format),
      makeText_(textMaker(format)),
      minLength_(minLength),
      maxLength_(maxLength),
      wantedTexts_(kPatternTexts) {
  if (!pattern) return;
  patternText_ = *pattern;
  try {
    pattern_.emplace(*pattern);
  } catch (const InvalidPatternError& error) {
    throw SchemaError(fmt::format("Cannot read the pattern '{}': {}", *pattern, error.what()));
  }
}

bool BoundedFormatPart::fits(const std::string& text) const {
  const auto length = static_cast<std::uint64_t>(utf8Length(text));
  if (length < minLength_ || (maxLength_ && length > *maxLength_)) return false;
  try {
    return !pattern_ || pattern_->search(text);
  } catch (const PatternTooComplexError&) {
    return false;
  }
}

bool BoundedFormatPart::fitsAll(const std::string& text) const { return fits(text) && formatAccepts(format_, text); }

std::optional<std::string> BoundedFormatPart::shapedText(Context& context) const {
  const Shape* shape = shapeOf(format_);
  if (!shape) return std::nullopt;
  const std::uint64_t frame = shape->prefix.size() + shape->suffix.size();
  const std::uint64_t lowest = std::max(minLength_, frame + shape->fewest);
  const std::uint64_t highest = std::min(maxLength_.value_or(UINT64_MAX), lowest + kShapedSpread);
  if (highest < lowest) return std::nullopt;
  for (int draw = 0; draw < kFormatDraws; ++draw) {
    std::uint64_t count = uniformCount(context.random(), lowest, highest) - frame;
    count -= count % shape->step;
    if (count < shape->fewest) count += shape->step;
    std::string text(shape->prefix);
    if (shape->filling == Filling::Labels) text += labels(count);
    if (shape->filling == Filling::Letters) text += fake_data::letters(count);
    if (shape->filling == Filling::Zeros) text.append(count, '0');
    text += shape->suffix;
    if (fitsAll(text)) return text;
  }
  return std::nullopt;
}

const std::vector<std::string>& BoundedFormatPart::patternTexts(Context& context) {
  if (patternTexts_) return *patternTexts_;
  std::vector<std::string>& texts = patternTexts_.emplace();
  if (!pattern_) return texts;
  for (std::string& text : patternStrings(patternText_, minLength_, maxLength_, wantedTexts_)) {
    if (formatAccepts(format_, text)) texts.push_back(std::move(text));
  }
  const TextMaker make = makeText_ ? makeText_ : checkedOnlyTextMaker(format_);
  if (texts.empty() && make) {
    // A pattern that fixes only part of a text (its start, its end, a part inside) is met
    // by a text of the format with that part put where the pattern wants it.
    const std::vector<std::string> pieces = patternStrings(patternText_, 0, std::nullopt, kSplicedPieces);
    const auto keep = [&texts, this](std::string text) {
      if (texts.size() < wantedTexts_ && fitsAll(text) && std::ranges::find(texts, text) == texts.end()) {
        texts.push_back(std::move(text));
      }
    };
    // Once some text is made so, more are drawn until there are as many as wanted.
    for (std::uint64_t draw = 0; (draw < kSplicedDraws || (!texts.empty() && draw < wantedTexts_)) &&
                                 texts.size() < wantedTexts_;
         ++draw) {
      std::vector<std::string> hosts{make(context.random())};
      std::ranges::move(otherCases(hosts.front()), std::back_inserter(hosts));
      for (const std::string& host : hosts) {
        for (const std::string& piece : pieces) {
          for (std::size_t at = 0; at <= host.size() && texts.size() < wantedTexts_; ++at) {
            const std::string before = host.substr(0, at);
            keep(before + piece);
            keep(piece + host.substr(at));
            keep(before + piece + host.substr(at));
            keep(before + piece + host.substr(std::min(host.size(), at + piece.size())));
          }
        }
      }
    }
  }
  if (!texts.empty()) weights_ = EqualWeights(texts.size());
  return texts;
}

void BoundedFormatPart::expectDistinct(std::uint64_t count) {
  count = std::min(count, kMostPatternStrings);
  if (count <= wantedTexts_) return;
  wantedTexts_ = count;
  patternTexts_.reset();
}

void BoundedFormatPart::generate(Context& context, jv::JV& value) {
  std::optional<std::string> text;
  std::vector<std::string> drawn;
  for (int draw = 0; makeText_ && draw < kFormatDraws && !text; ++draw) {
    drawn.push_back(makeText_(context.random()));
    if (fits(drawn.back())) text = drawn.back();
  }
  // The format's own texts are its; their other cases are judged by it.
  for (std::size_t each = 0; !text && each < drawn.size(); ++each) {
    for (std::string& changed : otherCases(drawn[each])) {
      if (!text && fitsAll(changed)) text = std::move(changed);
    }
  }
  if (!text) text = shapedText(context);
  if (!text) {
    const std::vector<std::string>& stock = patternTexts(context);
    if (!stock.empty()) text = stock[weights_.choose(context.random())];
  }
  if (!text) {
    std::vector<std::string> keywords;
    if (minLength_ > 0) keywords.push_back(fmt::format("minLength {}", minLength_));
    if (maxLength_) keywords.push_back(fmt::format("maxLength {}", *maxLength_));
    if (pattern_) keywords.emplace_back("pattern");
    throw SchemaError(fmt::format("No text of the format \"{}\" found that meets {} as well", format_,
                                  fmt::join(keywords, " and ")));
  }
  context.spend(text->size());
  value.setString(std::move(*text));
}

std::optional<std::pair<std::int64_t, std::int64_t>> integerFormatRange(std::string_view format) {
  // The registry's built-in formats know the integers they admit. Values beyond the 64-bit
  // integers are never drawn: an unsigned 64-bit integer stops at theirs.
  static const openapi::SchemaFormatRegistry builtIns;
  const openapi::SchemaFormat* known = builtIns.get(format);
  if (known == nullptr || !known->integers()) return std::nullopt;
  const openapi::IntegerRange& admitted = *known->integers();
  return std::pair{admitted.lowest,
                   static_cast<std::int64_t>(std::min<std::uint64_t>(admitted.highest, INT64_MAX))};
}

std::optional<std::pair<double, double>> numberFormatRange(std::string_view format) {
  if (format == "float") return std::pair{-static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)};
  // Twelve integer digits and three fraction digits.
  if (format == "sf-decimal") return std::pair{-999'999'999'999.999, 999'999'999'999.999};
  return std::nullopt;
}

const number::Number* formatStep(std::string_view format) {
  static const number::Number kThousandth("0.001");
  return format == "sf-decimal" ? &kThousandth : nullptr;
}

std::unique_ptr<GenBase> formatPart(std::string_view format) {
  const TextMaker make = textMaker(format);
  return make ? std::make_unique<FormatPart>(make) : nullptr;
}

bool isBuiltFormat(std::string_view format) { return textMaker(format) != nullptr; }

bool isCheckedTextFormat(std::string_view format) {
  return ownCheck(format) || jv::schema::findFormatValidator(format, jv::JV::Type::String) != nullptr;
}

}  // namespace zarvane::jv_generator
