#pragma once
#include <cstdint>
#include <optional>

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Sizes of one value, counted in values and characters of strings and member names. Past
// the largest no value is written, so that memory stays bounded whatever the schema demands;
// the configured budget (Configuration::maxValueSize) bounds what is optional.
inline constexpr std::uint64_t kLargestValueSize = std::uint64_t{1} << 20;
// The size of a schema no finite value fits, or one not worked out.
inline constexpr std::uint64_t kUnbounded = UINT64_MAX;

// a + b, held at kUnbounded.
inline std::uint64_t addSizes(std::uint64_t a, std::uint64_t b) { return a > kUnbounded - b ? kUnbounded : a + b; }

struct Configuration;
class RNG;
class SampleChecks;

// An end of the range a part draws from: the least or the greatest number, the shortest or
// the longest text.
enum class Edge { Least, Greatest };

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
  // Writes an optional member or item within `share` of the room left: only when the least
  // value of its schema fits that share; false when it is not started or no value of the
  // schema is found, and the caller leaves it out.
  virtual bool generateOptional(const openapi::Schema* schema, jv::JV& value, std::uint64_t share) = 0;
  // Writes the least value the schema demands: no optional member or item is started, and
  // a choice takes its alternative of least size.
  virtual void generateDemanded(const openapi::Schema* schema, jv::JV& value) = 0;
  // Writes the value at that edge of the range of the schema's part, which a choice tries
  // when drawn values keep fitting other alternatives too: where alternatives' ranges nest,
  // an end of the wider one lies outside the narrower. False, nothing written, when the part
  // has no edges.
  virtual bool generateEdge(const openapi::Schema* schema, jv::JV& value, Edge edge) = 0;
  // What the budget still holds for optional members and items; none past the nesting limit,
  // so that a schema that reaches itself ends.
  virtual std::uint64_t room() const = 0;
  // The size of the least value of the schema (kUnbounded when it demands itself).
  virtual std::uint64_t leastSize(const openapi::Schema* schema) = 0;
  // Whether leastSize(schema) <= room, found without working out the least size of every
  // alternative of a choice when one fits.
  virtual bool fitsWithin(const openapi::Schema* schema, std::uint64_t room) = 0;
  // Counts a string's characters towards the size of the value being written; SchemaError
  // once the value outgrows the largest size.
  virtual void spend(std::uint64_t size) = 0;
  // The size of the value written so far; `rewind` sets it back to an earlier count when
  // what was written since is dropped and written afresh (an alternative tried after
  // another), so that tries spend no room and do not count as size.
  virtual std::uint64_t spent() const = 0;
  virtual void rewind(std::uint64_t spent) = 0;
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
  // The size of the least value the part writes, as spent while writing it.
  virtual std::uint64_t leastSize(Context& /*context*/) { return 1; }
  // Whether the least value fits the room; null when only its size tells.
  virtual std::optional<bool> fitsWithin(Context& /*context*/, std::uint64_t /*room*/) { return std::nullopt; }
  // Whether the part's values are ordered by size, so that it has edges, and the value at
  // one of them.
  virtual bool hasEdges() const { return false; }
  virtual void generateEdge(Context& /*context*/, jv::JV& /*value*/, Edge /*edge*/) {}
};

}  // namespace zarvane::jv_generator
