#include <algorithm>
#include <array>

#include "foundation/src/assertions.h"
#include "foundation/src/text_scanner.h"
#include "foundation/src/validators.h"

namespace zarvane {
namespace {

struct Date {
  std::uint32_t year = 0, month = 0, day = 0;
};

// The time of day in UTC and whether the local date is the day after the UTC one.
struct Time {
  bool leapSecond = false;
  std::int32_t utcMinuteOfDay = 0;
  bool utcIsPreviousDay = false;
};

bool scanNumber(TextScanner& scanner, std::size_t digits, std::uint32_t low, std::uint32_t high,
                std::uint32_t& value) {
  return scanner.takeDigits(digits, value) && value >= low && value <= high;
}

bool scanDate(TextScanner& scanner, Date& date) {
  return scanNumber(scanner, 4, 0, 9999, date.year) && scanner.take('-') &&
         scanNumber(scanner, 2, 1, 12, date.month) && scanner.take('-') &&
         scanNumber(scanner, 2, 1, daysInMonth(date.year, date.month), date.day);
}

bool scanTime(TextScanner& scanner, Time& time) {
  std::uint32_t hour = 0, minute = 0, second = 0;
  if (!scanNumber(scanner, 2, 0, 23, hour) || !scanner.take(':') || !scanNumber(scanner, 2, 0, 59, minute) ||
      !scanner.take(':') || !scanNumber(scanner, 2, 0, 60, second)) {
    return false;
  }
  if (scanner.take('.') && scanner.skipDigits() == 0) return false;
  std::int32_t offset = 0;
  if (!scanner.take('Z') && !scanner.take('z')) {
    const bool behindUtc = scanner.peek() == '-';
    if (!scanner.take('+') && !scanner.take('-')) return false;
    std::uint32_t offsetHour = 0, offsetMinute = 0;
    if (!scanNumber(scanner, 2, 0, 23, offsetHour) || !scanner.take(':') ||
        !scanNumber(scanner, 2, 0, 59, offsetMinute)) {
      return false;
    }
    offset = static_cast<std::int32_t>(offsetHour * 60 + offsetMinute) * (behindUtc ? -1 : 1);
  }
  time.leapSecond = second == 60;
  time.utcMinuteOfDay = static_cast<std::int32_t>(hour * 60 + minute) - offset;
  time.utcIsPreviousDay = time.utcMinuteOfDay < 0;
  if (time.utcIsPreviousDay) time.utcMinuteOfDay += 1440;
  return scanner.atEnd();
}

// Leap seconds were inserted at the end of these June 30ths and December 31sts.
bool hadLeapSecond(const Date& utcDate) {
  static constexpr std::array<std::uint32_t, 11> june{1972, 1981, 1982, 1983, 1985, 1992,
                                                       1993, 1994, 1997, 2012, 2015};
  static constexpr std::array<std::uint32_t, 16> december{1972, 1973, 1974, 1975, 1976, 1977, 1978, 1979,
                                                           1987, 1989, 1990, 1995, 1998, 2005, 2008, 2016};
  if (utcDate.month == 6 && utcDate.day == 30) return std::ranges::binary_search(june, utcDate.year);
  if (utcDate.month == 12 && utcDate.day == 31) return std::ranges::binary_search(december, utcDate.year);
  return false;
}

// The UTC date of a local time on the day after it, as far as leap seconds need
// it: only July 1st and January 1st follow a leap-second day.
Date previousDayForLeapSeconds(const Date& date) {
  if (date.month == 7 && date.day == 1) return {date.year, 6, 30};
  if (date.month == 1 && date.day == 1 && date.year > 0) return {date.year - 1, 12, 31};
  return {};
}

// Parts of digits, each followed by one of the designators. RFC 3339 Appendix A: the
// parts start at any designator and go on with the next ones in order, none left out
// ("P1Y2D" and "PT1H2S" are no durations); at least one part.
bool scanDurationParts(TextScanner& scanner, std::string_view designators) {
  std::size_t next = std::string_view::npos;
  while (scanner.skipDigits() > 0) {
    const auto found = designators.find(scanner.peek());
    if (found == std::string_view::npos || (next != std::string_view::npos && found != next)) return false;
    scanner.take(scanner.peek());
    next = found + 1;
  }
  return next != std::string_view::npos;
}

}  // namespace

bool isLeapYear(std::uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint32_t daysInMonth(std::uint32_t year, std::uint32_t month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
  }
  ZARVANE_UNREACHABLE();
}

bool isValidDateTime(std::string_view text, DateTimeValidationKind kind) {
  TextScanner scanner(text);
  Date date;
  Time time;
  switch (kind) {
    case DateTimeValidationKind::Date:
      return scanDate(scanner, date) && scanner.atEnd();
    case DateTimeValidationKind::Time:
      return scanTime(scanner, time) && (!time.leapSecond || time.utcMinuteOfDay == 1439);
    case DateTimeValidationKind::DateTime:
      if (!scanDate(scanner, date) || !(scanner.take('T') || scanner.take('t')) || !scanTime(scanner, time)) {
        return false;
      }
      if (!time.leapSecond) return true;
      return time.utcMinuteOfDay == 1439 &&
             hadLeapSecond(time.utcIsPreviousDay ? previousDayForLeapSeconds(date) : date);
  }
  ZARVANE_UNREACHABLE();
}

bool isValidDateTime(std::string_view text) { return isValidDateTime(text, DateTimeValidationKind::DateTime); }
bool isValidDate(std::string_view text) { return isValidDateTime(text, DateTimeValidationKind::Date); }
bool isValidTime(std::string_view text) { return isValidDateTime(text, DateTimeValidationKind::Time); }

bool isValidDuration(std::string_view text) {
  TextScanner scanner(text);
  if (!scanner.take('P') || scanner.atEnd() || text.back() == 'T') return false;
  if (scanner.skipDigits() > 0 && scanner.take('W') && scanner.atEnd()) return true;
  scanner = TextScanner(text);
  scanner.take('P');
  if (scanner.peek() != 'T' && !scanDurationParts(scanner, "YMD")) return false;
  if (scanner.take('T') && !scanDurationParts(scanner, "HMS")) return false;
  return scanner.atEnd();
}

}  // namespace zarvane
