#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "jv/src/pos.h"
#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/diffs/schema_merges.h"
#include "openapi_diff/src/node_diff_config.h"

namespace zarvane::openapi_diff {

class Configuration;
class Report;
class SchemaVersion;

// An observation waiting in a scope until the scope closes and folds it. Plain data: the memo
// keeps and gives again runs of these by copying memory, with no text to copy.
struct ScopeChange {
  // A change with a key has no index (see namesKey).
  ScopeChange(ChangeType type, DiffOption option, ConfigKey configKey, const Pos& position, const openapi::Node* node,
              std::string_view key = {}, std::size_t index = noIndex)
      : type(type), option(option), configKey(configKey), node(node), key(key), index(index), position(position) {}

  Change toChange() const;

  ChangeType type;
  DiffOption option;
  ConfigKey configKey;
  const openapi::Node* node;
  // A view of the context's names, which last as long as the context.
  std::string_view key;
  std::size_t index = noIndex;
  Pos position;
  // Whether the position is in the source document.
  bool inSource = false;
  // The side whose rules judged it; see Change::side.
  Side side = Side::Any;
  // The node whose own change this is, once folded; see Change::subject.
  const openapi::Node* subject = nullptr;
  // Of a modified value: the node of the version it is not placed in that it was compared
  // with, so that values placed alike that were different nodes there are told apart. None
  // for an addition or a removal, which only the version it is placed in holds, and for a
  // node's own change, which stands for the changes it holds.
  const openapi::Node* counterpart = nullptr;
  // A change of a node the reader made without a text of its own (the "not" of a false
  // schema): it weighs in the change of the written node holding it, which tells it, and is
  // listed in no report.
  bool unlisted = false;
  // For an entry that stands for a kept run of changes given again, the index of that run in
  // the context's keptRuns; its option is then the ceiling the folds set on the run.
  std::size_t shared = notShared;
  static constexpr std::size_t notShared = static_cast<std::size_t>(-1);

  bool isShared() const { return shared != notShared; }
};

// The changes a comparison of a pair recorded, kept for the rest of the walk, with what the
// folds around a giving need to know of them without going through them. A run holds the
// runs it gave again as one entry each, so that schemas referencing each other hold each
// other's results once rather than a copy at each level they are met.
struct KeptRun {
  std::size_t first = 0;
  std::size_t count = 0;
  DiffOption highest = DiffOption::None;
  bool allAdded = true;
  bool allRemoved = true;
  // Whether the report takes any of the changes the run stands for.
  bool taken = false;
  // The pair compared.
  const openapi::Node* source = nullptr;
  const openapi::Node* destination = nullptr;
  // Whether it is the merge of a "$ref" with keywords beside it, or the target read beside
  // them: among the components, listed under the component holding that "$ref".
  bool besideReference = false;
};

// A change as a listing group lists it: two alike are one change about the same node of both
// versions. It is told by what the line says, not by the node it was recorded on: a change
// placed in OLD is recorded on the NEW node it was compared with, and an addition or removal
// is about a node of the version it is placed in only, however many schemas of the other
// version reach it (one OLD schema that NEW splits into several), and so is a node's own
// change. A modified value is also told by the node of the other version it was compared
// with: two properties that become the same shared schema each change their notes, though
// those changes stand at the same place in NEW. Only a change placed nowhere is told by its
// node.
struct ListedChange {
  ChangeType type;
  DiffOption option;
  ConfigKey configKey;
  bool inSource;
  Side side;
  ChangeTarget target;
  const openapi::Node* unplaced;
  const openapi::Node* counterpart;
  const char* key;
  std::size_t index;
  Pos position;
  bool operator==(const ListedChange&) const = default;
};
struct ListedChangeHash {
  std::size_t operator()(const ListedChange& listed) const;
};

// A kept run as listed in a listing group: with the ceiling it is listed under, and the
// operation of a shared path item or callback it is listed in, named by the path item and
// the method's interned word (none outside them).
struct ListedRun {
  std::size_t run;
  DiffOption ceiling;
  const openapi::Node* pathItem = nullptr;
  const char* method = nullptr;
  bool operator==(const ListedRun&) const = default;
};
struct ListedRunHash {
  std::size_t operator()(const ListedRun& listed) const;
};

// A pair of compared nodes as a key of the memo, with the side of the exchange it was
// compared on: the same schema weighs differently in a request and in a response.
struct NodePair {
  const openapi::Node* source;
  const openapi::Node* destination;
  Side side;
  // For the merge of a pair of allOf members beside notes, kept for that pair: one more than
  // the notes' bits (see Context::compareMembersOnce); asTarget for the pair read as the
  // target of "$ref"s with keywords beside them (see Context::compareTargetOnce); 0 for the
  // pair compared for itself.
  unsigned beside = 0;
  static constexpr unsigned asTarget = static_cast<unsigned>(-1);
  bool operator==(const NodePair&) const = default;
};
struct NodePairHash {
  std::size_t operator()(const NodePair& pair) const;
};

// What the comparison of a pair recorded in its scope, once it is done. While it runs, its
// place in the stack of comparisons in progress.
struct PairResult {
  static constexpr std::size_t complete = static_cast<std::size_t>(-1);

