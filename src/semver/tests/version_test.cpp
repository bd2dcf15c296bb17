/*
 * Checks the version type from three sides: text that must survive parsing and printing unchanged,
 * text that must be refused, and the order of precedence. The cases lie close to the rules' edges,
 * such as the largest 64-bit number and the one after it.
 */
#include "semver/src/version.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace semver {
namespace {

TEST(Version, ParsesAndPrintsBackTheWholeGrammar) {
  struct Case {
    std::string_view text;
    Version version;
  };
  for (const auto& [text, version] : std::initializer_list<Case>{
           {"0.0.0", {0, 0, 0, {}, {}}},
           {"1.4.0", {1, 4, 0, {}, {}}},
           {"18446744073709551615.0.0", {18446744073709551615ULL, 0, 0, {}, {}}},
           {"2.0.0-rc.1", {2, 0, 0, {"rc", "1"}, {}}},
           {"1.2.3-SNAPSHOT", {1, 2, 3, {"SNAPSHOT"}, {}}},
           {"1.0.0-0.3.7", {1, 0, 0, {"0", "3", "7"}, {}}},
           {"1.0.0-x-y-z.--", {1, 0, 0, {"x-y-z", "--"}, {}}},
           {"1.2.3+build.5", {1, 2, 3, {}, {"build", "5"}}},
           {"1.0.0-alpha+001", {1, 0, 0, {"alpha"}, {"001"}}},
           {"1.0.0+21AF26D3----117B344092BD", {1, 0, 0, {}, {"21AF26D3----117B344092BD"}}},
       }) {
    SCOPED_TRACE(text);
    const Version parsed = Version::fromString(text);
    // The parsed version and the one built by hand must both print the original text, which ties
    // each field to its place in the text.
    EXPECT_EQ(parsed.toString(), text);
    EXPECT_EQ(version.toString(), text);
    // The lists are compared directly because == on versions ignores build metadata.
    EXPECT_EQ(parsed.prerelease, version.prerelease);
    EXPECT_EQ(parsed.build, version.build);
  }
}

TEST(Version, RejectsEverythingElseNamingTheText) {
  // Several cases differ from valid text by one rule: "1.2.3-rc.01" has a leading zero that would
  // be allowed after '+', and "1.2.3-+b" has an empty pre-release.
  for (std::string_view text :
       {"", "1", "1.2", "v1.2.3", "1.2.3.4", "01.2.3", "1.02.3", "1.2.03", "1.2.3-rc.01", "18446744073709551616.0.0",
        "1.2.3-", "1.2.3-rc.", "1.2.3-rc..1", "1.2.3+", "1.2.3+a..b", "1.2.3-a_b", "1.2.3+é", "1.2.3 ", " 1.2.3",
        "1..3", "-1.2.3", "1.2.3-+b", "1.2.x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Version::parse(text));
    try {
      Version::fromString(text);
      // Reached only when no exception was thrown.
      ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()),
                "'" + std::string(text) +
                    "' is not a semantic version (MAJOR.MINOR.PATCH, optionally followed by -pre-release and +build "
                    "identifiers)");
    }
  }
}

TEST(Version, OrdersBySemVerPrecedence) {
  // Each is smaller than the next (the list of SemVer 2.0.0's precedence example and more).
  const std::initializer_list<std::string_view> ascending = {
      "0.9.9",         "1.0.0-0",      "1.0.0-2",      "1.0.0-10",     "1.0.0-alpha", "1.0.0-alpha.1",
      "1.0.0-alpha.2", "1.0.0-alpha.10", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11",
      "1.0.0-rc.1",    "1.0.0",        "1.0.1-alpha",  "1.0.1",        "1.1.0",       "1.10.0",
      "2.0.0"};
  for (auto low = ascending.begin(); low != ascending.end(); ++low) {
    // Compares each version with all later ones, not just its neighbour, so an order that is not
    // transitive would show up too. 19 versions make 171 pairs.
    for (auto high = low + 1; high != ascending.end(); ++high) {
      SCOPED_TRACE(std::string(*low) + " < " + std::string(*high));
      EXPECT_LT(Version::fromString(*low), Version::fromString(*high));
      EXPECT_GT(Version::fromString(*high), Version::fromString(*low));
    }
  }
  // Build metadata plays no part.
  EXPECT_EQ(Version::fromString("1.2.3+a"), Version::fromString("1.2.3+b.2"));
}

}  // namespace
}  // namespace semver
