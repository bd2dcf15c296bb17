#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace semver {

// Declared from the lowest to the highest: a release is greater than any of its pre-releases.
enum class PrereleaseTag : std::uint8_t { Alpha, Beta, Rc, None };

// A semantic version MAJOR.MINOR.PATCH with an optional pre-release "-alpha", "-beta" or
// "-rc", itself with an optional ".NUMBER". Every number fits 16 bits unsigned and is
// written without leading zeros; build metadata and other pre-release words are not taken.
struct Version {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t patch = 0;
  PrereleaseTag tag = PrereleaseTag::None;
  std::optional<std::uint16_t> prereleaseNumber;

  // The whole text must be a version; none otherwise.
  static std::optional<Version> parse(std::string_view text);
  // The same, raising std::invalid_argument "semver::version::from_string invalid version.".
  static Version fromString(std::string_view text);

  std::string toString() const;

  // Field by field; within one tag a version without a pre-release number comes first.
  std::strong_ordering operator<=>(const Version& other) const = default;
  bool operator==(const Version& other) const = default;
};

}  // namespace semver
