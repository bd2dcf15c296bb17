/*
 * Turns the observations of the node diffs into typed changes and hands them to the shared
 * ContextImpl, which holds the open scopes, the pending changes and the memo of compared pairs. A
 * diff enters a scope, emits the node's own change, may ask whether the pair is already settled,
 * and then emits property and extension changes, which the helpers here sort into added, removed
 * or modified, with a direction where one is known. The guards returned along the way undo their
 * marks on destruction, so their lifetimes have to nest like the walk. After the walk, finish()
 * has to be called to surface a failure held back while scopes closed.
 */
#include "openapi_diff/src/context.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "number/src/number.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context_impl.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

// A plain string counts as absent when empty, while an optional string holding "" counts as
// present through the overload below. The parameter type a caller's value has therefore decides
// whether an empty text is recorded.
bool present(const std::string& value) { return !value.empty(); }
template <typename T>
bool present(const std::optional<T>& value) {
  return value.has_value();
}
template <typename T>
bool present(const T* value) {
  return value != nullptr;
}

bool same(const std::string& a, const std::string& b) { return a == b; }
bool same(const number::Number& a, const number::Number& b) { return a.compare(b) == 0; }
bool same(std::size_t a, std::size_t b) { return a == b; }
// Two limits with equal numbers still differ when one is exclusive and the other is not; the
// second tightens overload relies on this to read equal numbers as a change of exclusivity.
bool same(const number::Limit& a, const number::Limit& b) { return same(a.value, b.value) && a.exclusive == b.exclusive; }
bool same(const jv::JV& a, const jv::JV& b) { return a.equal(b); }
// Dialects and formats are registry entries: the same entry is the same value.
template <typename T>
bool same(const T* a, const T* b) {
  return a == b;
}
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
  // Dereferences both sides unchecked, so both must hold a value; compareOptional makes sure of
  // that before it calls.
  return same(*a, *b);
}
// Being no template, this overload wins over the pointer one above for JSON values. Without it,
// equal values read from two documents would be compared by address and reported as modified.
bool same(const jv::JV* a, const jv::JV* b) { return same(*a, *b); }

enum class Bound : std::uint8_t { None, Lower, Upper };

// Tells which way a numeric keyword limits values, so that one comparison serves them all. A key
// that is not listed gets None, and directionOf then answers Unknown rather than guess.
Bound boundOf(ConfigKey key) {
  switch (key) {
    case ConfigKey::SchemaMinimum:
    case ConfigKey::SchemaExclusiveMinimum:
    case ConfigKey::SchemaMinLength:
    case ConfigKey::SchemaMinItems:
    case ConfigKey::SchemaMinContains:
    case ConfigKey::SchemaMinProperties: return Bound::Lower;
    case ConfigKey::SchemaMaximum:
    case ConfigKey::SchemaExclusiveMaximum:
    case ConfigKey::SchemaMaxLength:
    case ConfigKey::SchemaMaxItems:
    case ConfigKey::SchemaMaxContains:
    case ConfigKey::SchemaMaxProperties: return Bound::Upper;
    default: return Bound::None;
  }
}

// Whether a bound that changed now lets fewer values through.
bool tightens(Bound bound, std::size_t before, std::size_t after) {
  // Raising a lower bound or reducing an upper one narrows: minLength going from 3 to 5 gives 5 >
  // 3, so true, and maxLength going from 3 to 5 gives 5 < 3, so false. The caller has ruled out
  // None and equal values, since None would be treated here as a lower bound.
  return bound == Bound::Upper ? after < before : after > before;
}
bool tightens(Bound bound, const number::Limit& before, const number::Limit& after) {
  const int order = after.value.compare(before.value);
  // A maximum of 10 that becomes exclusive now refuses 10 itself, so it tightens; turning
  // inclusive again, it loosens. This holds for lower bounds as well, so the bound is not
  // consulted.
  if (order == 0) return after.exclusive;  // only the exclusivity changed
  return bound == Bound::Upper ? order < 0 : order > 0;
}

// The way a modified value moved: known for the bounds and the flag below only.
template <typename V>
Direction directionOf(ConfigKey, const V&, const V&) {
  // Catches the types the constrained overload below does not take, such as strings, JSON values
  // and plain numbers that are not limits.
  return Direction::Unknown;
}
template <typename T>
  requires std::is_same_v<T, std::size_t> || std::is_same_v<T, number::Limit>
