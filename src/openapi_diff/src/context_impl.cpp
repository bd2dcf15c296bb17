#include "openapi_diff/src/context_impl.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include <boost/container_hash/hash.hpp>
#include <fmt/format.h>

#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "jv/src/placed_message.h"
#include "openapi/src/components.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/diffs/schema_notes.h"
#include "openapi_diff/src/diffs/schema_version.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

// A document as deeply nested as the readers take needs about a scope a level: it is compared
// whole, and only chains of references go past the bound.
static_assert(ContextImpl::maxScopeDepth > jv::maxNestingDepth + jv::maxNestingDepth / 10);

namespace {

using Field = NodeDiffConfig::Field;

using Changes = std::span<ScopeChange>;

}  // namespace

Change ScopeChange::toChange() const {
  const ChangeSeverity severity = nodeDiffConfigOptionToSeverity(option);
  Change change = namesKey(type) ? Change(type, severity, configKey, position, node, std::string(key))
                                 : Change(type, severity, configKey, position, node, index);
  change.inSource = inSource;
  change.subject = subject;
  change.side = side;
  return change;
}

ContextImpl::ContextImpl(Configuration& configuration, Report* report)
    : configuration(configuration), report(report), reportKeepsChanges(report->keepsChanges()) {
  scopes.reserve(16);
}

Pos ContextImpl::positionIn(const openapi::OpenAPIReadResult* document, const openapi::Node* node) const {
  if (document == nullptr) return Pos::invalid();
  // A node the reader made without a text of its own (the "not" of a false schema) is placed
  // at the nearest node holding it that has one.
  for (; node != nullptr; node = node->parent()) {
    if (const Pos& position = document->nodePos(node); position.isValid()) return position;
  }
  return Pos::invalid();
}

namespace {

// The keys whose entries are members of the node's own object (a path item's operations).
// A security requirement is one too, and an entry of its owner's "security" list.
bool namesOwnMembers(ConfigKey key) {
  switch (key) {
    case ConfigKey::Paths:
    case ConfigKey::PathItemOperations:
    case ConfigKey::Responses:
    case ConfigKey::Callback:
    case ConfigKey::SecurityRequirement: return true;
    default: return false;
  }
}

// The members a key's value may be written under.
std::array<std::string_view, 2> writtenMembers(ConfigKey key) {
  switch (key) {
    case ConfigKey::Paths:
    case ConfigKey::PathItemOperations:
    case ConfigKey::Responses:
    case ConfigKey::Callback: return {};
    case ConfigKey::SecurityRequirement: return {"security"};
    case ConfigKey::OpenapiSpecVersion: return {"openapi"};
    case ConfigKey::ParameterLocation:
    case ConfigKey::SecuritySchemeLocation: return {"in"};
    case ConfigKey::Referenceref: return {"$ref"};
    case ConfigKey::SchemaId: return {"$id"};
    case ConfigKey::SchemaDialect: return {"$schema"};
    case ConfigKey::SchemaAnchor: return {"$anchor"};
    case ConfigKey::SchemaDynamicAnchor: return {"$dynamicAnchor"};
    case ConfigKey::SchemaDynamicRef: return {"$dynamicRef"};
    case ConfigKey::SchemaVocabulary: return {"$vocabulary"};
    // A bound in force is written as the limit, or as the exclusive limit alone.
    case ConfigKey::SchemaMinimum: return {"minimum", "exclusiveMinimum"};
    case ConfigKey::SchemaMaximum: return {"maximum", "exclusiveMaximum"};
    default: return {configKeyInfo(key).propertyName};
  }
}

// The value written under the key in an object, or null.
const jv::JV* writtenMember(const jv::JV& object, ConfigKey key) {
  for (std::string_view name : writtenMembers(key)) {
    if (const jv::JV* member = name.empty() ? nullptr : object.property(name)) return member;
  }
  return namesOwnMembers(key) ? &object : nullptr;
}

// The entry of a written list or map that the scope of one of its entries stands for, or null.
const jv::JV* writtenEntry(const jv::JV& member, const Scope& scope) {
  if (scope.keyed) return member.type() == jv::JV::Type::Object ? member.property(scope.key) : nullptr;
  if (member.type() != jv::JV::Type::Array || scope.index >= member.array().size()) return nullptr;
  return member.at(scope.index);
}

// A change that opens a new group of the listing: an operation, a path, a component, a
// member of the document. An extension belongs to the group it is found in.
bool startsListingGroup(const ScopeChange& change) {
  if (isExtensionType(change.type)) return false;
  return endsOperationDetails(change.configKey) || (isComponentMapKey(change.configKey) && isKeyType(change.type));
}

// Whether the node is the "not" the reader gives a false schema, which the document never wrote.
bool madeByReader(const openapi::OpenAPIReadResult* document, const openapi::Node* node) {
  if (document == nullptr || node == nullptr || node->parent() == nullptr || document->valueOf(node) != nullptr) {
    return false;
  }
  const jv::JV* owner = document->valueOf(node->parent());
  return owner != nullptr && owner->type() == jv::JV::Type::Boolean;
}

}  // namespace

