/*
 * Builds random sample texts from one Mersenne Twister engine shared by the whole process. Random
 * choices go through draw(), and dates are offsets from now(), which a live Reproducible pins to a
 * fixed instant. The texts depend on the order of the draws, so an extra draw in one function
 * changes what later calls return under the same seed.
 */
#include "fake_data/src/fake_data.h"

#include <array>
#include <chrono>
#include <ctime>
#include <random>
#include <string_view>

namespace zarvane::fake_data {
namespace {

// The engine is built at the first call, so a seed() that comes first still creates it from the
// random device and then restarts it.
std::mt19937& source() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// Both ends are included, and low must not be greater than high.
std::uint64_t draw(std::uint64_t low, std::uint64_t high) {
  return std::uniform_int_distribution<std::uint64_t>(low, high)(source());
}

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& words) {
  // The range includes its upper end, so the last index is N - 1, and N must be at least 1.
  return words[draw(0, N - 1)];
}

constexpr std::array<std::string_view, 16> kWords = {
    "amber", "brook", "cedar", "delta", "ember", "fjord", "grove", "harbor",
    "iris",  "juniper", "kestrel", "lumen", "maple", "north", "orchid", "pine"};
constexpr std::array<std::string_view, 6> kTopLevelDomains = {"com", "org", "net", "io", "dev", "info"};

std::string isoDateTime(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm parts{};
  // Converts to UTC, which is what the literal Z in the format claims; local time would make it
  // wrong.
  gmtime_r(&seconds, &parts);
  // The text takes 20 characters and a terminator for a four-digit year.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// The instant dates count from while a Reproducible lives: 2026-01-01T00:00:00Z.
constexpr std::chrono::system_clock::time_point kFixedNow{std::chrono::seconds(1767225600)};
// Whether dates count from the fixed instant.
bool fixedNow = false;

std::chrono::system_clock::time_point now() { return fixedNow ? kFixedNow : std::chrono::system_clock::now(); }

// An offset of up to a year, whole seconds, never zero.
std::chrono::seconds withinAYear() { return std::chrono::seconds(draw(1, 365LL * 24 * 60 * 60)); }

}  // namespace

void seed(std::uint32_t value) { source().seed(value); }

Reproducible::Reproducible(std::uint32_t seedValue) {
  seed(seedValue);
  fixedNow = true;
}

// Only the clock is given back. The engine carries on from where it is, so later texts still
// follow from the seed.
Reproducible::~Reproducible() { fixedNow = false; }

std::string letters(std::uint64_t count) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  text.reserve(count);
  // A count of zero draws nothing and leaves the engine's state alone.
  for (std::uint64_t i = 0; i < count; ++i) text.push_back(kLetters[draw(0, kLetters.size() - 1)]);
  return text;
}

std::string pastDateTime() { return isoDateTime(now() - withinAYear()); }
std::string futureDateTime() { return isoDateTime(now() + withinAYear()); }

std::string domainName() {
  std::string name(pick(kWords));
  // About half of the names get a second word, which may repeat the first, as in "amber-pine.org".
  if (draw(0, 1) == 1) name.append("-").append(pick(kWords));
  return name.append(".").append(pick(kTopLevelDomains));
}

std::string email() {
  std::string local(pick(kWords));
  local.append(".").append(pick(kWords)).append(std::to_string(draw(1, 99)));
  return local.append("@").append(domainName());
}

// The last number runs from 1 to 254, which leaves out the network and broadcast addresses of a
// /24 network.
std::string ipv4() { return "192.168." + std::to_string(draw(0, 255)) + "." + std::to_string(draw(1, 254)); }

std::string ipv6() {
  static constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string text;
  // All eight groups are written in full, 39 characters in total, without the "::" short form.
  for (int group = 0; group < 8; ++group) {
    if (group > 0) text.push_back(':');
    for (int digit = 0; digit < 4; ++digit) text.push_back(kHexDigits[draw(0, 15)]);
  }
  return text;
}

std::string httpsUrl() { return "https://" + domainName(); }

}  // namespace zarvane::fake_data
