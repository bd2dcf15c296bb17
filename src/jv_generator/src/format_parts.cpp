#include "jv_generator/src/format_parts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>
#include <utility>

#include "fake_data/src/fake_data.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/src/string_parts.h"
#include "jv_schema/src/format_checks.h"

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
    {"date", &dateText},         {"date-time", &dateTimeText}, {"time", &timeText},
    {"duration", &durationText}, {"email", &emailText},        {"idn-email", &emailText},
    {"hostname", &hostnameText}, {"ipv4", &ipv4Text},          {"ipv6", &ipv6Text},
    {"uri", &uriText},           {"iri", &uriText},            {"uuid", &uuidText},
};

TextMaker textMaker(std::string_view format) {
  for (const auto& [name, make] : kFormats) {
    if (name == format) return make;
  }
  return nullptr;
}

// Draws of the format's own texts before one shaped to the bounds is made.
constexpr int kFormatDraws = 8;
// Shaped texts are at most this many characters longer than the least the bounds allow.
constexpr std::uint64_t kShapedSpread = 10;
// The pattern's strings tried against the format.
constexpr std::size_t kPatternTexts = 32;

// `count` letters, a dot after every 60 so that no label of a host name outgrows 63.
std::string labels(std::uint64_t count) {
  std::string text = fake_data::letters(count);
  for (std::uint64_t i = 60; i + 1 < count; i += 61) text[i] = '.';
  return text;
}

struct Shape {
  std::string_view format;
  std::string_view prefix, suffix;
  // The fewest letters between them.
  std::uint64_t fewest;
};

constexpr Shape kShapes[] = {
    // The domain grows, since a local part holds at most 64 characters.
    {"email", "a@", ".io", 1},
    {"idn-email", "a@", ".io", 1},
    {"hostname", "", ".io", 1},
    {"uri", "https://", ".io", 1},
    {"iri", "https://", ".io", 1},
};

const Shape* shapeOf(std::string_view format) {
  const auto found = std::ranges::find(kShapes, format, &Shape::format);
  return found == std::end(kShapes) ? nullptr : &*found;
}

bool formatAccepts(std::string_view format, const std::string& text) {
  const auto* validator = jv::schema::findFormatValidator(format, jv::JV::Type::String);
  const jv::JV value(text);
  return !validator || validator->check(&value);
}

}  // namespace

BoundedFormatPart::BoundedFormatPart(std::string_view format, std::uint64_t minLength,
                                     std::optional<std::uint64_t> maxLength, const std::string* pattern)
    : format_(format), makeText_(textMaker(format)), minLength_(minLength), maxLength_(maxLength) {
  if (!pattern) return;
  try {
    pattern_.emplace(*pattern);
  } catch (const InvalidPatternError& error) {
    throw SchemaError(fmt::format("Cannot read the pattern '{}': {}", *pattern, error.what()));
  }
  for (std::string& text : patternStrings(*pattern, minLength, maxLength, kPatternTexts)) {
    if (formatAccepts(format_, text)) patternTexts_.push_back(std::move(text));
  }
  if (!patternTexts_.empty()) weights_ = EqualWeights(patternTexts_.size());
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

std::optional<std::string> BoundedFormatPart::shapedText(Context& context) const {
  const Shape* shape = shapeOf(format_);
  if (!shape) return std::nullopt;
  const std::uint64_t frame = shape->prefix.size() + shape->suffix.size();
  const std::uint64_t lowest = std::max(minLength_, frame + shape->fewest);
  const std::uint64_t highest = std::min(maxLength_.value_or(UINT64_MAX), lowest + kShapedSpread);
  if (highest < lowest) return std::nullopt;
  for (int draw = 0; draw < kFormatDraws; ++draw) {
    const std::uint64_t length = uniformCount(context.random(), lowest, highest);
    std::string text = std::string(shape->prefix) + labels(length - frame) + std::string(shape->suffix);
    if (fits(text) && formatAccepts(format_, text)) return text;
  }
  return std::nullopt;
}

void BoundedFormatPart::generate(Context& context, jv::JV& value) {
  for (int draw = 0; draw < kFormatDraws; ++draw) {
    std::string text = makeText_(context.random());
    if (!fits(text)) continue;
    value.setString(std::move(text));
    return;
  }
  std::optional<std::string> text = shapedText(context);
  if (!text && !patternTexts_.empty()) text = patternTexts_[weights_.choose(context.random())];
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
  if (format == "int32") return std::pair<std::int64_t, std::int64_t>{INT32_MIN, INT32_MAX};
  if (format == "int64") return std::pair<std::int64_t, std::int64_t>{INT64_MIN, INT64_MAX};
  return std::nullopt;
}

std::optional<std::pair<double, double>> numberFormatRange(std::string_view format) {
  if (format == "float") return std::pair{-static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)};
  return std::nullopt;
}

std::unique_ptr<GenBase> formatPart(std::string_view format) {
  const TextMaker make = textMaker(format);
  return make ? std::make_unique<FormatPart>(make) : nullptr;
}

bool isBuiltFormat(std::string_view format) { return textMaker(format) != nullptr; }

}  // namespace zarvane::jv_generator