Pos ContextImpl::keywordPosition(const openapi::OpenAPIReadResult* document, const openapi::Node* node, ConfigKey key,
                                 const Scope* entry) const {
  const jv::JV* value = document != nullptr && node != nullptr ? document->valueOf(node) : nullptr;
  const jv::JV* member = value != nullptr && value->type() == jv::JV::Type::Object ? writtenMember(*value, key) : nullptr;
  if (member == nullptr) return Pos::invalid();
  if (entry == nullptr || !entry->isEntry()) return member->pos;
  if (const jv::JV* written = writtenEntry(*member, *entry)) return written->pos;
  // A type past those the keyword writes is the null type "nullable" adds.
  const std::size_t typesWritten = member->type() == jv::JV::Type::Array ? member->array().size() : 1;
  if (key == ConfigKey::SchemaType && entry->index >= typesWritten && entry->index != noIndex) {
    if (const jv::JV* nullable = value->property("nullable")) return nullable->pos;
  }
  // Any other entry the text does not list (a type given as one word) is placed at the keyword.
  return member->pos;
}

void ContextImpl::selfChange(const openapi::Node* sourceNode, const openapi::Node* destinationNode) {
  ZARVANE_PRECONDITION(!scopes.empty());
  const ChangeType type = sourceNode == nullptr        ? ChangeType::Added
                          : destinationNode == nullptr ? ChangeType::Removed
                                                       : ChangeType::Modified;
  const openapi::Node* node = destinationNode != nullptr ? destinationNode : sourceNode;
  Scope& top = scopes.back();
  top.comparedSource = sourceNode;
  top.comparedDestination = destinationNode;
  const NodeDiffConfig rule = configuration.forNodeProperty(top.configKey, top.entrySide);
  const bool entry = top.isEntry();
  Field field = entry ? Field::ModifiedItem : Field::Modified;
  if (type == ChangeType::Added) field = entry ? Field::AddedItem : Field::Added;
  if (type == ChangeType::Removed) field = entry ? Field::RemovedItem : Field::Removed;
  // Placed when its scope closes, since most nodes turn out to be unchanged and leave no trace.
  pending.emplace_back(type, rule.get(field), top.configKey, Pos::invalid(), node);
  pending.back().side = top.entrySide;
}

const openapi::Node* ContextImpl::counterpartIn(bool inSource) const {
  if (scopes.empty()) return nullptr;
  const Scope& top = scopes.back();
  const openapi::Node* compared = inSource ? top.comparedDestination : top.comparedSource;
  if (compared != nullptr) return compared;
  return inSource ? top.destination : top.source;
}

