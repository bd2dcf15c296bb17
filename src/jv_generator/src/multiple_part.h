#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "jv_generator/src/context.h"

namespace number {
class Number;
}

namespace zarvane::jv_generator {

// A number written as a whole multiple of a decimal step, k · digits / 10^scale, so that
// steps such as 0.25 or 0.01 give exact decimal texts.
struct DecimalStep {
  std::int64_t digits = 1;
  std::uint32_t scale = 0;
};

// The step as digits and a scale; none when it needs more than 18 digits or is not
// positive.
std::optional<DecimalStep> decimalStep(const number::Number& step);

// The multiples k · step for k uniform in [lowest, highest]. A value whose quotient by
// the step is not whole in double arithmetic (0.07 / 0.01) is drawn again a few times,
// so that validators that divide in double accept it too.
class MultiplePart : public GenBase {
 public:
  MultiplePart(DecimalStep step, std::int64_t lowest, std::int64_t highest);
  void generate(Context& context, jv::JV& value) override;

  // The k-th multiple as a number that writes as its decimal text.
  number::Number multiple(std::int64_t k) const;

 private:
  DecimalStep step_;
  double stepValue_;
  std::int64_t lowest_, highest_;
};

// The part for multiples of the step between the bounds (each inclusive; a missing one
// comes from the configured range, which then moves so that it holds a multiple), integers
// only when `whole`. SchemaError naming the step and the bounds when no multiple lies
// between them.
std::unique_ptr<GenBase> multiplePart(const number::Number& step, std::optional<double> low,
                                      std::optional<double> high, double configuredLow, double configuredHigh,
                                      bool whole);

}  // namespace zarvane::jv_generator