Direction directionOf(ConfigKey key, const std::optional<T>& before, const std::optional<T>& after) {
  // Both optionals are dereferenced below, so this may run only for a modification, where both
  // sides hold a value.
  const Bound bound = boundOf(key);
  if (bound == Bound::None) return Direction::Unknown;
  return tightens(bound, *before, *after) ? Direction::Narrowing : Direction::Widening;
}

// A flag that, set, only ever rejects values (uniqueItems) narrows what is allowed when it
// becomes true and widens it when it becomes false.
Direction directionOf(ConfigKey key, bool after) {
  // Needs only the new value: it is called when the flag has changed, so the old one is its
  // opposite.
  if (key != ConfigKey::SchemaUniqueItems) return Direction::Unknown;
  return after ? Direction::Narrowing : Direction::Widening;
}

// Added, removed or modified for a value that may be absent on either side.
template <typename V>
void compareOptional(ContextImpl& context, ConfigKey key, const openapi::Node* node, const V& before,
                     const V& after) {
  // When both sides are absent, none of the three tests holds and nothing is recorded. By the
  // third test a present before implies a present after, because the second has already returned
  // otherwise, so same and directionOf may dereference both.
  if (!present(before) && present(after)) return context.propertyChange(node, ChangeType::PropertyAdded, key);
  if (present(before) && !present(after)) return context.propertyChange(node, ChangeType::PropertyRemoved, key);
  if (present(before) && !same(before, after)) {
    context.propertyChange(node, ChangeType::PropertyModified, key, std::nullopt, directionOf(key, before, after));
  }
}

}  // namespace

ContextScopeGuard::~ContextScopeGuard() {
  // A guard that was moved from holds null and closes nothing, so each scope is closed once. A
  // destructor must not let an exception out, which is why a failure met while closing waits for
  // Context::finish.
  if (context_ != nullptr) context_->closeScope();
}

// A settled pair gets a null context, so its guard stores nothing on destruction. Otherwise the
// current size of pending marks where this comparison's changes begin: with 4 changes pending,
// those from index 4 on belong to it.
PairMemoGuard::PairMemoGuard(ContextImpl* context, const openapi::Node* source, const openapi::Node* destination,
                             Side side, bool settled, unsigned beside)
    : context_(settled ? nullptr : context), source_(source), destination_(destination), side_(side), beside_(beside),
      firstChange_(settled ? 0 : context->pending.size()), uncaught_(std::uncaught_exceptions()), settled_(settled) {}

PairMemoGuard::~PairMemoGuard() {
  if (context_ == nullptr) return;
  // A comparison cut short by a failure leaves no result to be given again.
  context_->endPairMemo({source_, destination_, side_, beside_}, firstChange_, std::uncaught_exceptions() > uncaught_);
}

Context::Context(Configuration& configuration, Report* report)
    : impl_(std::make_unique<ContextImpl>(configuration, report)) {}
// Defined here and not in the header, because unique_ptr needs the complete ContextImpl to destroy
// it and the header only declares that type.
Context::~Context() = default;

void Context::setSource(const openapi::OpenAPIReadResult* source) {
  // Only the pointer is kept, and sourceValue reads through it later, so the read result has to
  // stay alive as long as the context is used. The report's file name is left alone when the
  // document has no path.
  impl_->source = source;
  if (source->path) impl_->report->sourceFile = source->path->string();
}

void Context::setDest(const openapi::OpenAPIReadResult* destination) {
  impl_->destination = destination;
  if (destination->path) impl_->report->destFile = destination->path->string();
}

Configuration& Context::config() { return impl_->configuration; }
Report* Context::report() { return impl_->report; }

ContextScopeGuard Context::enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key) {
  // The guard is made after the push, so if the push throws there is no guard to close a scope
  // that was not opened.
  impl_->pushScope(Scope(source, destination, key));
  return ContextScopeGuard(impl_.get());
}

ContextScopeGuard Context::enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key,
                                      const std::string& name) {
  impl_->pushScope(Scope(source, destination, key, name));
  return ContextScopeGuard(impl_.get());
}

ContextScopeGuard Context::enterScope(const openapi::Node* source, const openapi::Node* destination, ConfigKey key,
                                      std::size_t index) {
  impl_->pushScope(Scope(source, destination, key, index));
  return ContextScopeGuard(impl_.get());
}