void ContextImpl::propertyChange(const openapi::Node* node, ChangeType type, ConfigKey configKey,
                                 std::optional<bool> value, Direction direction, std::optional<ChangeType> judgedAs,
                                 std::optional<ConfigKey> judgedBy) {
  const bool removed = type == ChangeType::PropertyRemoved;
  const NodeDiffConfig rule = configuration.forNodeProperty(judgedBy.value_or(configKey), side());
  // A property removed from a node both versions hold is recorded on the new one and placed
  // where the old one writes it; one that an allOf member of the old one gives, on that member.
  const bool ofNewVersion = removed && !scopes.empty() && scopes.back().comparedDestination == node &&
                            scopes.back().comparedSource != nullptr;
  const openapi::Node* writtenIn = nullptr;
  if (mergedSource != nullptr && mergedSourceDepth == scopes.size() && !scopes.empty()) {
    const openapi::Node* holder = mergedSource->holderOf(configKey);
    if (holder != scopes.back().comparedSource) writtenIn = holder;
  }
  if (ofNewVersion && writtenIn != nullptr) node = writtenIn;
  const openapi::Node* placed = ofNewVersion && writtenIn == nullptr ? scopes.back().comparedSource : node;
  const openapi::OpenAPIReadResult* document = removed ? source : destination;
  // Inside the scope of one of the keyword's entries (a value of a list or map), at that entry.
  const Scope* entry = !scopes.empty() && scopes.back().configKey == configKey ? &scopes.back() : nullptr;
  Pos position = keywordPosition(document, placed, configKey, entry);
  bool inSource = removed;
  // A value modified by leaving it out (a flag back to its default) is placed where the old
  // version wrote it.
  if (!position.isValid() && type == ChangeType::PropertyModified && !scopes.empty() &&
      scopes.back().comparedDestination == node) {
    position = keywordPosition(source, writtenIn != nullptr ? writtenIn : scopes.back().comparedSource, configKey,
                               entry);
    inSource = position.isValid();
  }
  if (!position.isValid()) position = positionIn(document, placed);
  ScopeChange change(type, DiffOption::None, configKey, position, node);
  change.inSource = inSource;
  if (type == ChangeType::PropertyModified) change.counterpart = counterpartIn(inSource);
  change.side = side();
  if (scopes.empty()) {
    change.option = rule.forType(judgedAs.value_or(type), std::nullopt, direction);
    if (change.option != DiffOption::None) handOver(change);
    return;
  }
  // The first observation in an entry's scope stands for the entry itself.
  const ChangeType ruleType = judgedAs ? *judgedAs : pending.size() == scopes.back().start ? toKeyTypeClass(type) : type;
  change.option = rule.forType(ruleType, value, direction);
  pending.push_back(change);
}

void ContextImpl::extensionChange(ChangeType type, const openapi::Node* node, const std::string& name) {
  const DiffOption option = configuration.forNodeExtension(node->nodeType(), name).forType(type);
  // The node is in the destination, or in the source for a removed extension.
  const bool inSource = !positionIn(destination, node).isValid() && positionIn(source, node).isValid();
  const openapi::OpenAPIReadResult* document = inSource ? source : destination;
  Pos position = positionIn(document, node);
  const jv::JV* value = document != nullptr ? document->valueOf(node) : nullptr;
  if (const jv::JV* member = value != nullptr && value->type() == jv::JV::Type::Object ? value->property(name) : nullptr) {
    position = member->pos;
  }
  ScopeChange change(type, option, ConfigKey(0), position, node, intern(name));
  change.inSource = inSource;
  if (type == ChangeType::ExtensionModified) change.counterpart = counterpartIn(inSource);
  // Extension rules are the same on either side; the change is told on the side it was met.
  change.side = side();
  if (scopes.empty()) return handOver(change);
  pending.push_back(change);
}

void ContextImpl::handOver(const ScopeChange& change) {
  report->noteFound(nodeDiffConfigOptionToSeverity(change.option));
  if (change.unlisted) return;
  // Within an operation of a shared path item a change is listed again under each operation.
  if (startsListingGroup(change)) listedChanges.clear();
  const ListedChange listed{change.type,
                            change.option,
                            change.configKey,
                            change.inSource,
                            change.side,
                            targetOf(change.node),
                            change.position.isValid() ? nullptr : change.node,
                            change.counterpart,
                            change.key.data(),
                            change.index,
                            change.position};
  if (!listedChanges.insert(listed).second) return;
  if (reportKeepsChanges) {
    Change kept = change.toChange();
    if (change.counterpart != nullptr) {
      kept.otherPosition = positionIn(change.inSource ? destination : source, change.counterpart);
    }
    return report->add(kept);
  }
  report->updateStats(nodeDiffConfigOptionToSeverity(change.option));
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
  stopAt(inDestination ? scope.destination : scope.source, inDestination,
         fmt::format("nested too deeply to compare (over {} levels)", maxScopeDepth));
}

