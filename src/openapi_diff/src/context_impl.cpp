#include "openapi_diff/src/context_impl.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "jv/src/placed_message.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

// A document as deeply nested as the readers take needs about a scope a level: it is compared
// whole, and only chains of references go past the bound.
static_assert(ContextImpl::maxScopeDepth > jv::maxNestingDepth + jv::maxNestingDepth / 10);

namespace {

using Field = NodeDiffConfig::Field;

using Changes = std::span<ScopeChange>;

DiffOption highestOption(Changes changes) {
  DiffOption highest = DiffOption::None;
  for (const ScopeChange& change : changes) highest = std::max(highest, change.option);
  return highest;
}

// Added when every change is an addition, removed when every one is a removal, else modified.
ChangeType guessChangeType(Changes changes) {
  const auto all = [&](bool (*test)(ChangeType)) {
    return std::all_of(changes.begin(), changes.end(), [&](const ScopeChange& c) { return test(c.type); });
  };
  if (all(isAddType)) return ChangeType::Added;
  if (all(isRemoveType)) return ChangeType::Removed;
  return ChangeType::Modified;
}

}  // namespace

Change ScopeChange::toChange() const {
  const ChangeSeverity severity = nodeDiffConfigOptionToSeverity(option);
  if (!key.empty()) return Change(type, severity, configKey, position, node, std::string(key));
  return Change(type, severity, configKey, position, node, index);
}

ContextImpl::ContextImpl(Configuration& configuration, Report* report)
    : configuration(configuration), report(report) {
  scopes.reserve(16);
}

Pos ContextImpl::positionIn(const openapi::OpenAPIReadResult* document, const openapi::Node* node) const {
  if (document == nullptr || node == nullptr) return Pos::invalid();
  return document->nodePos(node);
}

void ContextImpl::selfChange(ChangeType type, const openapi::Node* node) {
  ZARVANE_PRECONDITION(!scopes.empty());
  Scope& top = scopes.back();
  const NodeDiffConfig rule = configuration.forNodeProperty(top.configKey);
  const bool entry = top.isEntry();
  Field field = entry ? Field::ModifiedItem : Field::Modified;
  if (type == ChangeType::Added) field = entry ? Field::AddedItem : Field::Added;
  if (type == ChangeType::Removed) field = entry ? Field::RemovedItem : Field::Removed;
  // Placed when its scope closes, since most nodes turn out to be unchanged and leave no trace.
  pending.emplace_back(type, rule.get(field), top.configKey, Pos::invalid(), node);
}

void ContextImpl::propertyChange(const openapi::Node* node, ChangeType type, ConfigKey configKey,
                                 std::optional<bool> value) {
  const bool removed = type == ChangeType::PropertyRemoved;
  const NodeDiffConfig rule = configuration.forNodeProperty(configKey);
  if (scopes.empty()) {
    const DiffOption option = rule.forType(type);
    if (option == DiffOption::None) return;
    report->add(Change(type, nodeDiffConfigOptionToSeverity(option), configKey,
                       positionIn(removed ? source : destination, node), node));
    return;
  }
  Scope& top = scopes.back();
  const Pos position = removed ? positionIn(source, top.source) : positionIn(destination, top.destination);
  // The first observation in an entry's scope stands for the entry itself.
  const ChangeType ruleType = pending.size() == top.start ? toKeyTypeClass(type) : type;
  pending.emplace_back(type, rule.forType(ruleType, value), configKey, position, node);
  pending.back().placedAtDepth = scopes.size();
}

void ContextImpl::extensionChange(ChangeType type, const openapi::Node* node, const std::string& name) {
  const DiffOption option = configuration.forNodeExtension(node->nodeType(), name).forType(type);
  const Pos position = positionIn(destination != nullptr ? destination : source, node);
  const ScopeChange change(type, option, ConfigKey(0), position, node, intern(name));
  if (scopes.empty()) return report->add(change.toChange());
  pending.push_back(change);
}

void ContextImpl::dropPendingFrom(std::size_t start) {
  pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(start), pending.end());
}