PairMemoGuard Context::comparePairOnce(const openapi::Node* source, const openapi::Node* destination,
                                       bool mergedForMember) {
  // A component may be reached by its name too, through a discriminator, and a merge may
  // lead back to the schema being merged.
  const auto shared = [&](const openapi::Node* node) {
    // One shared node on either side is enough to use the memo, and a null node is not shared.
    // mergedForMember lifts only the reason of recursion through merges: a node with references,
    // or a component, still goes through the memo.
    return node != nullptr && (!node->references().empty() || isComponent(node) ||
                               (!mergedForMember && impl_->schemaMerges.recursThroughMerges(node)));
  };
  // The empty guard reports the pair as not settled, so the caller compares it, and nothing is
  // kept afterwards.
  if (!shared(source) && !shared(destination)) return {};
  // The side is part of the key, since the rules differ by side: the result of a pair compared on
  // one side is not given again on the other.
  const Side side = impl_->side();
  const bool settled = impl_->settlePair({source, destination, side});
  return PairMemoGuard(impl_.get(), source, destination, side, settled);
}

PairMemoGuard Context::compareTargetOnce(const openapi::Node* source, const openapi::Node* destination) {
  // The asTarget mark gives this comparison an entry of its own, apart from the one
  // comparePairOnce keeps for the same nodes. There is no test for sharing here: each such pair
  // goes through the memo.
  const NodePair pair{source, destination, impl_->side(), NodePair::asTarget};
  return PairMemoGuard(impl_.get(), source, destination, pair.side, impl_->settlePair(pair), pair.beside);
}

MergedMembersGuard::~MergedMembersGuard() {
  // Only a merge that was really compared carries a kept entry. Its member pair is unmarked and
  // its changes are stored, unless the merge was abandoned or an exception is unwinding. The
  // composers go along because the result also depends on whether a change was placed in their
  // text.
  if (kept_) {
    context_->markedMembers.erase({kept_->source, kept_->destination, kept_->side});
    context_->endPairMemo({kept_->source, kept_->destination, kept_->side, kept_->beside}, kept_->firstChange,
                          abandoned_ || std::uncaught_exceptions() > uncaught_, kept_->sourceComposer,
                          kept_->destinationComposer);
  }
  // Runs for every guard, but the count is 0 for those of a single merge beside notes, whose mark,
  // if any, was erased above.
  context_->unmarkMembers(marked_);
}

MergedMembersGuard Context::compareMembersOnce(
    std::span<const std::pair<const openapi::Node*, const openapi::Node*>> members,
    const openapi::Node* source, const openapi::Node* destination, std::optional<unsigned> notesBeside) {
  std::vector<NodePair> pairs;
  pairs.reserve(members.size());
  for (const auto& [first, second] : members) pairs.push_back({first, second, impl_->side()});
  // Only a merge that joins exactly one member pair can be kept for that pair; with several
  // members, or no notes given, the pairs are merely marked.
  if (notesBeside && pairs.size() == 1) {
    const NodePair& member = pairs.front();
    // The notes are stored plus one, so that bits of 0 become 1 and do not fall together with the
    // 0 that the guard of comparePairOnce uses for a plain pair.
    const KeptMerge kept{member.source, member.destination, member.side, *notesBeside + 1, impl_->pending.size(),
                         source, destination};
    // Three outcomes: no value means the member pair is being compared further up the walk, true
    // means the changes of an earlier merge were given again, and false means the caller has to
    // compare now. Only the last passes kept to the guard, so only that one stores a result.
    const std::optional<bool> settled = impl_->markKeptMerge(member, {kept.source, kept.destination, kept.side,
                                                                      kept.beside});
    if (!settled) return MergedMembersGuard(impl_.get(), 0, true, false, std::nullopt, !impl_->hasResult(member));
    if (*settled) return MergedMembersGuard(impl_.get(), 0, false, true);
    return MergedMembersGuard(impl_.get(), 0, false, false, kept);
  }
  std::vector<std::size_t> inProgress;
  const std::size_t marked = impl_->markMembers(pairs, inProgress);
  std::vector<std::pair<const openapi::Node*, const openapi::Node*>> comparedAbove;
  comparedAbove.reserve(inProgress.size());
  // The positions in inProgress index pairs, which was filled in the order of members, so they
  // select the same entries there.
  for (const std::size_t at : inProgress) comparedAbove.push_back(members[at]);
  return MergedMembersGuard(impl_.get(), marked, false, false, std::nullopt, false, std::move(comparedAbove));
}

