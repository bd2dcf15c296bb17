#include "openapi_diff/src/diffs/schema_merges.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "jv/src/jv.h"
#include "openapi/src/node_type.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/schema_notes.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::openapi_diff {

using openapi::Schema;

namespace {

// The schema an alias leads to: the "$ref" it is written as, with nothing beside it. Null for
// any other schema of one allOf member.
const Schema* aliasTarget(const Schema& schema, const jv::JV* written) {
  const Schema* target = schema.ownReferenceTarget();
  return target != nullptr && written != nullptr && written->size() == 1 ? target : nullptr;
}

// The notes a merge reads from the first schema writing them, whatever they say: any value
// of one hides that of a schema merged after it, and none changes what a value must fit.
constexpr std::array<std::string_view, 6> hidingNotes{"$comment", "default", "description",
                                                      "example",  "externalDocs", "title"};

// The hiding notes a written schema writes, one bit each.
unsigned hidingNotesWritten(const jv::JV& written) {
  unsigned bits = 0;
  for (std::size_t at = 0; at < hidingNotes.size(); ++at) {
    if (written.hasProperty(hidingNotes[at])) bits |= 1U << at;
  }
  return bits;
}

// What keywordsBesideReference leaves out when it tells texts apart: the "$ref", the
// extensions, and the hiding notes, which it tells by their names alone.
bool asideReference(std::string_view name) {
  return name == "$ref" || name.starts_with("x-") || std::ranges::find(hidingNotes, name) != hidingNotes.end();
}

}  // namespace

bool SchemaMerges::jointsMerge(const openapi::MergedSchema& merge, const openapi::AlikeMembers& alike) {
  // The walk's work list, so that joints leading to joints cost no stack.
  std::vector<const Schema*> reached;
  const auto reach = [this, &reached](const openapi::MergedSchema& from) {
    for (const auto& entry : from.properties) {
      if (isJoint(entry.second)) reached.push_back(entry.second);
    }
    if (isJoint(from.items)) reached.push_back(from.items);
  };
  reach(merge);
  std::unordered_set<const Schema*> met;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const Schema* joint = reached[i];
    if (!met.insert(joint).second) continue;
    if (const auto found = known_.find(joint); found != known_.end()) {
      if (!found->second) return false;
      continue;
    }
    const openapi::MergedSchema each(*joint, joints_, alike);
    if (!SchemaVersion::merged(each)) {
      known_.emplace(joint, false);
      return false;
    }
    reach(each);
  }
  for (const Schema* joint : met) known_.emplace(joint, true);
  return true;
}

std::optional<SchemaMerges::SchemaPair> SchemaMerges::aliasTargets(const Schema* source, const Schema* destination,
                                                                  const Context& context) {
  // Followed link by link, not recursively: a chain of aliases may be as long as the document.
  std::vector<SchemaPair> followed;
  boost::unordered_flat_set<SchemaPair> met;
  SchemaPair at{source, destination};
  std::optional<SchemaPair> reached;
  for (;;) {
    // Most schemas are no alias, which their members tell before any look-up.
    const auto single = [](const Schema* schema) { return schema != nullptr && schema->allOfNodes().size() == 1; };
    if (!single(at.first) || !single(at.second)) {
      if (!followed.empty()) reached = at;
      break;
    }
    if (const auto known = aliasTargets_.find(at); known != aliasTargets_.end()) {
      reached = known->second;
      break;
    }
    const Schema* sourceTarget = aliasTarget(*at.first, context.sourceValue(at.first));
    const Schema* destinationTarget = aliasTarget(*at.second, context.destinationValue(at.second));
    if (sourceTarget == nullptr || destinationTarget == nullptr) {
      if (!followed.empty()) reached = at;
      break;
    }
    if (!met.insert(at).second) break;
    followed.push_back(at);
    at = {sourceTarget, destinationTarget};
  }
  for (const SchemaPair& pair : followed) aliasTargets_.emplace(pair, reached);
  return reached;
}

const Schema& SchemaMerges::throughAliases(const Schema& schema, const Context& context, bool inSource) {
  boost::unordered_flat_set<const Schema*> met;
  const Schema* at = &schema;
  while (at->allOfNodes().size() == 1) {
    const Schema* target = aliasTarget(*at, inSource ? context.sourceValue(at) : context.destinationValue(at));
    if (target == nullptr) break;
    if (!met.insert(at).second) return schema;
    at = target;
  }
  return *at;
}

SchemaMerges::Target SchemaMerges::target(const Schema& schema) {
  if (const auto known = targets_.find(&schema); known != targets_.end()) return known->second;
  Target found;
  const Schema* root = &schema;
  for (const Schema* member : openapi::memberClosure(std::span(&root, 1))) {
    const std::uint64_t given = SchemaVersion::keywordsGiven(*member);
    const auto first = [&](const Schema*& giver, ConfigKey key) {
      if (giver == nullptr && (given & SchemaVersion::keywordBit(key)) != 0) giver = member;
    };
    first(found.title, ConfigKey::SchemaTitle);
    first(found.description, ConfigKey::SchemaDescription);
    first(found.defaultValue, ConfigKey::SchemaDefault);
    found.keywords |= given;
  }
  const openapi::MergedSchema merge(schema, joints_);
  found.merges = SchemaVersion::merged(merge) && jointsMerge(merge, {});
  targets_.emplace(&schema, found);
  return found;
}

