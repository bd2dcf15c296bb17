#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"

namespace zarvane::openapi {
struct MergedSchema;
}

namespace zarvane::openapi_diff {

// One version of a schema as its keywords are compared: each read from the schema itself,
// or, for a schema taken as the merge of itself and its allOf members, from the member that
// gives the merged value (the schema itself when none does), so that a change is placed
// where that member writes it.
class SchemaVersion {
 public:
  // Every keyword read from the schema; null for an absent version.
  explicit SchemaVersion(const openapi::Schema* schema);

  // The schema with its allOf members merged; none when they cannot be merged into one
  // schema that accepts what they accept together: a value the merge does not reconcile
  // (types or enum values no member gives alone, formats, patterns or steps that differ),
  // a keyword holding subschemas that two members give (a property, the items, the
  // alternatives), a forbidden property, a member's dependentRequired or dependentSchemas,
  // or a schema that accepts no value.
  static std::optional<SchemaVersion> merged(const openapi::Schema& schema, const openapi::MergedSchema& merge);

  // The schema itself.
  const openapi::Schema* self() const { return self_; }
  // The schema the keyword is read from.
  const openapi::Schema* operator[](ConfigKey key) const { return holders_[slot(key)]; }

  bool isMerged() const { return merge_ != nullptr; }
  // Of a merged version: the names required, in ascending byte order, each once, and the
  // properties, in ascending byte order of their names; null for a version read as is.
  const std::vector<std::string_view>* mergedRequired() const;
  const std::vector<std::pair<std::string_view, const openapi::Schema*>>* mergedProperties() const;

 private:
  static constexpr auto firstKey = static_cast<std::size_t>(ConfigKey::SchemaId);
  static constexpr auto lastKey = static_cast<std::size_t>(ConfigKey::SchemaDialect);
  static std::size_t slot(ConfigKey key) { return static_cast<std::size_t>(key) - firstKey; }

  const openapi::Schema* self_;
  std::array<const openapi::Schema*, lastKey - firstKey + 1> holders_;
  const openapi::MergedSchema* merge_ = nullptr;
};

}  // namespace zarvane::openapi_diff
