/*
 * Turns version text into numbers and identifier lists, prints them back and orders two versions.
 * Parsing cuts from the right: build metadata first, then the pre-release, then the three numbers,
 * and a failure at one step gives no version at all. fromString wraps parse and raises an
 * exception instead. Printing and comparing use the fields as they are, without checking them
 * again.
 */
#include "semver/src/version.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace semver {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierChar(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
// Also true for an empty text, so numberOf and identifiersOf test for emptiness first.
bool isNumeric(std::string_view identifier) { return std::all_of(identifier.begin(), identifier.end(), isDigit); }

// A number without leading zero that fits 64 bits.
std::optional<std::uint64_t> numberOf(std::string_view text) {
  if (text.empty() || !isNumeric(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With
    // 1844674407370955161 read so far, a final 5 just fits as the largest 64-bit value, while for
    // a final 6 the limit drops to 1844674407370955160 and the number is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; a pre-release's numeric ones
// without leading zeros.
std::optional<std::vector<std::string>> identifiersOf(std::string_view text, bool prerelease) {
  std::vector<std::string> identifiers;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view identifier = text.substr(0, dot);
    // Leading, trailing and doubled dots all show up here as an empty identifier: after "rc." the
    // remaining text is empty.
    if (identifier.empty() || !std::all_of(identifier.begin(), identifier.end(), isIdentifierChar)) return std::nullopt;
    if (prerelease && isNumeric(identifier) && identifier.size() > 1 && identifier.front() == '0') return std::nullopt;
    identifiers.emplace_back(identifier);
    if (dot == std::string_view::npos) return identifiers;
    text.remove_prefix(dot + 1);
  }
}

std::string joined(const std::vector<std::string>& identifiers) {
  std::string text;
  // The separator depends on the text so far being non-empty, which holds after the first
  // identifier because parsed identifiers are never empty.
  for (const std::string& identifier : identifiers) text.append(text.empty() ? "" : ".").append(identifier);
  return text;
}

std::strong_ordering compareIdentifiers(const std::string& a, const std::string& b) {
  const bool numericA = isNumeric(a);
  const bool numericB = isNumeric(b);
  if (numericA && numericB) {
    // Without leading zeros, the longer number is the larger.
    if (a.size() != b.size()) return a.size() <=> b.size();
    // Digit strings of equal length sort as text just as they do by value. Nothing is converted,
    // so pre-release numbers may exceed 64 bits; "2" comes before "10" by length alone.
    return a.compare(b) <=> 0;
  }
  if (numericA != numericB) return numericA ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<Version> Version::parse(std::string_view text) {
  Version version;
  // Build metadata goes first because it may contain '-' itself: in "1.0.0+a-b" a search for the
  // dash would otherwise find a pre-release.
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    auto build = identifiersOf(text.substr(plus + 1), false);
    if (!build) return std::nullopt;
    version.build = std::move(*build);
    text = text.substr(0, plus);
  }
  // The first dash starts the pre-release; later ones belong to its identifiers, as in
  // "1.0.0-x-y-z".
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    auto prerelease = identifiersOf(text.substr(dash + 1), true);
    if (!prerelease) return std::nullopt;
    version.prerelease = std::move(*prerelease);
    text = text.substr(0, dash);
  }
  std::uint64_t* numbers[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t dot = i < 2 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return std::nullopt;
    const auto number = numberOf(text.substr(0, dot));
    if (!number) return std::nullopt;
    *numbers[i] = *number;
    // For the last number dot is already the size, and removing more than the text holds would be
    // undefined.
    text.remove_prefix(std::min(dot + 1, text.size()));
  }
  return version;
}

Version Version::fromString(std::string_view text) {
  const auto version = parse(text);
  if (!version) {
    throw std::invalid_argument("'" + std::string(text) +
                                "' is not a semantic version (MAJOR.MINOR.PATCH, optionally followed by "
                                "-pre-release and +build identifiers)");
  }
  return *version;
}

std::string Version::toString() const {
  std::string text = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
  if (!prerelease.empty()) text += '-' + joined(prerelease);
  if (!build.empty()) text += '+' + joined(build);
  return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
  if (const auto order = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch); order != 0) {
    return order;
  }
  // A release follows its pre-releases.
  if (prerelease.empty() != other.prerelease.empty()) {
    return prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  // Only shared positions are compared; if they all match, the lengths decide, which puts "alpha"
  // before "alpha.1".
  const std::size_t common = std::min(prerelease.size(), other.prerelease.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto order = compareIdentifiers(prerelease[i], other.prerelease[i]); order != 0) return order;
  }
  return prerelease.size() <=> other.prerelease.size();
}

}  // namespace semver