bool SchemaMerges::readAsTarget(const Schema& schema, const Context& context, bool inDestination) {
  const auto [known, added] = readAsTarget_.try_emplace(&schema, false);
  if (!added) return known->second;
  for (const openapi::Reference* reference : schema.references()) {
    const openapi::Node* holder = reference->parent();
    if (holder == nullptr || holder->nodeType() != openapi::NodeType::Schema) continue;
    const auto& wrapper = static_cast<const Schema&>(*holder);
    const jv::JV* written = inDestination ? context.destinationValue(&wrapper) : context.sourceValue(&wrapper);
    // An alias (a "$ref" with nothing beside it) is compared through the schema it leads to.
    if (wrapper.leadsWithOwnReference() && wrapper.allOfNodes().size() == 1 &&
        wrapper.ownReferenceTarget() == &schema && written != nullptr && written->size() > 1) {
      known->second = true;
      break;
    }
  }
  return known->second;
}

openapi::AlikeMembers SchemaMerges::alikeMembers(const Context& context, bool inDestination) {
  // Subschemas are distinct schemas wherever they are written alike, and a keyword only one
  // member may give is given twice by two members alike.
  constexpr std::uint64_t apart =
      SchemaVersion::keywordBit(ConfigKey::SchemaItems) | SchemaVersion::keywordBit(ConfigKey::SchemaPrefixItems) |
      SchemaVersion::keywordBit(ConfigKey::SchemaContains) | SchemaVersion::keywordBit(ConfigKey::SchemaMinContains) |
      SchemaVersion::keywordBit(ConfigKey::SchemaMaxContains) |
      SchemaVersion::keywordBit(ConfigKey::SchemaUnevaluatedItems) |
      SchemaVersion::keywordBit(ConfigKey::SchemaProperties) |
      SchemaVersion::keywordBit(ConfigKey::SchemaPatternProperties) |
      SchemaVersion::keywordBit(ConfigKey::SchemaAdditionalProperties) |
      SchemaVersion::keywordBit(ConfigKey::SchemaPropertyNames) |
      SchemaVersion::keywordBit(ConfigKey::SchemaUnevaluatedProperties) |
      SchemaVersion::keywordBit(ConfigKey::SchemaContentSchema) | SchemaVersion::keywordBit(ConfigKey::SchemaOneOf) |
      SchemaVersion::keywordBit(ConfigKey::SchemaAnyOf) | SchemaVersion::keywordBit(ConfigKey::SchemaNot) |
      SchemaVersion::keywordBit(ConfigKey::SchemaIf) | SchemaVersion::keywordBit(ConfigKey::SchemaThen) |
      SchemaVersion::keywordBit(ConfigKey::SchemaElse);
  return [this, &context, inDestination](const Schema& member) -> std::optional<std::uint64_t> {
    if (!member.leadsWithOwnReference() || member.allOfNodes().size() != 1) return std::nullopt;
    const auto [known, added] = alikeMembers_.try_emplace(&member);
    if (!added) return known->second;
    const Schema* target = member.ownReferenceTarget();
    const jv::JV* written = inDestination ? context.destinationValue(&member) : context.sourceValue(&member);
    std::optional<std::uint64_t> says;
    if (target != nullptr && written != nullptr && (SchemaVersion::keywordsGiven(member) & apart) == 0 &&
        !member.hasDependentRequired() && member.dependentSchemas().empty()) {
      const auto [key, _] =
          alikeKeys_.try_emplace({target, keywordsBesideReference(*written)}, alikeKeys_.size());
      says = key->second;
    }
    alikeMembers_[&member] = says;
    return says;
  };
}

unsigned SchemaMerges::keywordsBesideReference(const jv::JV& written) {
  const auto [known, added] = besideReferenceOf_.try_emplace(&written);
  if (added) known->second = numberBesideReference(written);
  return known->second;
}

unsigned SchemaMerges::numberBesideReference(const jv::JV& written) {
  const unsigned notes = hidingNotesWritten(written);
  std::size_t hash = notes;
  for (const auto& [name, value] : written.object()) {
    if (asideReference(name)) continue;
    boost::hash_combine(hash, std::string_view(name));
    boost::hash_combine(hash, value->hash());
  }
  std::vector<unsigned>& alike = besideReferenceByHash_[hash];
  for (const unsigned known : alike) {
    const jv::JV& other = *besideReference_[known];
    if (hidingNotesWritten(other) == notes && sameAside(other, written, asideReference)) return notesBitsBound + known;
  }
  alike.push_back(static_cast<unsigned>(besideReference_.size()));
  besideReference_.push_back(&written);
  return notesBitsBound + alike.back();
}

}  // namespace zarvane::openapi_diff
