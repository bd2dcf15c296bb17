/*
 * Checks how the alert collector drops repeats and writes its texts. The collector is one object
 * shared by the tests, so each of them begins with init().
 */
#include "regex_test_strings/src/alerts.h"

#include <gtest/gtest.h>

namespace {

Alert warning(const std::string& message, Location loc1, Location loc2 = kNoLocation) {
  Alert alert("ignored", message, loc1, loc2);
  alert.is_warning = true;
  return alert;
}

TEST(Alerts, SameKindAtSameIndexIsReportedOnce) {
  Util::get().init("abc", false, false, "ab");
  Util::get().add_alert(warning("first", {0, 0}));
  // Has the same kind and start index as the alert before it, so it is dropped although its end
  // differs. The third alert has the same start but another kind and stays.
  Util::get().add_alert(warning("second", {0, 1}));
  Util::get().add_alert(Alert("other", "third", Location{0, 0}));
  ASSERT_EQ(Util::get().alerts.size(), 2u);
  EXPECT_NE(Util::get().alerts[0].find("first"), std::string::npos);
  EXPECT_EQ(Util::get().alerts[1].rfind("VIOLATION (other): third", 0), 0u);
}

TEST(Alerts, CheckModeDropsWarningsButKeepsTheirKeys) {
  Util::get().init("abc", true, false, "ab");
  Util::get().add_alert(warning("hidden", {1, 1}));
  // The hidden warning already took the kind "ignored" at index 1, so this violation is dropped as
  // well.
  Util::get().add_alert(Alert("ignored", "violation", Location{1, 2}));
  EXPECT_TRUE(Util::get().alerts.empty());
}

TEST(Alerts, WebModeMarkupFixAndExample) {
  // The pattern is a\bc: the span 1 to 2 marks the escape and 3 to 3 marks the c.
  Util::get().init("a\\bc", false, true, "ab");
  Alert alert("kind", "message", "a\\Bc", Location{1, 2}, Location{3, 3});
  alert.has_example = true;
  alert.example = "ac";
  Util::get().add_alert(alert);
  ASSERT_EQ(Util::get().alerts.size(), 1u);
  EXPECT_EQ(Util::get().alerts[0],
            "VIOLATION (kind): message<br>...Regex: a<mark>\\b</mark><mark>c</mark><br>"
            "...Suggested fix: a\\Bc<br>...Example accepted string: ac<br>");
}

TEST(Alerts, NoRegexLineWithoutFirstSpan) {
  Util::get().init("abc", false, false, "ab");
  Util::get().add_alert(Alert("kind", "message", kNoLocation, Location{1, 1}));
  ASSERT_EQ(Util::get().alerts.size(), 1u);
  EXPECT_EQ(Util::get().alerts[0], "VIOLATION (kind): message\n");
}

}  // namespace
