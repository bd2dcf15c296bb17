#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <unordered_map>
#include <unordered_set>

#include "jv_generator/src/configuration.h"
#include "jv_generator/src/context.h"
#include "jv_generator/src/generator.h"
#include "openapi/src/merged_schema.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"

namespace zarvane::jv_generator {

using PartMap = std::unordered_map<const openapi::Schema*, std::unique_ptr<GenBase>>;
// Joint schemas made but whose parts are not built yet.
using UnbuiltJoints = std::unordered_set<const openapi::Schema*>;

class Generator::Impl : public Context {
 public:
  Impl() { parts.max_load_factor(1.0); }

  const Configuration& configuration() const override { return config; }
  RNG& random() override { return engine; }
  // A null schema stands for one that accepts anything.
  void generate(const openapi::Schema* schema, jv::JV& value) override;
  void generateTruthy(jv::JV& value) override;
  bool generateOptional(const openapi::Schema* schema, jv::JV& value, std::uint64_t share) override;
  void generateDemanded(const openapi::Schema* schema, jv::JV& value) override;
  bool generateEdge(const openapi::Schema* schema, jv::JV& value, Edge edge) override;
  std::uint64_t room() const override;
  std::uint64_t leastSize(const openapi::Schema* schema) override;
  bool fitsWithin(const openapi::Schema* schema, std::uint64_t room) override;
  void spend(std::uint64_t size) override;
  std::uint64_t spent() const override { return spentSize; }
  void rewind(std::uint64_t size) override { spentSize = size; }
  void expectDistinct(const openapi::Schema* schema, std::uint64_t count) override;
  SampleChecks& sampleChecks() override { return checks; }

  // Writes the value of the schema, or the one at the edge of its part's range, noting it as
  // a drawn place unless it is the value being written already (an alternative's).
  void write(const openapi::Schema* schema, jv::JV& value, bool optional, std::optional<Edge> edge = std::nullopt);
  // Writes the value with the budget holding `share` more than is spent so far.
  void writeWithin(const openapi::Schema* schema, jv::JV& value, bool optional, std::uint64_t share);
  // The refusal of a value that would nest one level deeper than values may, written from
  // the schema: a cycle is named only when a schema demands itself along the way.
  SchemaError tooDeep(const openapi::Schema* schema) const;
  // Draws again, where they were drawn, the parts of the value its check refuses, and leaves
  // out optional ones no draw meets; false, with the refusal set, when a part the schema
  // demands gets no value it accepts.
  bool mend(jv::JV& value, std::optional<SchemaError>& refusal);
  // The schema's part, a joint schema's built the first time it is asked for; null for a
  // schema that accepts no value.
  GenBase* partOf(const openapi::Schema* schema);

  // A place of the value drawn from a schema: a member, an item or the value itself.
  struct DrawnPlace {
    jv::JV* value;
    const openapi::Schema* schema;
    bool optional;
    std::uint32_t depth;
  };

  const openapi::Schema* schema = nullptr;
  PartMap parts;
  // Keys of the parts of what several allOf members describe together.
  openapi::JointSchemas joints;
  // A schema joined to each of its alternatives, along each path through a fan of them,
  // makes joint schemas as many as the paths: their parts are built only when a value
  // reaches them.
  UnbuiltJoints unbuilt;
  RNG engine;
  Configuration config;
  // The number of values being written, one inside the other.
  std::uint32_t depth = 0;
  // The schemas whose parts are writing, the innermost last, each with whether its value is
  // optional; those of a value being drawn again start there.
  struct Writing {
    const openapi::Schema* schema;
    bool optional;
  };
  std::vector<Writing> nesting;
  // The value the innermost part is writing.
  const jv::JV* writingValue = nullptr;
  // The size of the value being written so far, and the size up to which optional members
  // and items may still be started.
  std::uint64_t spentSize = 0;
  std::uint64_t limit = 0;
  // The places of the value being written, in the order they were drawn; a place drawn
  // again or left out leaves its old entries, which later ones at the same address replace.
  std::vector<DrawnPlace> drawn;
  // The schemas refused so far in the value being drawn, each with its refusal and the depth
  // and room it was found at: drawn again where it would meet no more room and no less depth,
  // it would be refused again, so it is refused at once. A fan of alternatives reaches one
  // schema along many paths; without this every path would find its refusal again.
  struct Refusal {
    SchemaError error;
    std::uint32_t depth;
    std::uint64_t room;
  };
  std::unordered_map<const openapi::Schema*, Refusal> refusals;
  // The least sizes worked out so far, by schema; kUnbounded while being worked out.
  std::unordered_map<const openapi::Schema*, std::uint64_t> leastSizes;
  std::uint32_t sizingDepth = 0;
  // Whether the last value outgrew the largest size or the memory, or its search spent its
  // budget of steps: drawing again would not help.
  bool grown = false;
  // The refusal of a search that spent its budget, placed at the schema being written then.
  std::optional<SchemaError> spentAt;
  // Judges every value before it is handed out; found or made at the first value of a schema.
  const SampleCheck* check = nullptr;
  // Whether the schema gave a value, so that it is known to have values.
  bool gaveValue = false;
  SampleChecks checks;
};

}  // namespace zarvane::jv_generator