std::string_view ContextImpl::intern(std::string_view name) {
  auto found = names.find(name);
  if (found == names.end()) found = names.emplace(name).first;
  return *found;
}

void ContextImpl::failTooDeep(const Scope& scope) const {
  const bool inDestination = scope.destination != nullptr;
  const openapi::OpenAPIReadResult* document = inDestination ? destination : source;
  const openapi::Node* node = inDestination ? scope.destination : scope.source;
  const Pos position = positionIn(document, node);
  const auto pointer = document != nullptr && node != nullptr ? document->jsonPointer(node) : std::nullopt;
  const std::string file = document != nullptr && document->path ? document->path->string()
                           : inDestination                       ? "destination"
                                                                 : "source";
  throw std::runtime_error(placedMessage(
      "Diff stopped", file, position,
      fmt::format("nested too deeply to compare (over {} levels) at #{}", maxScopeDepth, pointer.value_or(""))));
}

void ContextImpl::pushScope(Scope scope) {
  if (scopes.size() >= maxScopeDepth) failTooDeep(scope);
  scope.start = pending.size();
  scopes.push_back(std::move(scope));
}

void ContextImpl::popScope() {
  ZARVANE_PRECONDITION(!scopes.empty());
  // The scope leaves the stack first, so that the stack stays sound should delivery fail.
  Scope closed = std::move(scopes.back());
  scopes.pop_back();
  const Changes changes(pending.data() + closed.start, pending.size() - closed.start);
  foldScope(closed, changes);
  if (!scopes.empty()) return;
  // Directly under the document root: what is left reaches the report, and leaves the
  // pending changes first, so that a failing report leaves no stale change behind.
  std::vector<ScopeChange> delivered;
  delivered.swap(pending);
  for (const ScopeChange& change : delivered) report->add(change.toChange());
  // The room is kept for the next scope under the root.
  delivered.clear();
  pending.swap(delivered);
}

void ContextImpl::foldScope(const Scope& closed, Changes changes) {
  if (changes.empty()) return;
  const openapi::Node* scopeNode = closed.destination != nullptr ? closed.destination : closed.source;
  ScopeChange& first = changes.front();
  const bool ownChange = first.type == ChangeType::Added || first.type == ChangeType::Removed ||
                         first.type == ChangeType::Modified;
  if (ownChange) {
    // A node in both documents without any recorded difference leaves no trace; an added or
    // removed one is a change however little it holds.
    if (changes.size() == 1 && first.type == ChangeType::Modified) return dropPendingFrom(closed.start);
    if (first.option == DiffOption::Nested) first.option = highestOption(changes.subspan(1));
    // A node that comes or goes as a whole brings its contents along: they are told with it
    // but weigh no more than it does, so that a new property's type is no widened type and
    // an added operation is not breaking for its operationId.
    if (first.type != ChangeType::Modified) {
      for (ScopeChange& change : changes.subspan(1)) change.option = std::min(change.option, first.option);
    }
    if (!closed.key.empty()) {
      first.type = toKeyType(first.type);
      first.key = intern(closed.key);
    } else if (closed.index != noIndex) {
      first.type = toElementType(first.type);
      first.index = closed.index;
    } else {
      first.type = toPropertyType(first.type);
    }
    if (first.option == DiffOption::None) return dropPendingFrom(closed.start);
    first.position = positionIn(isRemoveType(first.type) ? source : destination, first.node);
    first.node = scopeNode;
    // The changes stay where they are, now the parent's.
    return;
  }
  if (!closed.isEntry()) return;
  const ChangeType guessed = guessChangeType(changes);
  const Pos position = closed.destination != nullptr ? positionIn(destination, closed.destination)
                                                     : positionIn(source, closed.source);
  const DiffOption option = highestOption(changes);
  dropPendingFrom(closed.start);
  if (!closed.key.empty()) {
    pending.emplace_back(toKeyType(guessed), option, closed.configKey, position, scopeNode, intern(closed.key));
  } else {
    pending.emplace_back(toElementType(guessed), option, closed.configKey, position, scopeNode, std::string_view(),
                         closed.index);
  }
}