void ContextImpl::stopAt(const openapi::Node* node, bool inDestination, std::string_view reason) const {
  const openapi::OpenAPIReadResult* document = inDestination ? destination : source;
  const Pos position = positionIn(document, node);
  const auto pointer = document != nullptr && node != nullptr ? document->jsonPointer(node) : std::nullopt;
  const std::string file = document != nullptr && document->path ? document->path->string()
                           : inDestination                       ? "destination"
                                                                 : "source";
  throw std::runtime_error(
      placedMessage("Diff stopped", file, position, fmt::format("{} at #{}", reason, pointer.value_or(""))));
}

namespace {

// The side an exchange's part is read on, or Any for a key that enters none.
Side sideEntered(ConfigKey key, bool reversed) {
  switch (key) {
    case ConfigKey::PathItemParameters:
    case ConfigKey::OperationParameters:
    case ConfigKey::OperationRequestBody: return reversed ? Side::Response : Side::Request;
    case ConfigKey::OperationResponses: return reversed ? Side::Request : Side::Response;
    default: return Side::Any;
  }
}

// A narrowing on one side is a widening on the other.
Side opposite(Side side) {
  switch (side) {
    case Side::Request: return Side::Response;
    case Side::Response: return Side::Request;
    default: return Side::Any;
  }
}

// Callbacks and webhooks are requests the API sends: the client reads their requests.
bool reversesExchange(ConfigKey key) {
  return key == ConfigKey::OperationCallbacks || key == ConfigKey::OpenapiWebhooks;
}

}  // namespace

void ContextImpl::pushScope(Scope scope) {
  if (scopes.size() >= maxScopeDepth) failTooDeep(scope);
  scope.start = pending.size();
  if (!scopes.empty()) {
    scope.side = scopes.back().side;
    scope.reversed = scopes.back().reversed;
    scope.inComponents = scopes.back().inComponents;
  }
  scope.inComponents = scope.inComponents || scope.configKey == ConfigKey::OpenapiComponents;
  if (!scope.inComponents) {
    // Once for the callbacks or webhooks, not again for each of their entries, which are
    // entered under the same key.
    const bool entering = scopes.empty() || scopes.back().configKey != scope.configKey;
    if (entering && reversesExchange(scope.configKey)) scope.reversed = !scope.reversed;
    if (const Side entered = sideEntered(scope.configKey, scope.reversed); entered != Side::Any) scope.side = entered;
  }
  scope.entrySide = scope.side;
  if (scope.configKey == ConfigKey::SchemaNot) scope.side = opposite(scope.side);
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
  listedRuns.clear();
  listedChanges.clear();
  const bool components = closed.configKey == ConfigKey::OpenapiComponents;
  for (const ScopeChange& change : delivered) deliver(change, components);
  // The room is kept for the next scope under the root.
  delivered.clear();
  pending.swap(delivered);
}