  bool done = false;
  // The changes recorded: an index in the context's kept runs.
  std::size_t run = 0;
  std::size_t depth = 0;
  // A comparison that met a pair in progress further up (a cycle) recorded what holds while
  // that pair is in progress: the depth of that pair, whose end drops this result.
  std::size_t dependsOn = complete;
};

// A comparison in progress: the lowest depth of a pair in progress it met or depends on,
// and the results kept meanwhile that depend on it: all of them are dropped from the memo
// when it ends. Their runs stay, since the changes given meanwhile still stand for them.
struct PairInProgress {
  NodePair pair;
  std::size_t lowestCut = PairResult::complete;
  std::vector<NodePair> dependents;
};

// One level of the walk: a child node, a map entry (key) or a list entry (index).
struct Scope {
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey)
      : configKey(configKey), source(source), destination(destination) {}
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey, std::string key)
      : configKey(configKey), keyed(true), key(std::move(key)), source(source), destination(destination) {}
  Scope(const openapi::Node* source, const openapi::Node* destination, ConfigKey configKey, std::size_t index)
      : configKey(configKey), index(index), source(source), destination(destination) {}

  bool isEntry() const { return keyed || index != noIndex; }

  ConfigKey configKey;
  // The side of the exchange the scope's nodes belong to, and whether the walk is in a
  // callback or webhook, where the API sends the requests and the client answers.
  Side side = Side::Any;
  // The side the scope's own entry (its coming, going or change as a whole) is judged on:
  // that of the scope holding it, which differs from side under a "not", where what the
  // subschema accepts the schema rejects.
  Side entrySide = Side::Any;
  bool reversed = false;
  // Whether the walk is in the components, where a component is judged on its own: the
  // operations that use it compare it again on their side of the exchange.
  bool inComponents = false;
  // Whether the scope is a map entry's, named by key: any text, the empty one included.
  bool keyed = false;
  std::string key;
  std::size_t index = noIndex;
  const openapi::Node* source;
  const openapi::Node* destination;
  // The nodes whose own change the scope holds, once recorded: a removed property of the
  // node is found in its source version.
  const openapi::Node* comparedSource = nullptr;
  const openapi::Node* comparedDestination = nullptr;
  // Where the scope's changes begin in the context's pending changes; they run to the end.
  std::size_t start = 0;
};

// Texts looked up by view, so that a name is stored once however often it is met.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The state of one walk: the scope stack, and where finished changes go.
struct ContextImpl {
  // The walk recurses once per scope: past this depth it stops with an error rather than
  // run out of stack on a chain of references that long. It leaves room for the deepest
  // frames (a chain of schemas) in a sanitizer build's 8 MB stack, which runs out near 3000.
  static constexpr std::size_t maxScopeDepth = 1500;

