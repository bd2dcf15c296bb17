#pragma once
#include <cstdint>
#include <vector>

namespace zarvane::jv_generator {

// The minimal standard linear congruential engine (multiplier 48271, modulus 2^31 - 1):
// small, seedable and the same on every platform, so a seed repeats its values anywhere.
class RNG {
 public:
  using result_type = std::uint32_t;
  static constexpr std::uint32_t kModulus = 2147483647;

  RNG() = default;
  explicit RNG(std::uint32_t seedValue) { seed(seedValue); }

  // A seed of 0 (or a multiple of the modulus) would stick at 0, so it counts as 1.
  void seed(std::uint32_t value) {
    state_ = value % kModulus;
    if (state_ == 0) state_ = 1;
  }
  result_type operator()() {
    state_ = static_cast<std::uint32_t>(std::uint64_t{48271} * state_ % kModulus);
    return state_;
  }
  static constexpr result_type min() { return 1; }
  static constexpr result_type max() { return kModulus - 1; }

 private:
  std::uint32_t state_ = 1;
};

// A real in [0, 1] from two draws.
double canonicalReal(RNG& random);
// An unbiased integer of the closed range.
std::int64_t uniformInteger(RNG& random, std::int64_t low, std::int64_t high);
std::uint64_t uniformCount(RNG& random, std::uint64_t low, std::uint64_t high);
// An index among count equally likely alternatives; always two draws. The partial sums
// 1/n, 2/n, ... are accumulated once, so a choice among many costs a binary search.
class EqualWeights {
 public:
  explicit EqualWeights(std::uint64_t count);
  std::uint64_t choose(RNG& random) const;

 private:
  // The first count - 1 partial sums; the index is the number of them at most a real in [0, 1].
  std::vector<double> sums_;
};

}  // namespace zarvane::jv_generator