void ContextImpl::foldScope(const Scope& closed, Changes changes) {
  if (changes.empty()) return;
  const openapi::Node* scopeNode = closed.destination != nullptr ? closed.destination : closed.source;
  ScopeChange& first = changes.front();
  const bool ownChange = !first.isShared() && (first.type == ChangeType::Added || first.type == ChangeType::Removed ||
                                               first.type == ChangeType::Modified);
  // A node in both documents without any recorded difference leaves no trace; an added or
  // removed one is a change however little it holds.
  if (ownChange && changes.size() == 1 && first.type == ChangeType::Modified) return dropPendingFrom(closed.start);
  if (isUnusedComponent(closed)) {
    // No client sees what changed inside a component that no operation uses: none of it
    // breaks one. An own change to be weighed by what it holds follows them down.
    for (ScopeChange& change : ownChange && first.option == DiffOption::Nested ? changes.subspan(1) : changes) {
      change.option = std::min(change.option, DiffOption::NonBreaking);
    }
  }
  if (ownChange) {
    if (first.option == DiffOption::Nested) first.option = summarize(changes.subspan(1)).highest;
    // A node that comes or goes as a whole is one change, of the weight its rule gives it:
    // what it holds came or went with it and is not told again, so that a new property's
    // type is no widened type and a removed property is not listed keyword by keyword. A
    // path is the exception: its operations, each one change, are what clients call.
    if (first.type != ChangeType::Modified) {
      if (closed.configKey == ConfigKey::Paths) {
        for (ScopeChange& change : changes.subspan(1)) change.option = std::min(change.option, first.option);
      } else {
        dropPendingFrom(closed.start + 1);
        changes = changes.first(1);
      }
    }
    if (closed.keyed) {
      first.type = toKeyType(first.type);
      first.key = intern(closed.key);
    } else if (closed.index != noIndex) {
      first.type = toElementType(first.type);
      first.index = closed.index;
    } else {
      first.type = toPropertyType(first.type);
    }
    if (first.option == DiffOption::None) return dropPendingFrom(closed.start);
    first.inSource = isRemoveType(first.type);
    const openapi::OpenAPIReadResult* document = first.inSource ? source : destination;
    if (madeByReader(document, first.node)) {
      for (ScopeChange& change : changes) change.unlisted = true;
    }
    // At the keyword holding the node in its owner, which for a node reached through a
    // reference is where the reference is written.
    first.position = keywordPosition(document, first.inSource ? closed.source : closed.destination,
                                     closed.configKey, &closed);
    if (!first.position.isValid()) first.position = positionIn(document, first.node);
    first.subject = first.node;
    first.node = scopeNode;
    // The changes stay where they are, now the parent's.
    return;
  }
  if (!closed.isEntry()) return;
  // Added when every change is an addition, removed when every one is a removal, else modified.
  const KeptRun summary = summarize(changes);
  const ChangeType guessed = summary.allAdded     ? ChangeType::Added
                             : summary.allRemoved ? ChangeType::Removed
                                                  : ChangeType::Modified;
  // A removed entry is placed in the source, where it still is: at the entry as written, else
  // at its owner.
  const bool inSource = closed.destination == nullptr || (guessed == ChangeType::Removed && closed.source != nullptr);
  const openapi::OpenAPIReadResult* document = inSource ? source : destination;
  const openapi::Node* owner = inSource ? closed.source : closed.destination;
  Pos position = keywordPosition(document, owner, closed.configKey, &closed);
  if (!position.isValid()) position = positionIn(document, owner);
  const DiffOption option = summary.highest;
  dropPendingFrom(closed.start);
  if (closed.keyed) {
    pending.emplace_back(toKeyType(guessed), option, closed.configKey, position, scopeNode, intern(closed.key));
  } else {
    pending.emplace_back(toElementType(guessed), option, closed.configKey, position, scopeNode, std::string_view(),
                         closed.index);
  }
  pending.back().inSource = inSource;
  pending.back().side = closed.entrySide;
  if (guessed == ChangeType::Modified) pending.back().counterpart = inSource ? closed.destination : closed.source;
}

bool ContextImpl::isUnusedComponent(const Scope& scope) {
  if (!scope.inComponents || !scope.keyed || !isComponentMapKey(scope.configKey)) return false;
  const auto use = [&](const openapi::Node* owner) {
    const bool components = owner != nullptr && owner->nodeType() == openapi::NodeType::Components;
    return componentUses.of(components ? static_cast<const openapi::Components*>(owner) : nullptr, scope.configKey,
                            scope.key);
  };
  return use(scope.source) == ComponentUse::Unused && use(scope.destination) == ComponentUse::Unused;
}

void ContextImpl::raiseAddedSelf(ConfigKey configKey, bool value) {
  ZARVANE_PRECONDITION(!scopes.empty() && pending.size() > scopes.back().start);
  ScopeChange& own = pending[scopes.back().start];
  if (own.type != ChangeType::Added || own.option == DiffOption::Nested) return;
  own.option =
      std::max(own.option, configuration.forNodeProperty(configKey, side()).forType(ChangeType::PropertyAdded, value));
}

