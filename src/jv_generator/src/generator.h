#pragma once
#include <cstdint>
#include <memory>

#include "jv_generator/src/configuration.h"

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Builds sample values that fit a schema. Setting a schema builds one part for every schema
// node it reaches, and each value is judged by a check compiled for the schema; both are kept
// for every schema set later. Each generate() then writes a fresh value, continuing one
// random sequence, so a seed repeats the values (except the fake-data texts, which have their
// own source). Schemas it cannot serve raise SchemaError at the schema concerned.
class Generator {
 public:
  Generator();
  explicit Generator(const openapi::Schema* schema);
  explicit Generator(std::uint32_t seed);
  Generator(const openapi::Schema* schema, std::uint32_t seed);
  ~Generator();
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  // Builds the parts of every schema reachable from this one that has none yet; the same
  // schema again does nothing.
  void setSchema(const openapi::Schema* schema);
  const openapi::Schema* schema() const;

  // Parts read the bounds when they are built: changes affect schemas set later.
  const Configuration& configuration() const;
  Configuration& configuration();

  // Starts the random sequence again from the seed, keeping the parts and checks built so far:
  // a generator serving many schemas one after another, each from the same seed, builds what
  // they share once.
  void restart(std::uint32_t seed);

  // A schema must have been set.
  std::unique_ptr<jv::JV> generate();

  class Impl;

 private:
  // One search for a value, within one budget of steps.
  std::unique_ptr<jv::JV> searchValue();

  std::unique_ptr<Impl> impl_;
};

}  // namespace zarvane::jv_generator
