#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semver {

// A semantic version as SemVer 2.0.0 writes it: MAJOR.MINOR.PATCH, then an optional
// pre-release ("-" and dot-separated identifiers) and optional build metadata ("+" and
// dot-separated identifiers). Numbers are written without leading zeros and fit 64 bits.
struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;
  std::vector<std::string> build;

  // The whole text must be a version; none otherwise.
  static std::optional<Version> parse(std::string_view text);
  // The same, raising std::invalid_argument naming the text.
  static Version fromString(std::string_view text);

  std::string toString() const;
  // The version without pre-release and build metadata.
  Version core() const { return {major, minor, patch, {}, {}}; }

  // Precedence: the numbers, then a pre-release before its release, then the pre-release
  // identifiers one by one (numbers by value and before words, words in ASCII order, a
  // shorter list first when all its identifiers match). Build metadata plays no part.
  std::strong_ordering operator<=>(const Version& other) const;
  bool operator==(const Version& other) const { return (*this <=> other) == 0; }
};

}  // namespace semver