void ContextImpl::weighAsHarmless() {
  ZARVANE_PRECONDITION(!scopes.empty());
  if (pending.size() == scopes.back().start) return;
  DiffOption& latest = pending.back().option;
  latest = std::min(latest, DiffOption::NonBreaking);
}

std::size_t NodePairHash::operator()(const NodePair& pair) const {
  const auto hashOf = [](const openapi::Node* node) { return node ? openapi::NodeCreationHash{}(node) : 0; };
  return ((hashOf(pair.source) * 31 + hashOf(pair.destination)) * 3 + static_cast<std::size_t>(pair.side)) * 31 +
         pair.beside;
}

bool ContextImpl::settlePair(const NodePair& pair) {
  ZARVANE_PRECONDITION(!scopes.empty());
  // A pair first met as members of a merge, and compared in it, is met again.
  if (const auto marked = markedMembers.find(pair); marked != markedMembers.end() && !pairResults.contains(pair)) {
    noteCut(marked->second);
    return true;
  }
  auto [entry, added] = pairResults.try_emplace(pair);
  if (added) {
    entry->second.depth = pairsInProgress.size();
    pairsInProgress.emplace_back().pair = pair;
    return false;
  }
  if (!entry->second.done) {
    noteCut(entry->second.depth);
    return true;
  }
  const PairResult& result = entry->second;
  if (result.dependsOn != PairResult::complete) noteCut(result.dependsOn);
  if (keptRuns[result.run].count != 0) giveRun(result.run);
  return true;
}

void ContextImpl::giveRun(std::size_t run) {
  // One entry stands for the run; its changes are placed where they are in the documents,
  // wherever it is given.
  ScopeChange given(ChangeType::Modified, DiffOption::Nested, ConfigKey(0), Pos::invalid(), nullptr);
  given.shared = run;
  pending.push_back(given);
}

KeptRun ContextImpl::summarize(std::span<const ScopeChange> changes) const {
  KeptRun summary;
  for (const ScopeChange& change : changes) {
    if (!change.isShared()) {
      summary.highest = std::max(summary.highest, change.option);
      summary.allAdded = summary.allAdded && isAddType(change.type);
      summary.allRemoved = summary.allRemoved && isRemoveType(change.type);
      summary.taken = summary.taken || report->takesKey(change.configKey);
      continue;
    }
    const KeptRun& run = keptRuns[change.shared];
    summary.highest = std::max(summary.highest, std::min(run.highest, change.option));
    summary.allAdded = summary.allAdded && run.allAdded;
    summary.allRemoved = summary.allRemoved && run.allRemoved;
    summary.taken = summary.taken || run.taken;
  }
  return summary;
}

