/*
 * Draws random texts for string formats such as base64, decimals, local times and HTTP dates, and
 * tests whether a given text has such a shape. Local times and HTTP dates are cut from the texts
 * of dateTimeText and timeText, and single letters and tokens come from fake_data. The checks keep
 * no state and answer malformed input with false. The HTTP date's generator and check share
 * digitsAt and dayOfWeek, so both agree on the weekday of a date.
 */
#include "jv_generator/src/registry_formats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fake_data/src/fake_data.h"
#include "foundation/src/utf8.h"
#include "foundation/src/validators.h"
#include "jv_generator/src/format_parts.h"

namespace zarvane::jv_generator {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBase64UrlDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Bytes a base64 text encodes, at most.
constexpr unsigned kMostEncodedBytes = 12;

// The base64 text of 1 to kMostEncodedBytes bytes drawn from the engine, in the alphabet,
// padded with "=" or not.
std::string encodedBytes(RNG& random, std::string_view alphabet, bool padded) {
  const unsigned count = 1 + random() % kMostEncodedBytes;
  std::string text;
  for (unsigned done = 0; done < count; done += 3) {
    const unsigned taken = std::min(3U, count - done);
    std::uint32_t group = 0;
    // Missing bytes of the last group become zero bits without a draw, so the engine advances once
    // per encoded byte.
    for (unsigned i = 0; i < 3; ++i) group = group << 8 | (i < taken ? random() % 256 : 0);
    for (unsigned i = 0; i < 4; ++i) {
      // A group of n bytes fills n + 1 digits: with count 4, the second group takes 1 byte and
      // gives two digits, then "==" if padded.
      if (i <= taken) {
        text.push_back(alphabet[group >> (18 - 6 * i) & 63]);
      } else if (padded) {
        text.push_back('=');
      }
    }
  }
  return text;
}

bool isDigit(char each) { return each >= '0' && each <= '9'; }
bool isAlpha(char each) { return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z'); }

// The digits of `text` from `at`, `count` of them, as a number; none unless all are digits.
std::optional<unsigned> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // Refuses a range that runs past the end before any character is read.
  if (at + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The day of the week of a proleptic Gregorian date, 0 for Sunday.
unsigned dayOfWeek(int year, unsigned month, unsigned day) {
  // January and February count with the year before, so a leap day is the last day of its year.
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero; the shift by 399 makes negative years round down, so
  // yearOfEra stays within 0 to 399.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m. For
  // 6 November, m is 8: 245 + 6 - 1 = 250.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long long days = era * 146097LL + dayOfEra - 719468;  // since 1970-01-01, a Thursday
  // Adding 4 makes day 0 a Thursday, and the second + 7 lifts the negative remainders of days
  // before 1970. 1994-11-06 is day 9075, and 9079 % 7 = 0, a Sunday.
  return static_cast<unsigned>(((days + 4) % 7 + 7) % 7);
}

// The digits of a decimal text less its leading zeros, and its trailing ones when it has no
// fraction (they go into the exponent); none when it is not a decimal text.
std::optional<std::size_t> significantDigits(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto allDigits = [](std::string_view part) { return !part.empty() && std::ranges::all_of(part, isDigit); };
  // A point needs digits on both sides, so "1." and ".5" are refused, as are a plus sign and an
  // exponent.
  if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) return std::nullopt;
  std::string digits = std::string(whole) + std::string(fraction);
  const std::size_t first = digits.find_first_not_of('0');
  // Zero has no significant digits but is still a decimal, so this is a count of 0 and not an
  // empty result.
  if (first == std::string::npos) return 0;
  std::size_t last = digits.size();
  // "1200" counts 2 digits, while "1200.0" counts 5, because zeros stay once a fraction is
  // written.
  if (fraction.empty()) last = digits.find_last_not_of('0') + 1;
  return last - first;
}

}  // namespace

std::string base64Text(RNG& random) { return encodedBytes(random, kBase64Digits, true); }
std::string base64UrlText(RNG& random) { return encodedBytes(random, kBase64UrlDigits, false); }
std::string sfBinaryText(RNG& random) { return fmt::format(":{}:", base64Text(random)); }

std::string decimalText(RNG& random) {
  // One draw serves both sign and fraction: 7 gives 7 % 4 = 3, no minus, and 7 / 4 % 100 = 1,
  // written ".01".
  const auto draw = random();
  return fmt::format("{}{}.{:02}", draw % 4 == 0 ? "-" : "", random() % 10000, draw / 4 % 100);
}

std::string decimal128Text(RNG& random) {
  const unsigned count = 1 + random() % 34;
  // The first digit is never 0, so all `count` digits are significant.
  std::string digits(1, static_cast<char>('1' + random() % 9));
  while (digits.size() < count) digits.push_back(static_cast<char>('0' + random() % 10));
  // The point lands at 1 to count - 1, leaving a digit on each side; a single digit gets none,
  // which also avoids a remainder by zero.
  if (count > 1) digits.insert(1 + random() % (count - 1), 1, '.');
  return digits;
}

std::string dateTimeLocalText(RNG& random) {
  std::string text = dateTimeText(random);
  if (text.ends_with('Z')) text.pop_back();
  return text;
}

std::string timeLocalText(RNG& random) {
  std::string text = timeText(random);
  if (text.ends_with('Z')) text.pop_back();
  return text;
}

std::string httpDateText(RNG& random) {
  // YYYY-MM-DDTHH:MM:SSZ
  const std::string text = dateTimeText(random);
  // The results are dereferenced unchecked, so this relies on dateTimeText keeping digits at these
  // fixed places and a month of 1 to 12.
  const int year = static_cast<int>(*digitsAt(text, 0, 4));
  const unsigned month = *digitsAt(text, 5, 2), day = *digitsAt(text, 8, 2);
  return fmt::format("{}, {:02} {} {:04} {} GMT", kDayNames[dayOfWeek(year, month, day)], day,
                     kMonthNames[month - 1], year, text.substr(11, 8));
}

std::string charText(RNG&) { return fake_data::letters(1); }

std::string mediaRangeText(RNG& random) {
  static constexpr std::array<std::string_view, 8> kRanges = {
      "application/json", "text/plain;charset=utf-8", "text/html", "image/*", "*/*",
      "application/problem+json", "text/csv; header=present", "application/octet-stream"};
  return std::string(kRanges[random() % kRanges.size()]);
}

std::string sfTokenText(RNG& random) { return fake_data::letters(1 + random() % 8); }

bool isBase64UrlText(std::string_view text) {
  std::string_view digits = text;
  while (digits.ends_with('=') && text.size() - digits.size() < 2) digits.remove_suffix(1);
  const bool padded = digits.size() != text.size();
  // Padding is optional, but with it the whole length must be a multiple of 4. One digit left over
  // holds 6 bits, too few for a byte: "QQ" and "QQ==" pass, "QQ=" and "Q" fail.
  if ((padded && text.size() % 4 != 0) || digits.size() % 4 == 1) return false;
  return std::ranges::all_of(
      digits, [](char each) { return kBase64UrlDigits.find(each) != std::string_view::npos; });
}

bool isSfBinaryText(std::string_view text) {
  // The length test keeps a lone ":" from serving as both the opening and the closing colon.
  return text.size() >= 2 && text.front() == ':' && text.back() == ':' &&
         isValidBase64(text.substr(1, text.size() - 2));
}

bool isDecimalText(std::string_view text) { return significantDigits(text).has_value(); }

bool isDecimal128Text(std::string_view text) {
  const auto digits = significantDigits(text);
  return digits && *digits <= 34;
}

// RFC 3339's date-time and time with an offset, less the offset; the date-time with an
// upper-case "T", which readers of local date-times ask for.
bool isDateTimeLocalText(std::string_view text) {
  // The length is tested first so that index 10, just after YYYY-MM-DD, exists.
  return text.size() > 10 && text[10] == 'T' && isValidDateTime(std::string(text) + "Z");
}
bool isTimeLocalText(std::string_view text) { return isValidTime(std::string(text) + "Z"); }

bool isHttpDateText(std::string_view text) {
  // Www, DD Mmm YYYY HH:MM:SS GMT
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
      text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return false;
  }
  const auto day = digitsAt(text, 5, 2), year = digitsAt(text, 12, 4);
  const auto hour = digitsAt(text, 17, 2), minute = digitsAt(text, 20, 2), second = digitsAt(text, 23, 2);
  const auto month = std::ranges::find(kMonthNames, text.substr(8, 3));
  if (!day || !year || !hour || !minute || !second || month == kMonthNames.end()) return false;
  const auto monthNumber = static_cast<unsigned>(month - kMonthNames.begin()) + 1;
  // Day 0 is refused, and second 60 is let through for a leap second. The month was found in the
  // table, so its number is 1 to 12 here.
  if (*day < 1 || *day > daysInMonth(*year, monthNumber) || *hour > 23 || *minute > 59 || *second > 60) return false;
  // The weekday must belong to the date: "Sun, 06 Nov 1994" fits, the same date with "Mon" does
  // not.
  return kDayNames[dayOfWeek(static_cast<int>(*year), monthNumber, *day)] == text.substr(0, 3);
}

bool isCharText(std::string_view text) { return utf8Length(text) == 1; }

bool isSfTokenText(std::string_view text) {
  // Emptiness is tested before front() is read; ":" and "/" are accepted only after the first
  // character.
  if (text.empty() || !(isAlpha(text.front()) || text.front() == '*')) return false;
  return std::ranges::all_of(text.substr(1), [](char each) { return isTokenCharacter(each) || each == ':' || each == '/'; });
}

bool isSfStringText(std::string_view text) {
  // Bytes of multibyte characters fail whether char is signed (negative) or unsigned (above 0x7e);
  // an empty text passes.
  return std::ranges::all_of(text, [](char each) { return each >= 0x20 && each <= 0x7e; });
}

}  // namespace zarvane::jv_generator
