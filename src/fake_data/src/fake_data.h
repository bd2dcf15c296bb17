#pragma once
#include <cstdint>
#include <string>

// Plausible texts for sample values: letters, dates, e-mail addresses, host names, IP
// addresses and URLs. They come from one process-wide random source, seeded from the
// random device at first use; seed() makes a run reproducible.
namespace zarvane::fake_data {

void seed(std::uint32_t value);

// While an instance lives the texts repeat from run to run: the source starts again from
// the seed, and dates count from a fixed instant instead of the clock.
class Reproducible {
 public:
  explicit Reproducible(std::uint32_t seedValue);
  ~Reproducible();
  Reproducible(const Reproducible&) = delete;
  Reproducible& operator=(const Reproducible&) = delete;
};

// count ASCII letters of mixed case.
std::string letters(std::uint64_t count);
// A UTC instant within the past year, or within the next one, as YYYY-MM-DDTHH:MM:SSZ.
std::string pastDateTime();
std::string futureDateTime();
// A lower-case host name of two or three labels ending in a common top-level domain.
std::string domainName();
std::string email();
// A private class-C address (192.168.x.y).
std::string ipv4();
// Eight groups of four lower-case hexadecimal digits.
std::string ipv6();
std::string httpsUrl();

}  // namespace zarvane::fake_data
