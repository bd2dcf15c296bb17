#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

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

  // The merged schema (a schema of the document with its allOf members, or a joint schema
  // with its members) read as one, its first root standing for it, for as long as the merge
  // lives; none when the members cannot be merged into one schema that accepts what they
  // accept together: a value the merge does not reconcile (types or enum values no member
  // gives alone, formats, patterns or steps that differ), a keyword holding subschemas that
  // two members give (the alternatives, or a schema of undescribed properties that
  // constrains), a forbidden property, a member's dependentRequired or dependentSchemas, or a
  // schema that accepts no value. A property or the items that several members give are a joint schema of theirs,
  // merged in turn by whoever compares them.
  static std::optional<SchemaVersion> merged(const openapi::MergedSchema& merge);

  // The keywords the schema writes itself, its allOf members aside, one bit each in the order
  // of their keys: those a merge reads from the member giving them, the discriminator, and,
  // as one, the keywords whose merged values depend on each other (the types and the values
  // allowed; the items and the first items), so that two schemas whose bits share none hold
  // apart what a merge of them holds.
  static std::uint64_t keywordsGiven(const openapi::Schema& schema);
  // The bit of a keyword among those.
  static constexpr std::uint64_t keywordBit(ConfigKey key) { return std::uint64_t{1} << slot(key); }

  // Of an alternative: reads each note to the reader (a title, a description, a default,
  // examples, ...) that it does not give itself from wrapper, the schema listing it among its
  // alternatives, so that notes written beside the alternatives count as its own.
  void readNotesFrom(const openapi::Schema& wrapper);

  // Of the other version of a schema that an alternative of one type stands for (that type's
  // bit, bit n for SchemaType n): reads the version for that type alone, leaving out its other
  // types, its enum values of other types, and each keyword bearing on other types only (a
  // length or a pattern on strings, a bound on numbers, items on arrays, properties on
  // objects, a format on the types it applies to, a "not" on those its subschema lets
  // through; in a null an enum says nothing more).
  void readForType(unsigned type);
  // The types read, bit n for SchemaType n: every one, but for a version read for one type.
  unsigned typesRead() const { return typeRead_ != 0 ? typeRead_ : ~0U; }
  // Whether the keyword is read: false for one that a version read for one type leaves out.
  bool reads(ConfigKey key) const;

  // Of the merged versions of a schema one of whose allOf members is being compared further
  // up the walk, above giving the schemas that member joins in each version: leaves out each
  // keyword that, in each version, one of those gives or no member does, which that
  // comparison compares already. The required names and the properties so given are left
  // out where they are compared (see givenAbove and describedOnlyAbove); the items only where
  // one member gives them.
  static void leaveOutGivenAbove(SchemaVersion& source, SchemaVersion& destination,
                                 std::vector<const openapi::Schema*> sourceAbove,
                                 std::vector<const openapi::Schema*> destinationAbove);
  // Whether a required name of the two versions, listed in each first by the member given
  // (null where that version lacks it), is given by the schemas left to the comparison further
  // up in both.
  static bool givenAbove(const SchemaVersion& source, const openapi::Schema* sourceGiver,
                         const SchemaVersion& destination, const openapi::Schema* destinationGiver);
  // Whether every member describing the property, if any does, is left to the comparison
  // further up: a member below describing it again, which may narrow it, makes it the
  // version's own.
  bool describedOnlyAbove(std::string_view name) const;
  // Whether the version leaves anything to a comparison further up.
  bool leavesOutGivenAbove() const { return !above_.empty(); }

  // The schema itself.
  const openapi::Schema* self() const { return self_; }
  // The schema the keyword is read from.
  const openapi::Schema* operator[](ConfigKey key) const { return holders_[slot(key)]; }
  // The same for any key: null for one that is not a schema's keyword.
  const openapi::Schema* holderOf(ConfigKey key) const {
    const auto index = static_cast<std::size_t>(key);
    return index >= firstKey && index <= lastKey ? holders_[slot(key)] : nullptr;
  }

  bool isMerged() const { return merge_ != nullptr; }
  // Of a merged version: the names required, in ascending byte order, each once, and the
  // properties, in ascending byte order of their names; null for a version read as is.
  const std::vector<std::string_view>* mergedRequired() const;
  // Where a required name is written: the schema (of a merged version, the first member)
  // whose list holds it, and its index there; the index given when no list does.
  std::pair<const openapi::Schema*, std::size_t> requiredPlace(std::string_view name, std::size_t index) const;
  const std::vector<std::pair<std::string_view, const openapi::Schema*>>* mergedProperties() const;
  // Of a merged version: each property by its name with the schema writing it, the first
  // member whose properties describe it; empty for a version read as is, whose schema writes
  // them all.
  boost::unordered_flat_map<std::string_view, const openapi::Schema*> propertyHolders() const;
  // Of a merged version: the schema of the items, a joint schema where several members give
  // them; null for any item.
  const openapi::Schema* mergedItems() const;

 private:
  static constexpr auto firstKey = static_cast<std::size_t>(ConfigKey::SchemaId);
  static constexpr auto lastKey = static_cast<std::size_t>(ConfigKey::SchemaDialect);
  static constexpr std::size_t slot(ConfigKey key) { return static_cast<std::size_t>(key) - firstKey; }

  const openapi::Schema* self_;
  std::array<const openapi::Schema*, lastKey - firstKey + 1> holders_;
  const openapi::MergedSchema* merge_ = nullptr;
  // Of a merged version: the schemas merged, in the merge's order, which the merge holds.
  std::span<const openapi::Schema* const> members_;
  // Of a merged version: the keywords a member gives (or the wrapper of an alternative), by
  // keywordBit.
  std::uint64_t given_ = 0;
  // The schemas whose keywords are compared further up, in ascending order of address.
  std::vector<const openapi::Schema*> above_;
  // Of a version read for one type: that type's bit.
  unsigned typeRead_ = 0;
};

}  // namespace zarvane::openapi_diff
