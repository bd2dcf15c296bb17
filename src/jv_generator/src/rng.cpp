/*
 * Turns draws of the engine into reals, integers of a closed range and equally likely indexes;
 * both range functions need low <= high.
 */
#include "jv_generator/src/rng.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace zarvane::jv_generator {

double canonicalReal(RNG& random) {
  constexpr double kRange = static_cast<double>(RNG::max() - RNG::min() + 1);
  const double low = random() - RNG::min();
  const double high = random() - RNG::min();
  // The draws act as two base-kRange digits, `high` the leading one; rounding can still yield
  // exactly 1.
  return std::fma(high, kRange, low) / (kRange * kRange);
}

std::int64_t uniformInteger(RNG& random, std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

std::uint64_t uniformCount(RNG& random, std::uint64_t low, std::uint64_t high) {
  return std::uniform_int_distribution<std::uint64_t>(low, high)(random);
}

EqualWeights::EqualWeights(std::uint64_t count) {
  double partialSum = 0;
  for (std::uint64_t i = 0; i + 1 < count; ++i) {
    partialSum += 1.0 / static_cast<double>(count);
    sums_.push_back(partialSum);
  }
}

std::uint64_t EqualWeights::choose(RNG& random) const {
  const double u = canonicalReal(random);
  // With count 4 the sums are 0.25, 0.5 and 0.75, so u = 0.5 gives index 2.
  return static_cast<std::uint64_t>(std::upper_bound(sums_.begin(), sums_.end(), u) - sums_.begin());
}

}  // namespace zarvane::jv_generator