void ContextImpl::deliver(const ScopeChange& change, bool inComponents) {
  if (!change.isShared()) {
    if (startsListingGroup(change)) listedRuns.clear();
    return handOver(change);
  }
  const KeptRun summary = summarize(std::span(&change, 1));
  report->noteFound(nodeDiffConfigOptionToSeverity(summary.highest));
  // The shared runs nest as deep as the scopes they were given in: a stack of them rather
  // than a recursion. A run only holds runs kept before it, so the walk through them ends.
  struct Expansion {
    std::size_t run;
    std::size_t next;
    DiffOption ceiling;
  };
  std::vector<Expansion> expansions;
  // The operation of a shared path item or callback the expansion is in.
  const openapi::Node* pathItem = nullptr;
  const char* method = nullptr;
  // Among the components, the runs of a "$ref" with keywords beside it that the runs of
  // another such "$ref" hold are listed under the component holding that other one, where it
  // leads: each component lists what its own references lead to, one step, as a component
  // reached through a plain reference lists its own changes.
  const auto besideReference = [&] {
    return std::ranges::any_of(expansions, [&](const Expansion& held) { return keptRuns[held.run].besideReference; });
  };
  const auto expand = [&](const Expansion& expansion) {
    const KeptRun& run = keptRuns[expansion.run];
    if (!run.taken || (inComponents && !expansions.empty() &&
                       (isComponentPair(run.source, run.destination) || (run.besideReference && besideReference())))) {
      return;
    }
    if (listedRuns.insert({expansion.run, expansion.ceiling, pathItem, method}).second) {
      expansions.push_back(expansion);
    }
  };
  expand({change.shared, 0, change.option});
  while (!expansions.empty()) {
    const Expansion at = expansions.back();
    const KeptRun& run = keptRuns[at.run];
    if (at.next == run.count) {
      expansions.pop_back();
      continue;
    }
    ++expansions.back().next;
    const ScopeChange& inner = keptChanges[run.first + at.next];
    const DiffOption ceiling = std::min(at.ceiling, inner.option);
    if (inner.isShared()) {
      expand({inner.shared, 0, ceiling});
      continue;
    }
    if (inner.configKey == ConfigKey::PathItemOperations && isKeyType(inner.type)) {
      pathItem = inner.node;
      method = inner.key.data();
    }
    ScopeChange given = inner;
    given.option = ceiling;
    handOver(given);
  }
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
  const std::span<const ScopeChange> recorded(pending.data() + firstChange, pending.size() - firstChange);
  KeptRun run = summarize(recorded);
  run.first = keptChanges.size();
  run.count = recorded.size();
  // A merge kept for one member beside notes is the member's comparison, as a reference's
  // is: among the components it is listed under the member's own component. That of a "$ref"
  // with keywords beside it (numbered from notesBitsBound on), or the target read beside
  // them, is the merge's own, which is listed where the "$ref" is.
  run.besideReference = pair.beside > notesBitsBound;
  if (!run.besideReference) {
    run.source = pair.source;
    run.destination = pair.destination;
  }
  keptChanges.insert(keptChanges.end(), recorded.begin(), recorded.end());
  keptRuns.push_back(run);
  result.run = keptRuns.size() - 1;
  result.done = true;
  // The scope holds the run once, in the memo: the pairs around it keep it as one entry.
  dropPendingFrom(firstChange);
  if (run.count != 0) giveRun(result.run);
}

std::size_t ListedChangeHash::operator()(const ListedChange& listed) const {
  std::size_t hash = static_cast<std::size_t>(listed.type) * 8 + static_cast<std::size_t>(listed.option);
  boost::hash_combine(hash, (static_cast<std::size_t>(listed.configKey) * 2 + (listed.inSource ? 1 : 0)) * sideCount +
                                static_cast<std::size_t>(listed.side));
  boost::hash_combine(hash, static_cast<std::size_t>(listed.target));
  boost::hash_combine(hash, listed.unplaced);
  boost::hash_combine(hash, listed.counterpart);
  boost::hash_combine(hash, listed.key);
  boost::hash_combine(hash, listed.index);
  boost::hash_combine(hash, (std::size_t{static_cast<std::uint32_t>(listed.position.line)} << 32) |
                                static_cast<std::uint32_t>(listed.position.column));
  return hash;
}

std::size_t ListedRunHash::operator()(const ListedRun& listed) const {
  std::size_t hash = listed.run * 8 + static_cast<std::size_t>(listed.ceiling);
  boost::hash_combine(hash, listed.pathItem);
  boost::hash_combine(hash, listed.method);
  return hash;
}

bool ContextImpl::isComponentPair(const openapi::Node* sourceNode, const openapi::Node* destinationNode) const {
  if (!isComponent(sourceNode) || !isComponent(destinationNode) || source == nullptr || destination == nullptr) {
    return false;
  }
  const auto pointer = source->jsonPointer(sourceNode);
  return pointer && pointer == destination->jsonPointer(destinationNode);
}

void ContextImpl::forgetPair(const NodePair& pair) {
  if (!pairsInProgress.empty() && pairsInProgress.back().pair == pair) endPairInProgress();
  pairResults.erase(pair);
}