  ContextImpl(Configuration& configuration, Report* report);

  // The own change of the pair, recorded on the destination node, or on the source node for a
  // removed one.
  void selfChange(const openapi::Node* source, const openapi::Node* destination);
  // judgedAs, when given, is the change type whose rule classifies the change, and judgedBy
  // the key whose rule does.
  void propertyChange(const openapi::Node* node, ChangeType type, ConfigKey configKey,
                      std::optional<bool> value = std::nullopt, Direction direction = Direction::Unknown,
                      std::optional<ChangeType> judgedAs = std::nullopt,
                      std::optional<ConfigKey> judgedBy = std::nullopt);
  Side side() const { return scopes.empty() ? Side::Any : scopes.back().side; }
  void extensionChange(ChangeType type, const openapi::Node* node, const std::string& name);
  void raiseAddedSelf(ConfigKey configKey, bool value);
  void weighAsHarmless();
  void pushScope(Scope scope);
  // Folds the top scope into its parent (or the report) and removes it.
  void popScope();
  // Closes the top scope for a guard; a failure is kept for raiseFailure, because a
  // destructor must not throw and the failure must not be lost.
  void closeScope() noexcept;
  void raiseFailure();

  // Starts the memo's entry of a pair; true when the pair is settled (see
  // Context::comparePairOnce), its changes given again into the top scope.
  bool settlePair(const NodePair& pair);
  // Keeps what the top scope received from its firstChange-th change on as the pair's result.
  void keepPairResult(const NodePair& pair, std::size_t firstChange);
  void forgetPair(const NodePair& pair);
  // Whether the memo holds the finished comparison of the pair.
  bool hasResult(const NodePair& pair) const;
  // Ends the comparison of a pair the memo keeps: keeps its result, or, for one cut short,
  // forgets it. With the nodes that the pair is compared for (a merge's composing schemas),
  // a result that placed a change in their text is theirs and is forgotten too. A failure
  // to keep it is kept for raiseFailure.
  void endPairMemo(const NodePair& pair, std::size_t firstChange, bool cutShort,
                   const openapi::Node* sourceOwner = nullptr, const openapi::Node* destinationOwner = nullptr) noexcept;
  // Whether a change recorded from firstChange on, and not given from a kept run, is placed
  // in the written text of the node (of the source node for a change placed in the source),
  // or on the node itself where it is placed nowhere.
  bool placedIn(std::size_t firstChange, const openapi::Node* sourceNode, const openapi::Node* destinationNode) const;
  // For the merge of a single member pair beside notes (see Context::compareMembersOnce):
  // none when the member pair is being compared already; true when the merge is settled, its
  // changes given again; false when its comparison starts, the member pair marked.
  std::optional<bool> markKeptMerge(const NodePair& member, const NodePair& merge);
  // See Context::compareMembersOnce: marks the pairs that are not being compared already,
  // adds the places of those that are to inProgress, and gives the number marked.
  std::size_t markMembers(std::span<const NodePair> members, std::vector<std::size_t>& inProgress);
  // Ends the marks of the last marked pairs, which are the innermost comparisons in progress.
  void unmarkMembers(std::size_t marked);
  // Where the pair is in the stack of comparisons in progress, compared for itself or as
  // members of a merge; none when it is not in progress.
  std::optional<std::size_t> depthInProgress(const NodePair& pair) const;
  // Whether the pair is one component, stored under the same name in both documents.
  bool isComponentPair(const openapi::Node* sourceNode, const openapi::Node* destinationNode) const;
  // See Context::stopAt.
  [[noreturn]] void stopAt(const openapi::Node* node, bool inDestination, std::string_view reason) const;

