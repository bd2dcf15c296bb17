#include "openapi_diff/src/context_impl.h"

#include <algorithm>
#include <utility>

#include "foundation/src/assertions.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

using Field = NodeDiffConfig::Field;

DiffOption highestOption(const std::vector<ScopeChange>& changes, std::size_t first) {
  DiffOption highest = DiffOption::None;
  for (std::size_t i = first; i < changes.size(); ++i) highest = std::max(highest, changes[i].option);
  return highest;
}

// Added when every change is an addition, removed when every one is a removal, else modified.
ChangeType guessChangeType(const std::vector<ScopeChange>& changes) {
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
  if (!key.empty()) return Change(type, severity, configKey, position, node, key);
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
  const Pos position = positionIn(type == ChangeType::Removed ? source : destination, node);
  top.changes.emplace_back(type, rule.get(field), top.configKey, position, node);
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
  const ChangeType ruleType = top.changes.empty() ? toKeyTypeClass(type) : type;
  top.changes.emplace_back(type, rule.forType(ruleType, value), configKey, position, node);
  top.changes.back().placedAtOwner = true;
}

void ContextImpl::extensionChange(ChangeType type, const openapi::Node* node, const std::string& name) {
  const DiffOption option = configuration.forNodeExtension(node->nodeType(), name).forType(type);
  const Pos position = positionIn(destination != nullptr ? destination : source, node);
  ScopeChange change(type, option, ConfigKey(0), position, node, name);
  if (scopes.empty()) return report->add(change.toChange());
  scopes.back().changes.push_back(std::move(change));
}

void ContextImpl::appendToParent(ScopeChange change) {
  // Placed at the owner of the scope it was recorded in, which goes with it.
  change.placedAtOwner = false;
  if (scopes.empty()) return report->add(change.toChange());
  scopes.back().changes.push_back(std::move(change));
}

void ContextImpl::popScope() {
  ZARVANE_PRECONDITION(!scopes.empty());
  // The scope leaves the stack first, so that the stack stays sound should delivery fail.
  Scope closed = std::move(scopes.back());
  scopes.pop_back();
  std::vector<ScopeChange>& changes = closed.changes;
  if (changes.empty()) return;
  const openapi::Node* scopeNode = closed.destination != nullptr ? closed.destination : closed.source;
  ScopeChange& first = changes.front();
  const bool ownChange = first.type == ChangeType::Added || first.type == ChangeType::Removed ||
                         first.type == ChangeType::Modified;
  if (ownChange) {
    // A node in both documents without any recorded difference leaves no trace; an added or
    // removed one is a change however little it holds.
    if (changes.size() == 1 && first.type == ChangeType::Modified) return;
    if (first.option == DiffOption::Nested) first.option = highestOption(changes, 1);
    // A node that comes or goes as a whole brings its contents along: they are told with it
    // but weigh no more than it does, so that a new property's type is no widened type and
    // an added operation is not breaking for its operationId.
    if (first.type != ChangeType::Modified) {
      for (std::size_t i = 1; i < changes.size(); ++i) changes[i].option = std::min(changes[i].option, first.option);
    }
    if (!closed.key.empty()) {
      first.type = toKeyType(first.type);
      first.key = closed.key;
    } else if (closed.index != noIndex) {
      first.type = toElementType(first.type);
      first.index = closed.index;
    } else {
      first.type = toPropertyType(first.type);
    }
    if (first.option == DiffOption::None) return;
    first.node = scopeNode;
    for (ScopeChange& change : changes) appendToParent(std::move(change));
    return;
  }
  if (!closed.isEntry()) {
    for (ScopeChange& change : changes) appendToParent(std::move(change));
    return;
  }
  const ChangeType guessed = guessChangeType(changes);
  const Pos position = closed.destination != nullptr ? positionIn(destination, closed.destination)
                                                     : positionIn(source, closed.source);
  const DiffOption option = highestOption(changes, 0);
  if (!closed.key.empty()) {
    appendToParent(ScopeChange(toKeyType(guessed), option, closed.configKey, position, scopeNode, closed.key));
  } else {
    appendToParent(ScopeChange(toElementType(guessed), option, closed.configKey, position, scopeNode, {}, closed.index));
  }
}

void ContextImpl::raiseAddedSelf(ConfigKey configKey, bool value) {
  ZARVANE_PRECONDITION(!scopes.empty() && !scopes.back().changes.empty());
  ScopeChange& own = scopes.back().changes.front();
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
  if (entry->second.dependsOn != PairResult::complete) noteCut(entry->second.dependsOn);
  Scope& top = scopes.back();
  for (const ScopeChange& change : entry->second.changes) {
    top.changes.push_back(change);
    if (change.placedAtOwner) {
      const bool removed = change.type == ChangeType::PropertyRemoved;
      top.changes.back().position = removed ? positionIn(source, top.source) : positionIn(destination, top.destination);
    }
  }
  return true;
}

void ContextImpl::keepPairResult(const NodePair& pair, std::size_t firstChange) {
  const PairInProgress ended = endPairInProgress();
  PairResult& result = pairResults[pair];
  const std::vector<ScopeChange>& changes = scopes.back().changes;
  result.changes.assign(changes.begin() + static_cast<std::ptrdiff_t>(firstChange), changes.end());
  result.done = true;
  // Cut at a pair further up: the result holds only while that pair is in progress.
  if (ended.lowestCut < pairsInProgress.size()) {
    result.dependsOn = ended.lowestCut;
    pairsInProgress[ended.lowestCut].dependents.push_back(pair);
    noteCut(ended.lowestCut);
  }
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
