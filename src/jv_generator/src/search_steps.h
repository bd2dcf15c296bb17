#pragma once
#include <cstdint>

#include "jv_generator/src/schema_error.h"

namespace zarvane::jv_generator {

// The budget of the search for one value: the steps it may take, each a part written, a
// schema a check applies, or a share of building the part of a joint schema. Layered alternatives may be written and checked once per path
// through them, a count that grows with each level: the budget grows with the schemas the
// value reaches instead, and a search that spends it is refused.
class SearchSteps {
 public:
  // A budget of `steps` from here on.
  void reset(std::uint64_t steps) { total_ = left_ = steps; }
  // Takes steps; the refusal once fewer are left.
  void take(std::uint64_t steps = 1) {
    if (left_ < steps) {
      left_ = 0;
      throw spentError();
    }
    left_ -= steps;
  }
  std::uint64_t left() const { return left_; }
  // What a check left of the budget: the refusal when it spent it all.
  void leave(std::uint64_t left);
  bool spent() const { return left_ == 0; }
  SchemaError spentError() const;

 private:
  std::uint64_t total_ = UINT64_MAX;
  std::uint64_t left_ = UINT64_MAX;
};

}  // namespace zarvane::jv_generator