void ContextImpl::raiseAddedSelf(ConfigKey configKey, bool value) {
  ZARVANE_PRECONDITION(!scopes.empty() && pending.size() > scopes.back().start);
  ScopeChange& own = pending[scopes.back().start];
  if (own.type != ChangeType::Added || own.option == DiffOption::Nested) return;
  own.option = std::max(own.option, configuration.forNodeProperty(configKey).forType(ChangeType::PropertyAdded, value));
}

std::size_t NodePairHash::operator()(const NodePair& pair) const {
  const auto hashOf = [](const openapi::Node* node) { return node ? openapi::NodeCreationHash{}(node) : 0; };
  return hashOf(pair.first) * 31 + hashOf(pair.second);
}

bool ContextImpl::settlePair(const NodePair& pair) {
  ZARVANE_PRECONDITION(!scopes.empty());
  auto [entry, added] = pairResults.try_emplace(pair);
  if (added) {
    entry->second.depth = pairsInProgress.size();
    pairsInProgress.push_back({pair});
    return false;
  }
  if (!entry->second.done) {
    noteCut(entry->second.depth);
    return true;
  }
  const PairResult& result = entry->second;
  if (result.dependsOn != PairResult::complete) noteCut(result.dependsOn);
  if (result.keptCount == 0) return true;
  const auto kept = changesOf(result).begin() + static_cast<std::ptrdiff_t>(result.firstKept);
  const std::size_t firstGiven = pending.size();
  pending.insert(pending.end(), kept, kept + static_cast<std::ptrdiff_t>(result.keptCount));
  // A change placed at the owner of the pair's scope takes the place of the owner here.
  const Scope& top = scopes.back();
  const Pos destinationPosition = positionIn(destination, top.destination);
  const Pos sourcePosition = positionIn(source, top.source);
  for (ScopeChange& given : std::span(pending).subspan(firstGiven)) {
    if (given.placedAtDepth == result.scopeDepth) {
      given.position = given.type == ChangeType::PropertyRemoved ? sourcePosition : destinationPosition;
      given.placedAtDepth = scopes.size();
    } else {
      // Placed below the scope it was recorded in: its place is final, and its old depth
      // must not be taken for one of the scopes around it here.
      given.placedAtDepth = 0;
    }
  }
  return true;
}

std::vector<ScopeChange>& ContextImpl::changesOf(const PairResult& result) {
  return result.dependsOn == PairResult::complete ? keptChanges : pairsInProgress[result.dependsOn].dependentChanges;
}

void ContextImpl::keepPairResult(const NodePair& pair, std::size_t firstChange) {
  const PairInProgress ended = endPairInProgress();
  PairResult& result = pairResults[pair];
  // Cut at a pair further up: the result holds only while that pair is in progress.
  if (ended.lowestCut < pairsInProgress.size()) {
    result.dependsOn = ended.lowestCut;
    pairsInProgress[ended.lowestCut].dependents.push_back(pair);
    noteCut(ended.lowestCut);
  }
  std::vector<ScopeChange>& changes = changesOf(result);
  result.firstKept = changes.size();
  result.keptCount = pending.size() - firstChange;
  changes.insert(changes.end(), pending.begin() + static_cast<std::ptrdiff_t>(firstChange), pending.end());
  result.scopeDepth = scopes.size();
  result.done = true;
}

void ContextImpl::forgetPair(const NodePair& pair) {
  if (!pairsInProgress.empty() && pairsInProgress.back().pair == pair) endPairInProgress();
  pairResults.erase(pair);
}

void ContextImpl::noteCut(std::size_t depth) {
  if (!pairsInProgress.empty()) pairsInProgress.back().lowestCut = std::min(pairsInProgress.back().lowestCut, depth);
}

PairInProgress ContextImpl::endPairInProgress() {
  PairInProgress ended = std::move(pairsInProgress.back());
  pairsInProgress.pop_back();
  for (const NodePair& dependent : ended.dependents) pairResults.erase(dependent);
  return ended;
}

void ContextImpl::closeScope() noexcept {
  try {
    popScope();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

void ContextImpl::raiseFailure() {
  if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

}  // namespace zarvane::openapi_diff
