#pragma once
#include <cstdint>

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Sizes of one value, counted in values and characters of strings. Past the first,
// containers write only what their schema demands; past the second no value is written,
// so that memory stays bounded whatever the schema allows.
inline constexpr std::uint64_t kSmallValueSize = std::uint64_t{1} << 14;
inline constexpr std::uint64_t kLargestValueSize = std::uint64_t{1} << 20;

struct Configuration;
class RNG;
class SampleChecks;

// What a part may use while it writes a value: the bounds, the one random engine, and the
// parts of the other schemas.
class Context {
 public:
  virtual ~Context() = default;
  virtual const Configuration& configuration() const = 0;
  virtual RNG& random() = 0;
  // Lets the part built for the schema overwrite the value.
  virtual void generate(const openapi::Schema* schema, jv::JV& value) = 0;
  // The value of a schema that accepts anything: the integer 42.
  virtual void generateTruthy(jv::JV& value) = 0;
  // Whether the values being written lie deeper than the nesting limit, or the value has
  // grown past a small size: containers then write as little as their schema allows, so
  // that a schema that reaches itself ends and a sample stays small.
  virtual bool pastNestingLimit() const = 0;
  // Counts a string's characters towards the size of the value being written; SchemaError
  // once the value outgrows the largest size.
  virtual void spend(std::uint64_t size) = 0;
  // Whether the value being written outgrew the largest size or the memory: leaving out
  // what no value fits does not help then.
  virtual bool outgrown() const = 0;
  // Tells the schema's part that values of it are to be distinct `count` times over.
  virtual void expectDistinct(const openapi::Schema* schema, std::uint64_t count) = 0;
  // The run's compiled checks, shared by every value and example it makes.
  virtual SampleChecks& sampleChecks() = 0;
};

// One kind of value, built once per schema node.
class GenBase {
 public:
  virtual ~GenBase() = default;
  virtual void generate(Context& context, jv::JV& value) = 0;
  // A part that draws from a fixed stock of values makes it hold at least `count`
  // distinct ones where it can.
  virtual void expectDistinct(std::uint64_t /*count*/) {}
};

}  // namespace zarvane::jv_generator
