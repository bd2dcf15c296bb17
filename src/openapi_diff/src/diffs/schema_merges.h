#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "openapi/src/merged_schema.h"
#include "openapi/src/model_fwd.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_diff {

class Context;

// How two versions of a schema, each written as a "$ref" with keywords beside it, are compared.
enum class BesideReference : std::uint8_t {
  // As the merge of each "$ref" with its keywords.
  Merged,
  // As the schemas the "$ref"s lead to and the keywords beside them, each where it stands.
  Apart,
  // The same, where the keywords beside say the same in both versions: only the targets differ.
  ApartAlike,
};

// The joint schemas one walk makes for the properties and items that several allOf members
// give, and whether each merges into one schema. They live as long as the walk, so that a
// joint keeps its identity: the memo knows a pair by its nodes. With them, the pairs of
// aliases the walk compared through the pairs they lead to, so that no merge joins them, and
// each schema read as the merge of its members, which the walk may meet many times.
class SchemaMerges {
 public:
  using SchemaPair = std::pair<const openapi::Schema*, const openapi::Schema*>;
  openapi::JointSchemas& joints() { return joints_; }
  // Whether the node is a joint schema, which is written nowhere. Every node of a document
  // has a parent: only a node without one is looked for among the joints.
  bool isJoint(const openapi::Node* node) const {
    return node != nullptr && node->parent() == nullptr && node->nodeType() == openapi::NodeType::Schema &&
           joints_.membersOf(static_cast<const openapi::Schema*>(node)) != nullptr;
  }
  // Whether the walk may meet the node again without passing a reference to it: a joint
  // schema, met wherever its members are, or a schema composing allOf members, whose merge
  // gives the subschemas of its members, among them the schema itself when a member holds
  // it (a property or the items written as an allOf of a reference to the schema holding
  // them).
  bool recursThroughMerges(const openapi::Node* node) const {
    return isJoint(node) || (node != nullptr && node->nodeType() == openapi::NodeType::Schema &&
                             !static_cast<const openapi::Schema*>(node)->allOfNodes().empty());
  }
  // The schema of the document that stands for the schema in scopes and places: itself, or
  // the first member of a joint schema.
  const openapi::Schema* named(const openapi::Schema* schema) const {
    return isJoint(schema) ? joints_.named(schema) : schema;
  }
  // Whether every joint schema the merge gives as a property or as the items merges into one
  // schema, with those these give in turn, however deep, each joining its members as alike
  // tells.
  bool jointsMerge(const openapi::MergedSchema& merge, const openapi::AlikeMembers& alike);
  // For the merges of the source (or destination) version: schemas written as a "$ref" with
  // keywords beside it that say the same as members, the same keywords (as
  // keywordsBesideReference tells them) beside the same target, none holding a subschema or a
  // keyword only one member may give, share a number; any other schema has none.
  openapi::AlikeMembers alikeMembers(const Context& context, bool inDestination);
  // Where the source and the destination are both aliases (schemas written as a "$ref" and
  // nothing beside it): the pair their targets lead to, followed while both are aliases. None
  // where either is not an alias, or where the aliases come back to a pair met on the way.
  std::optional<SchemaPair> aliasTargets(const openapi::Schema* source, const openapi::Schema* destination,
                                         const Context& context);
  // Where the schema of one version is an alias: the schema its chain of aliases ends at. The
  // schema itself where it is no alias, or where the chain comes back to an alias met on the way.
  static const openapi::Schema& throughAliases(const openapi::Schema& schema, const Context& context, bool inSource);
  // A number for the keywords a schema written as a "$ref" with keywords beside it writes
  // there, extensions aside: the same for every schema writing the same keywords with the
  // same values, whatever its "$ref" names, and none that notesBesideAllOf gives. Notes that
  // hide those of the target whatever they say (a title, a description, a default, ...)
  // count by their names alone: such schemas say the same of what a value must fit.
  unsigned keywordsBesideReference(const jv::JV& written);

