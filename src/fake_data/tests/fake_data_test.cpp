/*
 * Checks the generated texts in three ways: by their shape, by the range of their dates and by
 * their repetition under a seed. Shapes are regular expressions that the whole text must match,
 * and repeated draws make rare values more likely to appear.
 */
#include "fake_data/src/fake_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

namespace zarvane::fake_data {
namespace {

TEST(FakeData, TextsHaveTheirShape) {
  struct Case {
    std::string_view name;
    std::function<std::string()> make;
    const char* shape;
  };
  const Case cases[] = {
      {"letters", [] { return letters(12); }, "[A-Za-z]{12}"},
      {"no letters", [] { return letters(0); }, ""},
      {"past", pastDateTime, "\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z"},
      {"future", futureDateTime, "\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z"},
      {"domain", domainName, "[a-z]+(-[a-z]+)?\\.[a-z]{2,4}"},
      {"email", email, "[a-z]+\\.[a-z]+\\d{1,2}@[a-z]+(-[a-z]+)?\\.[a-z]{2,4}"},
      {"ipv4", ipv4, "192\\.168\\.(25[0-5]|2[0-4]\\d|1?\\d?\\d)\\.(25[0-4]|2[0-4]\\d|1?\\d?\\d)"},
      {"ipv6", ipv6, "[0-9a-f]{4}(:[0-9a-f]{4}){7}"},
      {"url", httpsUrl, "https://[a-z]+(-[a-z]+)?\\.[a-z]{2,4}"},
  };
  // Fixes the draws so that a failure can be repeated; the dates still move with the clock.
  seed(7);
  for (const auto& [name, make, shape] : cases) {
    SCOPED_TRACE(name);
    for (int i = 0; i < 50; ++i) {
      const std::string text = make();
      EXPECT_TRUE(std::regex_match(text, std::regex(shape))) << text;
    }
  }
}

std::time_t parseUtc(const std::string& text) {
  std::tm parts{};
  strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
  // timegm reads the fields as UTC, whereas mktime would shift them by the local time zone.
  return timegm(&parts);
}

TEST(FakeData, DatesLieWithinAYearOnTheirSide) {
  // Read before any text is made, so the clock may tick before a date is drawn. The added second
  // in the upper bound allows for that, and the smallest offset of one second keeps past dates
  // from passing now.
  const std::time_t now = std::time(nullptr);
  constexpr std::time_t kYear = 365 * 24 * 60 * 60;
  for (int i = 0; i < 200; ++i) {
    const std::time_t past = parseUtc(pastDateTime());
    const std::time_t future = parseUtc(futureDateTime());
    EXPECT_LE(past, now);
    EXPECT_GE(past, now - kYear - 1);
    EXPECT_GE(future, now);
    EXPECT_LE(future, now + kYear + 1);
  }
}

// The second run reseeds an engine that has already been used, so equality shows that seed()
// resets it completely.
TEST(FakeData, ASeedRepeatsTheTexts) {
  const auto run = [] {
    seed(42);
    return letters(8) + email() + ipv6() + domainName();
  };
  const std::string first = run();
  EXPECT_EQ(run(), first);
  seed(43);
  EXPECT_NE(letters(8) + email() + ipv6() + domainName(), first);
}

}  // namespace
}  // namespace zarvane::fake_data
