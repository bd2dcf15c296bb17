#include "semver/src/version.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace semver {
namespace {

TEST(Version, ParsesAndPrintsBack) {
  struct Case {
    std::string_view text;
    Version version;
  };
  for (const auto& [text, version] : std::initializer_list<Case>{
           {"0.0.0", {0, 0, 0, PrereleaseTag::None, std::nullopt}},
           {"1.4.0", {1, 4, 0, PrereleaseTag::None, std::nullopt}},
           {"65535.65535.65535", {65535, 65535, 65535, PrereleaseTag::None, std::nullopt}},
           {"2.0.0-alpha", {2, 0, 0, PrereleaseTag::Alpha, std::nullopt}},
           {"2.0.0-beta.0", {2, 0, 0, PrereleaseTag::Beta, 0}},
           {"2.0.0-rc.1", {2, 0, 0, PrereleaseTag::Rc, 1}},
           {"10.20.30-rc.65535", {10, 20, 30, PrereleaseTag::Rc, 65535}},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Version::fromString(text), version);
    EXPECT_EQ(version.toString(), text);
  }
}

TEST(Version, RejectsEverythingElse) {
  for (std::string_view text :
       {"", "1", "1.2", "v1.2.3", "1.2.3.4", "01.2.3", "1.02.3", "1.2.03", "1.2.3-rc.01", "65536.0.0", "1.65536.0",
        "1.2.99999999999", "1.2.3-rc.65536", "1.2.3-", "1.2.3-gamma", "1.2.3-RC", "1.2.3-rc.", "1.2.3-rc1",
        "1.2.3+build", "1.2.3 ", " 1.2.3", "1..3", "-1.2.3", "1.2.3-alpha.beta"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Version::parse(text));
    try {
      Version::fromString(text);
      ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "semver::version::from_string invalid version.");
    }
  }
}

TEST(Version, OrdersFieldByFieldWithReleasesAfterTheirPreReleases) {
  // Each is smaller than the next.
  const std::initializer_list<std::string_view> ascending = {
      "0.9.9", "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.2", "1.0.0-alpha.10", "1.0.0-beta",
      "1.0.0-rc.3", "1.0.0", "1.0.1-alpha", "1.0.1", "1.1.0", "1.10.0", "2.0.0"};
  for (auto low = ascending.begin(); low != ascending.end(); ++low) {
    for (auto high = low + 1; high != ascending.end(); ++high) {
      SCOPED_TRACE(std::string(*low) + " < " + std::string(*high));
      EXPECT_LT(Version::fromString(*low), Version::fromString(*high));
      EXPECT_GT(Version::fromString(*high), Version::fromString(*low));
    }
  }
}

}  // namespace
}  // namespace semver
