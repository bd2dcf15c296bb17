// Every pattern of published descriptions (tests/patterns.txt, collected by
// scripts/collect_regex_patterns.py) through the whole engine.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/src/ecma_script_regex.h"
#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/run_engine.h"

namespace {

std::vector<std::string> publishedPatterns() {
  std::ifstream file(std::string(ZARVANE_TEST_DATA) + "/patterns.txt");
  std::vector<std::string> patterns;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') patterns.push_back(line);
  }
  return patterns;
}

std::optional<zarvane::EcmaScriptRegex> compiled(const std::string& pattern) {
  try {
    return zarvane::EcmaScriptRegex(pattern);
  } catch (const zarvane::InvalidPatternError&) {
    return std::nullopt;
  }
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(PublishedPatterns, StringsOfferedAsMatchingMatchAndStayBounded) {
  const auto patterns = publishedPatterns();
  ASSERT_GT(patterns.size(), 30u);
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(pattern);
    const auto strings = run_engine(pattern, "abc", false, false, false, false);
    // The only published patterns the engine refuses hold a range it cannot probe, such as
    // one from a digit to the backslash.
    if (strings.size() == 1) {
      EXPECT_TRUE(startsWith(strings[0], "ERROR (bad range): Invalid range: ")) << strings[0];
    }
    for (const auto& text : strings) EXPECT_LE(text.size(), kMaxTestStringLength);

    const auto result = matching_test_strings(pattern);
    if (!result.error.empty()) {
      EXPECT_TRUE(startsWith(result.error, "ERROR (unsupported): not an ECMAScript pattern: ")) << result.error;
      EXPECT_TRUE(result.strings.empty());
      continue;
    }
    const auto check = compiled(pattern);
    ASSERT_TRUE(check);
    for (const auto& text : result.strings) {
      EXPECT_LE(text.size(), kMaxTestStringLength);
      EXPECT_TRUE(check->matchesWholeText(text)) << text;
    }
  }
}

// Where the engine ignores nothing, every path string is one the pattern accepts: the
// strings are built to follow the pattern, not just found by trying.
TEST(PublishedPatterns, PathStringsOfFullyServedPatternsMatch) {
  for (const auto& pattern : publishedPatterns()) {
    SCOPED_TRACE(pattern);
    const auto check = compiled(pattern);
    Util::get().init(pattern, false, false, "abc");
    try {
      const EngineStages stages(pattern);
      if (!check || !Util::get().alerts.empty()) continue;
      for (const auto& path : stages.paths) EXPECT_TRUE(check->matchesWholeText(path.test_string)) << path.test_string;
    } catch (const EgretException& error) {
      ADD_FAILURE() << error.message;
    }
  }
}

// Check mode serves every published pattern (it builds no near misses, so a range the
// generator cannot probe is reported rather than refused), and each example of an unwanted
// string is one the pattern accepts, where the engine ignores nothing of it.
TEST(PublishedPatterns, CheckModeExamplesAreAccepted) {
  static const std::string example = "...Example accepted string: ";
  for (const auto& pattern : publishedPatterns()) {
    SCOPED_TRACE(pattern);
    const auto generated = run_engine(pattern, "abc", false, false, false, false);
    const auto findings = run_engine(pattern, "abc", true, false, false, false);
    const auto check = compiled(pattern);
    const bool exact = check && generated.front() == "BEGIN";
    for (const auto& finding : findings) {
      if (finding == "No violations detected.") continue;
      EXPECT_TRUE(startsWith(finding, "VIOLATION (")) << finding;
      const auto at = finding.find(example);
      if (!exact || at == std::string::npos) continue;
      const auto start = at + example.size();
      const std::string text = finding.substr(start, finding.find('\n', start) - start);
      EXPECT_TRUE(check->matchesWholeText(text)) << finding;
    }
  }
}

}  // namespace