  // Of a schema that a "$ref" with keywords beside it leads to: the keywords it and the allOf
  // members it joins give (as SchemaVersion::keywordsGiven tells them), and whether they merge
  // into one schema, every joint schema they give included. Found once a schema.
  struct Target {
    std::uint64_t keywords = 0;
    bool merges = false;
    // The first of them to give a title, a description and a default, which a merge reads;
    // null where none does.
    const openapi::Schema* title = nullptr;
    const openapi::Schema* description = nullptr;
    const openapi::Schema* defaultValue = nullptr;
  };
  Target target(const openapi::Schema& schema);
  // Whether a "$ref" with keywords beside it leads to the schema of the source (or
  // destination) version: its comparison for itself is then its reading as such a target and
  // its extensions. Found once a schema.
  bool readAsTarget(const openapi::Schema& schema, const Context& context, bool inDestination);

  // A schema of the source (or destination) version read as the merge of its members, and
  // its version so read (none where they do not merge).
  struct MergedReading {
    MergedReading(const openapi::Schema& schema, openapi::JointSchemas& joints, const openapi::AlikeMembers& alike)
        : merge(schema, joints, alike) {}
    openapi::MergedSchema merge;
    std::optional<SchemaVersion> version;
  };
  // The reading kept for the schema; null when none was.
  const MergedReading* mergedReading(const openapi::Schema* schema, bool inDestination) const {
    const auto found = mergedReadings_.find({schema, inDestination});
    return found != mergedReadings_.end() ? found->second.get() : nullptr;
  }
  const MergedReading& keepMergedReading(const openapi::Schema* schema, bool inDestination,
                                         std::unique_ptr<MergedReading> reading) {
    return *mergedReadings_.try_emplace({schema, inDestination}, std::move(reading)).first->second;
  }

  // How the pair of schemas written as "$ref"s with keywords beside them is compared, as
  // read tells the first time the pair is met: a web of such references meets each pair
  // again every time it compares the schema holding it.
  template <typename Read>
  BesideReference besideReference(const openapi::Schema* source, const openapi::Schema* destination, Read&& read) {
    if (const auto known = besideReferences_.find({source, destination}); known != besideReferences_.end()) {
      return known->second;
    }
    const BesideReference reading = read();
    besideReferences_.emplace(SchemaPair{source, destination}, reading);
    return reading;
  }

 private:
  openapi::JointSchemas joints_;
  // Joint schemas known to merge, with all they lead to, or known not to.
  std::unordered_map<const openapi::Schema*, bool> known_;
  // The pairs of aliases followed, with the pair each leads to, so that every link of a chain
  // of aliases is followed once.
  boost::unordered_flat_map<SchemaPair, std::optional<SchemaPair>> aliasTargets_;
  boost::unordered_flat_map<const openapi::Schema*, Target> targets_;
  boost::unordered_flat_map<const openapi::Schema*, bool> readAsTarget_;
  boost::unordered_flat_map<SchemaPair, BesideReference> besideReferences_;
  boost::unordered_flat_map<std::pair<const openapi::Schema*, bool>, std::unique_ptr<MergedReading>>
      mergedReadings_;
  // The numbers alikeMembers gives, by schema, and by target and keywords.
  boost::unordered_flat_map<const openapi::Schema*, std::optional<std::uint64_t>> alikeMembers_;
  boost::unordered_flat_map<std::pair<const openapi::Schema*, unsigned>, std::uint64_t> alikeKeys_;
  // The number of a text not numbered yet.
  unsigned numberBesideReference(const jv::JV& written);

  // The texts numbered by keywordsBesideReference, by their place and found by their hash.
  boost::unordered_flat_map<const jv::JV*, unsigned> besideReferenceOf_;
  std::vector<const jv::JV*> besideReference_;
  boost::unordered_flat_map<std::uint64_t, std::vector<unsigned>> besideReferenceByHash_;
};

}  // namespace zarvane::openapi_diff
