#include "semver/src/version.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace semver {

namespace {

struct TagWord {
  PrereleaseTag tag;
  std::string_view word;
};

constexpr std::array<TagWord, 3> tagWords{{
    {PrereleaseTag::Alpha, "alpha"},
    {PrereleaseTag::Beta, "beta"},
    {PrereleaseTag::Rc, "rc"},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number at the front of text and drops it from text: at least one digit, no
// leading zero, at most 65535.
std::optional<std::uint16_t> takeNumber(std::string_view& text) {
  std::size_t length = 0;
  unsigned value = 0;
  while (length < text.size() && isDigit(text[length])) {
    value = value * 10 + unsigned(text[length] - '0');
    if (value > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    ++length;
  }
  if (length == 0 || (length > 1 && text.front() == '0')) return std::nullopt;
  text.remove_prefix(length);
  return static_cast<std::uint16_t>(value);
}

bool takeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<PrereleaseTag> takeTag(std::string_view& text) {
  for (const TagWord& entry : tagWords) {
    if (text.starts_with(entry.word)) {
      text.remove_prefix(entry.word.size());
      return entry.tag;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Version> Version::parse(std::string_view text) {
  Version version;
  std::uint16_t* fields[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0 && !takeChar(text, '.')) return std::nullopt;
    const auto number = takeNumber(text);
    if (!number) return std::nullopt;
    *fields[i] = *number;
  }
  if (takeChar(text, '-')) {
    const auto tag = takeTag(text);
    if (!tag) return std::nullopt;
    version.tag = *tag;
    if (takeChar(text, '.')) {
      version.prereleaseNumber = takeNumber(text);
      if (!version.prereleaseNumber) return std::nullopt;
    }
  }
  if (!text.empty()) return std::nullopt;
  return version;
}

Version Version::fromString(std::string_view text) {
  const auto version = parse(text);
  if (!version) throw std::invalid_argument("semver::version::from_string invalid version.");
  return *version;
}

std::string Version::toString() const {
  std::string text = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
  for (const TagWord& entry : tagWords) {
    if (entry.tag == tag) text.append("-").append(entry.word);
  }
  if (tag != PrereleaseTag::None && prereleaseNumber) text += '.' + std::to_string(*prereleaseNumber);
  return text;
}

}  // namespace semver
