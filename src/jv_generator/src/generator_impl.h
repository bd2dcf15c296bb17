#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "jv_generator/src/configuration.h"
#include "jv_generator/src/context.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/merged_schema.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"

namespace zarvane::jv_generator {

using PartMap = std::unordered_map<const openapi::Schema*, std::unique_ptr<GenBase>>;

class Generator::Impl : public Context {
 public:
  Impl() { parts.max_load_factor(1.0); }

  const Configuration& configuration() const override { return config; }
  RNG& random() override { return engine; }
  // A null schema stands for one that accepts anything.
  void generate(const openapi::Schema* schema, jv::JV& value) override;
  void generateTruthy(jv::JV& value) override;
  bool pastNestingLimit() const override;
  void spend(std::uint64_t size) override;
  void expectDistinct(const openapi::Schema* schema, std::uint64_t count) override;
  bool outgrown() const override { return grown; }
  SampleChecks& sampleChecks() override { return checks; }

  const openapi::Schema* schema = nullptr;
  PartMap parts;
  // Keys of the parts of what several allOf members describe together.
  JointSchemas joints;
  RNG engine;
  Configuration config;
  // The number of values being written, one inside the other.
  std::uint32_t depth = 0;
  // The schema whose part is writing the innermost value.
  const openapi::Schema* writing = nullptr;
  // The size of the value being written so far.
  std::uint64_t spent = 0;
  // Whether the last value outgrew the largest size or the memory: drawing again would
  // not help, since what the schema demands decides it.
  bool grown = false;
  // Judges every value before it is handed out; found or made at the first value of a schema.
  const SampleCheck* check = nullptr;
  SampleChecks checks;
};

}  // namespace zarvane::jv_generator