void Context::compareThrough(const openapi::Node* source, const openapi::Node* destination) {
  // Changes the innermost open scope, so it has to be called while the guard of the scope meant is
  // alive and before a child's scope is entered.
  ZARVANE_PRECONDITION(!impl_->scopes.empty());
  impl_->scopes.back().comparedSource = source;
  impl_->scopes.back().comparedDestination = destination;
}

MergedSourceGuard::~MergedSourceGuard() {
  // Puts back the previous version and depth together, so nested merges unwind like a stack;
  // guards destroyed out of order would leave a stale version behind.
  context_->mergedSource = version_;
  context_->mergedSourceDepth = depth_;
}

MergedSourceGuard Context::readSourceKeywordsFrom(const SchemaVersion& source) {
  // Keeps the address of the caller's version, which therefore has to outlive the returned guard.
  // The number of open scopes is stored with it to tie the version to the scope that is current
  // now.
  const SchemaVersion* previous = std::exchange(impl_->mergedSource, &source);
  const std::size_t previousDepth = std::exchange(impl_->mergedSourceDepth, impl_->scopes.size());
  return MergedSourceGuard(impl_.get(), previous, previousDepth);
}

SchemaMerges& Context::schemaMerges() { return impl_->schemaMerges; }

void Context::stopAt(const openapi::Node* node, bool inDestination, std::string_view reason) const {
  impl_->stopAt(node, inDestination, reason);
}

namespace {

const jv::JV* valueIn(const openapi::OpenAPIReadResult* document, const openapi::Node* node) {
  if (document == nullptr) return nullptr;
  // A document that was not set and a node that has no mapping both give null, so callers need not
  // tell the two apart.
  const auto found = document->mappings.find(node);
  return found == document->mappings.end() ? nullptr : found->second;
}

}  // namespace

const jv::JV* Context::sourceValue(const openapi::Node* node) const { return valueIn(impl_->source, node); }
const jv::JV* Context::destinationValue(const openapi::Node* node) const {
  return valueIn(impl_->destination, node);
}
bool Context::isComponentPair(const openapi::Node* source, const openapi::Node* destination) const {
  return impl_->isComponentPair(source, destination);
}

void Context::raiseAddedSelf(ConfigKey key, bool value) { impl_->raiseAddedSelf(key, value); }
void Context::weighAsHarmless() { impl_->weighAsHarmless(); }

void Context::emitSelf(const openapi::Node* source, const openapi::Node* destination) {
  if (source != nullptr || destination != nullptr) impl_->selfChange(source, destination);
}

// Generates one method per value type, with Type pasted in as the ChangeType and the present
// overload picked by Value. A new type needs a matching present overload and a declaration in the
// header.
#define ZARVANE_PRESENCE_OVERLOADS(Method, Type, Value)                               \
  void Context::Method(ConfigKey key, const openapi::Node* node, Value value) {      \
    if (present(value)) impl_->propertyChange(node, ChangeType::Type, key);          \
  }
#define ZARVANE_PRESENCE_METHODS(Value)                                            \
  ZARVANE_PRESENCE_OVERLOADS(maybeEmitPropertyAdd, PropertyAdded, Value)          \
  ZARVANE_PRESENCE_OVERLOADS(maybeEmitPropertyRemove, PropertyRemoved, Value)
ZARVANE_PRESENCE_METHODS(const std::optional<std::string>&)
ZARVANE_PRESENCE_METHODS(const std::string&)
ZARVANE_PRESENCE_METHODS(const jv::JV*)
ZARVANE_PRESENCE_METHODS(const std::optional<std::size_t>&)
ZARVANE_PRESENCE_METHODS(const std::optional<number::Number>&)
ZARVANE_PRESENCE_METHODS(const std::optional<number::Limit>&)
ZARVANE_PRESENCE_METHODS(const openapi::SchemaDialect*)
#undef ZARVANE_PRESENCE_METHODS
#undef ZARVANE_PRESENCE_OVERLOADS

void Context::emitEntryAdded(ConfigKey key, const openapi::Node* node) {
  // Skips the present test on purpose: an entry with an empty text is still an entry, and
  // maybeEmitPropertyAdd would drop it.
  impl_->propertyChange(node, ChangeType::PropertyAdded, key);
}
void Context::emitEntryRemoved(ConfigKey key, const openapi::Node* node) {
  impl_->propertyChange(node, ChangeType::PropertyRemoved, key);
}

