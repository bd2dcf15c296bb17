#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/node_diff_config.h"

namespace number {
class Number;
struct Limit;
}  // namespace number
namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_diff {

class Configuration;
class Report;
class SchemaMerges;
class SchemaVersion;
struct ContextImpl;

// Closes the scope it was returned for when it goes, so a node diff keeps it alive exactly
// while it walks the child.
class [[nodiscard]] ContextScopeGuard {
 public:
  explicit ContextScopeGuard(ContextImpl* context) : context_(context) {}
  ContextScopeGuard(ContextScopeGuard&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}
  ContextScopeGuard(const ContextScopeGuard&) = delete;
  ContextScopeGuard& operator=(const ContextScopeGuard&) = delete;
  ContextScopeGuard& operator=(ContextScopeGuard&&) = delete;
  ~ContextScopeGuard();

 private:
  ContextImpl* context_;
};

// Marks the comparison of one pair of nodes for the context's memo while it runs; see
// Context::comparePairOnce.
class [[nodiscard]] PairMemoGuard {
 public:
  // A guard that keeps nothing, for a pair that cannot be met again.
  PairMemoGuard() = default;
  PairMemoGuard(ContextImpl* context, const openapi::Node* source, const openapi::Node* destination, Side side,
                bool settled, unsigned beside = 0);
  PairMemoGuard(PairMemoGuard&& other) noexcept
      : context_(std::exchange(other.context_, nullptr)), source_(other.source_), destination_(other.destination_),
        side_(other.side_), beside_(other.beside_), firstChange_(other.firstChange_), uncaught_(other.uncaught_),
        settled_(other.settled_) {}
  PairMemoGuard(const PairMemoGuard&) = delete;
  PairMemoGuard& operator=(const PairMemoGuard&) = delete;
  PairMemoGuard& operator=(PairMemoGuard&&) = delete;
  ~PairMemoGuard();

  // True when the pair needs no comparison here: its changes were given again from the memo,
  // or the pair is being compared further up the walk (a cycle of references).
  bool settled() const { return settled_; }

 private:
  // Null when the guard keeps nothing.
  ContextImpl* context_ = nullptr;
  const openapi::Node* source_ = nullptr;
  const openapi::Node* destination_ = nullptr;
  Side side_ = Side::Any;
  unsigned beside_ = 0;
  std::size_t firstChange_ = 0;
  int uncaught_ = 0;
  bool settled_ = false;
};

// Of a merge kept for the one pair of allOf members it joins beside notes: that pair, the
// side it is compared on, the notes (one more than their bits), where the changes of the
// merge's comparison begin, and the schemas composing the members.
struct KeptMerge {
  const openapi::Node* source;
  const openapi::Node* destination;
  Side side;
  unsigned beside;
  std::size_t firstChange;
  const openapi::Node* sourceComposer;
  const openapi::Node* destinationComposer;
};

// Marks pairs of allOf members as being compared while a merge holding them is; see
// Context::compareMembersOnce.
class [[nodiscard]] MergedMembersGuard {
 public:
  using MemberPair = std::pair<const openapi::Node*, const openapi::Node*>;
  MergedMembersGuard(ContextImpl* context, std::size_t marked, bool metAgain, bool settled = false,
                     std::optional<KeptMerge> kept = std::nullopt, bool metUnsettled = false,
                     std::vector<MemberPair> comparedAbove = {})
      : context_(context), marked_(marked), metAgain_(metAgain), settled_(settled), metUnsettled_(metUnsettled),
        kept_(kept), comparedAbove_(std::move(comparedAbove)), uncaught_(std::uncaught_exceptions()) {}
  MergedMembersGuard(const MergedMembersGuard&) = delete;
  MergedMembersGuard& operator=(const MergedMembersGuard&) = delete;
  ~MergedMembersGuard();

  // Of a merge of one member pair beside notes: true when that pair is being compared further
  // up the walk, and nothing is marked.
  bool metAgain() const { return metAgain_; }
  // Of any other merge: the pairs of members being compared further up the walk, which are
  // not marked.
  std::span<const MemberPair> comparedAbove() const { return comparedAbove_; }
  // Of a merge of one member pair met again: true when that pair has no result yet, so that
  // the walk reaching it gives nothing.
  bool metUnsettled() const { return metUnsettled_; }
  // True when the same merge was compared before: its changes were given again.
  bool settled() const { return settled_; }
  // The members do not merge: the schemas are compared as written, and nothing is kept.
  void abandon() { abandoned_ = true; }

 private:
  ContextImpl* context_;
  std::size_t marked_;
  bool metAgain_;
  bool settled_;
  bool metUnsettled_;
  bool abandoned_ = false;
  std::optional<KeptMerge> kept_;
  std::vector<MemberPair> comparedAbove_;
  int uncaught_;
};

// Gives the walk back, when it goes, the merged source version it read keywords from before;
// see Context::readSourceKeywordsFrom.
class [[nodiscard]] MergedSourceGuard {
 public:
  MergedSourceGuard(ContextImpl* context, const SchemaVersion* version, std::size_t depth)
      : context_(context), version_(version), depth_(depth) {}
  MergedSourceGuard(const MergedSourceGuard&) = delete;
  MergedSourceGuard& operator=(const MergedSourceGuard&) = delete;
  ~MergedSourceGuard();

 private:
  ContextImpl* context_;
  const SchemaVersion* version_;
  std::size_t depth_;
};

// What the node diffs tell about the two models they walk side by side. The context
// classifies each observation with the configuration, folds the observations of a closed
// scope into its parent, and hands what reaches the document level to the report.
class Context {
 public:
  Context(Configuration& configuration, Report* report);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  ~Context();

  void setSource(const openapi::OpenAPIReadResult* source);
  void setDest(const openapi::OpenAPIReadResult* destination);
  Configuration& config();
  Report* report();

  ContextScopeGuard enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key);
  ContextScopeGuard enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key,
                               const std::string& name);
  ContextScopeGuard enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key,
                               std::size_t index);

  // For a node reached through references, such as a shared schema, or a component, which a
  // discriminator may reach by its name, or a schema an allOf merge may lead back to: called
  // by its diff right after emitSelf, in the node's scope. The first comparison of the pair
  // runs and the guard keeps what it recorded; later ones find it settled, with those changes
  // given again, and one that meets the pair while it is still being compared (or marked so
  // by compareMembersOnce) finds it settled with nothing, so that
  // self-referencing nodes end and the work stays linear in the documents. Any other pair is
  // reached only through its parent, once per comparison of the parent, so it is compared
  // without the memo.
  // A pair that each version writes as one allOf member beside the same notes
  // (mergedForMember) is compared through the member's own entry, or a merge kept for the
  // member (see compareMembersOnce): that entry ends the cycles of merges the pair recurs
  // through, so the pair keeps none of its own and is compared again each time its holder is.
  PairMemoGuard comparePairOnce(const openapi::Node* source, const openapi::Node* destination,
                                bool mergedForMember = false);

  // For the schemas that a "$ref" with keywords beside it leads to in each version, read as
  // the merge of themselves and the allOf members they join, apart from those keywords (see
  // SchemaDiff): called in the scope of the pair holding the "$ref"s. The first comparison
  // runs and the guard keeps what it recorded, later ones find it settled with those changes
  // given again, however many such references lead to the pair, as for a pair reached through
  // references; they are not the changes of the pair compared for itself, which its own
  // extensions and discriminator join. Among the components they are listed under the
  // component holding the reference, as a merge of that reference's is.
  PairMemoGuard compareTargetOnce(const openapi::Node* source, const openapi::Node* destination);

  // For two schemas about to be compared as merges of their allOf members, with the members
  // paired by their places in the two lists: while the guard lives, each pair of members
  // counts as being compared, as if the walk had reached it through a reference, so that the
  // walk meeting it again (a member holding the schema that composes it) ends there. A pair
  // of them that is being compared further up the walk already (the schema a discriminator
  // of that pair selects, or one of its alternatives, extending it) is not marked: the guard
  // gives it, so that the merge leaves to that comparison what the pair alone gives, and
  // holds only while it is in progress.
  // Where the two schemas composing them (source and destination) join one pair of members
  // beside the same notes (notesBeside, their bits), their merge says what the members do but
  // for those notes, wherever it is written: it is compared once, as a pair reached through
  // references is, and a later merge of that pair beside those notes finds the guard settled,
  // the changes given again. A comparison that placed a change in the text of the schemas
  // composing the members is their own, and is not given again. When that one pair is being
  // compared further up the walk already, the guard marks nothing and says so.
  MergedMembersGuard compareMembersOnce(std::span<const std::pair<const openapi::Node*, const openapi::Node*>> members,
                                        const openapi::Node* source = nullptr,
                                        const openapi::Node* destination = nullptr,
                                        std::optional<unsigned> notesBeside = std::nullopt);

  // For a pair compared through the pair it stands for (two aliases through their targets),
  // right after emitSelf: the scope's changes are those of the pair given, so that a keyword
  // it drops is placed where the source of that pair writes it.
  void compareThrough(const openapi::Node* source, const openapi::Node* destination);

  // For the current scope's schemas compared as merges of their allOf members, while the
  // guard lives: a keyword that the destination lacks, or leaves at its default, is placed
  // where the member of the source version giving it writes it, and one it lacks is recorded
  // on that member, so that every path reaching it lists it once.
  MergedSourceGuard readSourceKeywordsFrom(const SchemaVersion& source);

  // The joint schemas of the walk; see SchemaMerges.
  SchemaMerges& schemaMerges();

  // Stops the walk with an error naming the node's place in the source (or destination)
  // document and the reason; nothing of the walk is reported.
  [[noreturn]] void stopAt(const openapi::Node* node, bool inDestination, std::string_view reason) const;

  // The value a node of the source (or destination) document was read from: a schema's
  // object, a reference's "$ref" text; null for a node read from none.
  const jv::JV* sourceValue(const openapi::Node* node) const;
  const jv::JV* destinationValue(const openapi::Node* node) const;
  // Whether the two nodes are one component, stored under the same name in both documents.
  bool isComponentPair(const openapi::Node* source, const openapi::Node* destination) const;

  // The node's own change; first in its scope, never at the document root.
  void emitSelf(const openapi::Node* source, const openapi::Node* destination);

  // After emitSelf of an added node whose flag makes it weigh more (a required parameter is
  // a new demand on every caller, an optional one is not): the node's own change takes the
  // option the key's rule gives that flag added with that value, when it is higher.
  void raiseAddedSelf(ConfigKey key, bool value);

  // Right after a change of the current scope (an own change, a property change) that lets
  // no value through that was refused before, nor refuses one that was let through, nor
  // changes what a client sends: it breaks no client, whatever its rule says.
  void weighAsHarmless();

  // Each records only when the value is present.
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const std::optional<std::string>& value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const std::string& value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, bool value, bool defaultValue);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const jv::JV* value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const std::optional<std::size_t>& value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const std::optional<number::Number>& value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const std::optional<number::Limit>& value);
  void maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, const openapi::SchemaDialect* value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const std::optional<std::string>& value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const std::string& value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, bool value, bool defaultValue);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const jv::JV* value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const std::optional<std::size_t>& value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node,
                               const std::optional<number::Number>& value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const std::optional<number::Limit>& value);
  void maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, const openapi::SchemaDialect* value);

  // An entry of a map or a set of plain values (a scope of an OAuth flow, a mapping of a
  // discriminator, a required name) that one version holds: recorded whatever its value, an
  // empty text too.
  void emitEntryAdded(ConfigKey key, const openapi::Node* node);
  void emitEntryRemoved(ConfigKey key, const openapi::Node* node);

  // At most one property change: added, removed or modified.
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const std::optional<std::string>& before,
                               const std::optional<std::string>& after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node,
                               const std::optional<number::Number>& before,
                               const std::optional<number::Number>& after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const std::optional<std::size_t>& before,
                               const std::optional<std::size_t>& after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const std::optional<number::Limit>& before,
                               const std::optional<number::Limit>& after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const jv::JV* before, const jv::JV* after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const openapi::SchemaDialect* before,
                               const openapi::SchemaDialect* after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const openapi::SchemaFormat* before,
                               const openapi::SchemaFormat* after);
  // An empty string is a value: only a modification is recorded.
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const std::string& before,
                               const std::string& after);
  void maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, bool before, bool after);

  // A list keyword whose entries each let more values through (a schema's types, its enum
  // values, its oneOf or anyOf alternatives) introduced where the node had none, or dropped:
  // recorded as the keyword added or removed, and judged by what it does to the values
  // accepted, as the change of entries that does the same: introducing it narrows them as
  // removing entries does, dropping it widens them as adding entries does.
  void emitListKeywordAdded(ConfigKey key, const openapi::Node* node);
  void emitListKeywordRemoved(ConfigKey key, const openapi::Node* node);

  // The single value a schema allows, before and after (null where there is none), recorded
  // under the keyword the document wrote it with ("const", or an "enum" listing one value)
  // and judged by the rules of the constant either way.
  void maybeEmitConstantModify(ConfigKey written, const openapi::Node* node, const jv::JV* before,
                               const jv::JV* after);

  void emitExtensionAdded(const openapi::Node* node, const std::string& name);
  void emitExtensionRemoved(const openapi::Node* node, const std::string& name);
  void emitExtensionModified(const openapi::Node* node, const std::string& name);

  // Raises the first failure met while a scope was closed; the walk calls it when done,
  // so that no change is lost silently.
  void finish();

 private:
  std::unique_ptr<ContextImpl> impl_;
};

}  // namespace zarvane::openapi_diff