  Configuration& configuration;
  const openapi::OpenAPIReadResult* source = nullptr;
  const openapi::OpenAPIReadResult* destination = nullptr;
  Report* report;
  // Whether the report is handed the changes it lists, or only counts them.
  const bool reportKeepsChanges;
  std::vector<Scope> scopes;
  // The changes of the open scopes, each scope's after its parent's: a scope that passes its
  // changes on leaves them in place, so a change is not copied at every level it rises.
  std::vector<ScopeChange> pending;
  std::exception_ptr failure;
  boost::unordered_flat_map<NodePair, PairResult, NodePairHash> pairResults;
  std::vector<PairInProgress> pairsInProgress;
  // The pairs of allOf members marked as being compared in a merge holding them, with their
  // place in pairsInProgress; see Context::compareMembersOnce.
  boost::unordered_flat_map<NodePair, std::size_t, NodePairHash> markedMembers;
  // The changes of the kept runs, each run's in one stretch; they hold to the end of the walk.
  std::vector<ScopeChange> keptChanges;
  std::vector<KeptRun> keptRuns;
  // The runs and the changes listed in the current listing group.
  boost::unordered_flat_set<ListedRun, ListedRunHash> listedRuns;
  boost::unordered_flat_set<ListedChange, ListedChangeHash> listedChanges;
  // The keys of the changes.
  std::unordered_set<std::string, NameHash, std::equal_to<>> names;
  SchemaMerges schemaMerges;
  ComponentUses componentUses;
  // Of the schemas compared as merges in the scope at that depth: the source version, which
  // tells the allOf member each keyword is read from; see Context::readSourceKeywordsFrom.
  const SchemaVersion* mergedSource = nullptr;
  std::size_t mergedSourceDepth = 0;

 private:
  std::string_view intern(std::string_view name);
  // The error for a scope that would pass maxScopeDepth, naming where it is.
  [[noreturn]] void failTooDeep(const Scope& scope) const;
  Pos positionIn(const openapi::OpenAPIReadResult* document, const openapi::Node* node) const;
  // Where the member of the node's text that the key names stands (with the scope of one of
  // its entries, that entry); none when the text holds no such member.
  Pos keywordPosition(const openapi::OpenAPIReadResult* document, const openapi::Node* node, ConfigKey key,
                      const Scope* entry) const;
  // Of a change placed in one version (inSource: OLD) in the top scope: the node of the other
  // version compared there, the scope's owner where it compares none itself.
  const openapi::Node* counterpartIn(bool inSource) const;
  // Hands one change to the report, noting it for the verdict; a change the report was
  // given already in the current listing group, or one listed in none, is only noted.
  void handOver(const ScopeChange& change);
  // Hands a change that reaches the document level to the report, a shared run with the
  // changes it stands for: each run once in a listing group (an operation, a component,
  // another entry of the document, and within a shared path item or callback each of its
  // operations), however many paths of references reach it there, so that a report grows
  // with the changes rather than with the paths. Among the components a run of another
  // component is left to that component's own entry.
  void deliver(const ScopeChange& change, bool inComponents);
  // Gives the kept run again into the top scope.
  void giveRun(std::size_t run);
  // What a run of changes, shared ones counted with what they stand for, holds.
  KeptRun summarize(std::span<const ScopeChange> changes) const;
  // The comparison in progress depends on the pair in progress at that depth.
  void noteCut(std::size_t depth);
  // Ends the innermost comparison in progress, dropping the results that depended on it.
  PairInProgress endPairInProgress();
  void dropPendingFrom(std::size_t start);
  // Whether the scope is the entry of a component that both documents hold and neither uses
  // in an operation. One that comes or goes is judged by its rules: other documents may
  // refer to it.
  bool isUnusedComponent(const Scope& scope);
  // Folds the changes of a closed scope, the tail of the pending ones, for its parent.
  void foldScope(const Scope& closed, std::span<ScopeChange> changes);
};

}  // namespace zarvane::openapi_diff