void Context::maybeEmitPropertyAdd(ConfigKey key, const openapi::Node* node, bool value, bool defaultValue) {
  // A flag written out with its default value means the same as one left out, so it is no change.
  // The value travels with the change, so that it can count in the classification.
  if (value != defaultValue) impl_->propertyChange(node, ChangeType::PropertyAdded, key, value);
}

void Context::maybeEmitPropertyRemove(ConfigKey key, const openapi::Node* node, bool value, bool defaultValue) {
  if (value != defaultValue) impl_->propertyChange(node, ChangeType::PropertyRemoved, key, value);
}

#define ZARVANE_MODIFY_OVERLOAD(Value)                                                                \
  void Context::maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, Value before,      \
                                        Value after) {                                              \
    compareOptional(*impl_, key, node, before, after);                                              \
  }
ZARVANE_MODIFY_OVERLOAD(const std::optional<std::string>&)
ZARVANE_MODIFY_OVERLOAD(const std::optional<number::Number>&)
ZARVANE_MODIFY_OVERLOAD(const std::optional<std::size_t>&)
ZARVANE_MODIFY_OVERLOAD(const std::optional<number::Limit>&)
ZARVANE_MODIFY_OVERLOAD(const jv::JV*)
ZARVANE_MODIFY_OVERLOAD(const openapi::SchemaDialect*)
ZARVANE_MODIFY_OVERLOAD(const openapi::SchemaFormat*)
#undef ZARVANE_MODIFY_OVERLOAD

void Context::maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, const std::string& before,
                                      const std::string& after) {
  // Does not go through compareOptional, which would take "" for an absent value and report a
  // change from "" to "x" as added instead of modified.
  if (before != after) impl_->propertyChange(node, ChangeType::PropertyModified, key);
}

void Context::maybeEmitPropertyModify(ConfigKey key, const openapi::Node* node, bool before, bool after) {
  if (before != after) impl_->propertyChange(node, ChangeType::PropertyModified, key, after, directionOf(key, after));
}

void Context::emitListKeywordAdded(ConfigKey key, const openapi::Node* node) {
  // The two change types differ deliberately: the change is recorded as PropertyAdded but judged
  // as ElementRemoved, because a new enum refuses values that were accepted before.
  impl_->propertyChange(node, ChangeType::PropertyAdded, key, std::nullopt, Direction::Unknown,
                        ChangeType::ElementRemoved);
}
void Context::emitListKeywordRemoved(ConfigKey key, const openapi::Node* node) {
  impl_->propertyChange(node, ChangeType::PropertyRemoved, key, std::nullopt, Direction::Unknown,
                        ChangeType::ElementAdded);
}

void Context::maybeEmitConstantModify(ConfigKey written, const openapi::Node* node, const jv::JV* before,
                                      const jv::JV* after) {
  if (before == nullptr && after == nullptr) return;
  // Compares the values and not the pointers, so the same constant written in both documents
  // records nothing.
  if (before != nullptr && after != nullptr && same(before, after)) return;
  const ChangeType type = before == nullptr  ? ChangeType::PropertyAdded
                          : after == nullptr ? ChangeType::PropertyRemoved
                                             : ChangeType::PropertyModified;
  // Two keys are passed: the change is listed under the keyword as written, and the last argument
  // has it judged as a constant. A single-value enum that appears is thus an added enum weighed by
  // the rules of const.
  impl_->propertyChange(node, type, written, std::nullopt, Direction::Unknown, std::nullopt, ConfigKey::SchemaConst);
}

void Context::emitExtensionAdded(const openapi::Node* node, const std::string& name) {
  impl_->extensionChange(ChangeType::ExtensionAdded, node, name);
}
void Context::emitExtensionRemoved(const openapi::Node* node, const std::string& name) {
  impl_->extensionChange(ChangeType::ExtensionRemoved, node, name);
}
void Context::emitExtensionModified(const openapi::Node* node, const std::string& name) {
  impl_->extensionChange(ChangeType::ExtensionModified, node, name);
}

// Throws here, in an ordinary call, what the scope guards could not throw from their destructors,
// so it belongs after the last scope has closed.
void Context::finish() { impl_->raiseFailure(); }

}  // namespace zarvane::openapi_diff