void ContextImpl::endPairMemo(const NodePair& pair, std::size_t firstChange, bool cutShort,
                              const openapi::Node* sourceOwner, const openapi::Node* destinationOwner) noexcept {
  if (cutShort) return forgetPair(pair);
  try {
    const bool owners = sourceOwner != nullptr || destinationOwner != nullptr;
    if (owners && placedIn(firstChange, sourceOwner, destinationOwner)) {
      // The changes stay as the owners' own; what the comparison met further up holds for
      // the comparison holding it.
      const PairInProgress ended = endPairInProgress();
      pairResults.erase(pair);
      if (ended.lowestCut < pairsInProgress.size()) noteCut(ended.lowestCut);
      return;
    }
    keepPairResult(pair, firstChange);
  } catch (...) {
    forgetPair(pair);
    if (!failure) failure = std::current_exception();
  }
}

bool ContextImpl::placedIn(std::size_t firstChange, const openapi::Node* sourceNode,
                           const openapi::Node* destinationNode) const {
  std::vector<const jv::JV*> values;
  for (std::size_t at = firstChange; at < pending.size(); ++at) {
    const ScopeChange& change = pending[at];
    if (change.isShared()) continue;
    const openapi::Node* node = change.inSource ? sourceNode : destinationNode;
    if (!change.position.isValid()) {
      if (change.node == sourceNode || change.node == destinationNode) return true;
      continue;
    }
    const openapi::OpenAPIReadResult* document = change.inSource ? source : destination;
    if (document == nullptr || node == nullptr) continue;
    if (document->nodePos(node) == change.position) return true;
    // Through the written text with a work list: it may nest as deep as the reader takes.
    values.assign(1, document->valueOf(node));
    while (!values.empty()) {
      const jv::JV* value = values.back();
      values.pop_back();
      if (value == nullptr) continue;
      if (value->pos == change.position) return true;
      if (value->type() == jv::JV::Type::Array) {
        for (const auto& entry : value->array()) values.push_back(entry.get());
      } else if (value->type() == jv::JV::Type::Object) {
        for (const auto& member : value->object()) values.push_back(member.second.get());
      }
    }
  }
  return false;
}

bool ContextImpl::hasResult(const NodePair& pair) const {
  const auto found = pairResults.find(pair);
  return found != pairResults.end() && found->second.done;
}

std::optional<bool> ContextImpl::markKeptMerge(const NodePair& member, const NodePair& merge) {
  if (const std::optional<std::size_t> depth = depthInProgress(member)) {
    noteCut(*depth);
    return std::nullopt;
  }
  if (settlePair(merge)) return true;
  // The member pair is in progress as the merge is: meeting it again ends there.
  markedMembers.emplace(member, pairsInProgress.size() - 1);
  return false;
}

std::size_t ContextImpl::markMembers(std::span<const NodePair> members, std::vector<std::size_t>& inProgress) {
  for (std::size_t at = 0; at < members.size(); ++at) {
    if (const std::optional<std::size_t> depth = depthInProgress(members[at])) {
      // The merge leaves what that pair gives to its comparison further up: it holds only
      // while the pair is in progress.
      noteCut(*depth);
      inProgress.push_back(at);
    }
  }
  std::size_t marked = 0;
  for (std::size_t at = 0; at < members.size(); ++at) {
    if (std::ranges::find(inProgress, at) != inProgress.end() ||
        !markedMembers.try_emplace(members[at], pairsInProgress.size()).second) {
      continue;
    }
    pairsInProgress.emplace_back().pair = members[at];
    ++marked;
  }
  return marked;
}

void ContextImpl::unmarkMembers(std::size_t marked) {
  for (; marked != 0; --marked) {
    const PairInProgress ended = endPairInProgress();
    markedMembers.erase(ended.pair);
    // What the merge met further up holds for the comparison holding the merge.
    if (ended.lowestCut < pairsInProgress.size()) noteCut(ended.lowestCut);
  }
}

std::optional<std::size_t> ContextImpl::depthInProgress(const NodePair& pair) const {
  if (const auto marked = markedMembers.find(pair); marked != markedMembers.end()) return marked->second;
  const auto found = pairResults.find(pair);
  if (found == pairResults.end() || found->second.done) return std::nullopt;
  return found->second.depth;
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
