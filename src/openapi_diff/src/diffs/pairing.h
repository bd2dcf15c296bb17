#pragma once

// What every node diff shares: how the entries of two maps, two lists and two sets of plain
// values are paired, each pair compared inside its own scope of the walk context.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "openapi/src/node.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/context.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_diff {

// A slot of a model map or list taken as a T: a slot that may hold a reference is resolved,
// and one that leads to another kind of node counts as absent (null). A list of Ts made for
// the comparison holds its entries as they are.
template <typename T, typename Slot>
const T* slotEntry(const Slot& slot) {
  if constexpr (std::is_same_v<Slot, std::unique_ptr<openapi::Node>>) {
    return openapi::resolveAs<T>(slot.get());
  } else if constexpr (std::is_same_v<Slot, const openapi::Node*>) {
    return openapi::resolveAs<T>(slot);
  } else if constexpr (std::is_same_v<Slot, T>) {
    return &slot;
  } else {
    return std::to_address(slot);
  }
}

// A text map key as the scope's name.
inline const std::string& textKey(const std::string& name) { return name; }

// Entries of two maps under one key always pair.
struct AlwaysPairable {
  template <typename T>
  bool operator()(const T&, const T&) const {
    return true;
  }
};

// The three passes over two maps whose keys ascend: the keys only the destination has, then
// those only the source has, then those both have, each pass in key order and each entry in
// the scope (owners, key, entry key), where owners gives the nodes writing the entry of a map
// key in each version (a merge gathers its properties from several schemas). A missing map
// counts as empty. keyName turns a map key into the scope's name. Two entries under one key
// that pairable refuses are one entry removed and one added, and take no part in the last
// pass. diff takes the two entries, and the map key too where it asks for it. No enclosing
// scope: for the tables that open none.
template <typename T, typename SourceMap, typename DestinationMap, typename EntryOwners, typename EntryDiff,
          typename KeyName, typename Pairable = AlwaysPairable>
void compareMapEntriesWrittenIn(Context& context, EntryOwners&& owners, ConfigKey key, const SourceMap* source,
                                const DestinationMap* destination, EntryDiff&& diff, KeyName&& keyName,
                                Pairable&& pairable = {}) {
  enum class Pass { Added, Removed, Both };
  // A merge of the two sorted maps: linear in their sizes, no look-up per key.
  const auto run = [&](Pass pass) {
    auto from = source ? source->begin() : decltype(source->begin()){};
    const auto fromEnd = source ? source->end() : from;
    auto to = destination ? destination->begin() : decltype(destination->begin()){};
    const auto toEnd = destination ? destination->end() : to;
    while (from != fromEnd || to != toEnd) {
      const bool takeFrom = to == toEnd || (from != fromEnd && !(to->first < from->first));
      const bool takeTo = from == fromEnd || (to != toEnd && !(from->first < to->first));
      const T* before = takeFrom ? slotEntry<T>(from->second) : nullptr;
      const T* after = takeTo ? slotEntry<T>(to->second) : nullptr;
      const auto& entryKey = takeTo ? to->first : from->first;
      const bool paired = before != nullptr && after != nullptr && pairable(*before, *after);
      const auto compare = [&](const T* first, const T* second) {
        const auto [sourceOwner, destinationOwner] = owners(entryKey);
        auto scope = context.enterScope(sourceOwner, destinationOwner, key, keyName(entryKey));
        if constexpr (std::is_invocable_v<EntryDiff&, const T*, const T*>) {
          diff(first, second);
        } else {
          diff(first, second, entryKey);
        }
      };
      if (paired) {
        if (pass == Pass::Both) compare(before, after);
      } else if (pass == Pass::Added && after != nullptr) {
        compare(nullptr, after);
      } else if (pass == Pass::Removed && before != nullptr) {
        compare(before, nullptr);
      }
      if (takeFrom) ++from;
      if (takeTo) ++to;
    }
  };
  run(Pass::Added);
  run(Pass::Removed);
  run(Pass::Both);
}

// The same with every entry written in the owners of the maps.
template <typename T, typename SourceMap, typename DestinationMap, typename EntryDiff, typename KeyName,
          typename Pairable = AlwaysPairable>
void compareMapEntries(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                       ConfigKey key, const SourceMap* source, const DestinationMap* destination, EntryDiff&& diff,
                       KeyName&& keyName, Pairable&& pairable = {}) {
  compareMapEntriesWrittenIn<T>(
      context, [&](const auto&) { return std::pair(sourceOwner, destinationOwner); }, key, source, destination,
      std::forward<EntryDiff>(diff), std::forward<KeyName>(keyName), std::forward<Pairable>(pairable));
}

// The same for maps keyed by text.
template <typename T, typename Map, typename EntryDiff>
void compareMapEntries(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                       ConfigKey key, const Map* source, const Map* destination, EntryDiff&& diff) {
  compareMapEntries<T>(context, sourceOwner, destinationOwner, key, source, destination,
                       std::forward<EntryDiff>(diff), textKey);
}

// The map comparison inside its enclosing scope (owners, key).
template <typename T, typename Map, typename EntryDiff>
void compareMaps(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                 ConfigKey key, const Map* source, const Map* destination, EntryDiff&& diff) {
  auto scope = context.enterScope(sourceOwner, destinationOwner, key);
  compareMapEntries<T>(context, sourceOwner, destinationOwner, key, source, destination,
                       std::forward<EntryDiff>(diff));
}

// Lists whose entries carry an identity (a server's url, a tag's name, a parameter's name
// and location), paired through a table of the source's identities, so that long lists cost
// linear time: destination entries without a match (those addedFirst selects, then the
// others), then source entries without one, then the matched pairs, each in its list's order
// and in the scope entryScope opens for it (given both entries, null where absent, and the
// index of the destination's, or of the source's for a removed one). An identity met several
// times pairs its occurrences in order, the first with the first, so that a list compared
// with itself pairs each entry with itself; occurrences beyond the other list's count are
// added or removed. Entries that do not resolve to a T are left out.
template <typename T, typename List, typename Identity, typename AddedFirst, typename EntryScope, typename EntryDiff>
void pairMatchedLists(const List* source, const List* destination, Identity&& identity, AddedFirst&& addedFirst,
                      EntryScope&& entryScope, EntryDiff&& diff) {
  using Id = std::decay_t<decltype(identity(std::declval<const T&>()))>;
  // Each identity's entries in list order, and how many of them each list holds.
  std::unordered_map<Id, std::vector<const T*>> sourceById;
  std::unordered_map<Id, std::size_t> destinationCounts;
  const std::size_t sourceCount = source ? source->size() : 0;
  const std::size_t destinationCount = destination ? destination->size() : 0;
  sourceById.reserve(sourceCount);
  destinationCounts.reserve(destinationCount);
  // The occurrence number of each entry within its identity, in list order.
  std::vector<std::size_t> sourceOccurrence(sourceCount);
  std::vector<std::size_t> destinationOccurrence(destinationCount);
  for (std::size_t i = 0; i < sourceCount; ++i) {
    if (const T* entry = slotEntry<T>((*source)[i])) {
      std::vector<const T*>& entries = sourceById[identity(*entry)];
      sourceOccurrence[i] = entries.size();
      entries.push_back(entry);
    }
  }
  for (std::size_t i = 0; i < destinationCount; ++i) {
    if (const T* entry = slotEntry<T>((*destination)[i])) destinationOccurrence[i] = destinationCounts[identity(*entry)]++;
  }
  const auto matchOf = [&](const T& entry, std::size_t occurrence) -> const T* {
    const auto found = sourceById.find(identity(entry));
    return found == sourceById.end() || occurrence >= found->second.size() ? nullptr : found->second[occurrence];
  };
  for (const bool first : {true, false}) {
    for (std::size_t i = 0; i < destinationCount; ++i) {
      const T* entry = slotEntry<T>((*destination)[i]);
      if (entry == nullptr || matchOf(*entry, destinationOccurrence[i]) != nullptr ||
          static_cast<bool>(addedFirst(*entry)) != first) {
        continue;
      }
      auto scope = entryScope(static_cast<const T*>(nullptr), entry, i);
      diff(nullptr, entry);
    }
  }
  for (std::size_t i = 0; i < sourceCount; ++i) {
    const T* entry = slotEntry<T>((*source)[i]);
    if (entry == nullptr) continue;
    const auto counted = destinationCounts.find(identity(*entry));
    if (counted != destinationCounts.end() && sourceOccurrence[i] < counted->second) continue;
    auto scope = entryScope(entry, static_cast<const T*>(nullptr), i);
    diff(entry, nullptr);
  }
  for (std::size_t i = 0; i < destinationCount; ++i) {
    const T* entry = slotEntry<T>((*destination)[i]);
    const T* match = entry ? matchOf(*entry, destinationOccurrence[i]) : nullptr;
    if (match == nullptr) continue;
    auto scope = entryScope(match, entry, i);
    diff(match, entry);
  }
}

// The same with each entry in the scope (owners, key, its index). The caller opens the
// enclosing scope.
template <typename T, typename List, typename Identity, typename AddedFirst, typename EntryDiff>
void compareMatchedLists(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                         ConfigKey key, const List* source, const List* destination, Identity&& identity,
                         AddedFirst&& addedFirst, EntryDiff&& diff) {
  pairMatchedLists<T>(
      source, destination, std::forward<Identity>(identity), std::forward<AddedFirst>(addedFirst),
      [&](const T*, const T*, std::size_t index) {
        return context.enterScope(sourceOwner, destinationOwner, key, index);
      },
      std::forward<EntryDiff>(diff));
}

// The same with the additions in list order.
template <typename T, typename List, typename Identity, typename EntryDiff>
void compareMatchedLists(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                         ConfigKey key, const List* source, const List* destination, Identity&& identity,
                         EntryDiff&& diff) {
  compareMatchedLists<T>(context, sourceOwner, destinationOwner, key, source, destination,
                         std::forward<Identity>(identity), [](const T&) { return false; },
                         std::forward<EntryDiff>(diff));
}

// Entry i of one list against entry i of the other, up to the longer list's end, in the
// scope (owners, key, i); past a list's end, or where an entry is no T, that side is null.
template <typename T, typename List, typename EntryDiff>
void comparePositionalLists(Context& context, const openapi::Node* sourceOwner,
                            const openapi::Node* destinationOwner, ConfigKey key, const List* source,
                            const List* destination, EntryDiff&& diff) {
  const std::size_t sourceCount = source ? source->size() : 0;
  const std::size_t destinationCount = destination ? destination->size() : 0;
  for (std::size_t i = 0; i < std::max(sourceCount, destinationCount); ++i) {
    const T* before = i < sourceCount ? slotEntry<T>((*source)[i]) : nullptr;
    const T* after = i < destinationCount ? slotEntry<T>((*destination)[i]) : nullptr;
    auto scope = context.enterScope(sourceOwner, destinationOwner, key, i);
    diff(before, after);
  }
}

// Plain values compared by content: texts by their bytes, document values by value.
struct PlainValueHash {
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  std::size_t operator()(const jv::JV* value) const;
};
struct PlainValueEqual {
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  bool operator()(const jv::JV* a, const jv::JV* b) const;
};

// How a plain value is looked up: a view of a text, a document value as is.
inline std::string_view plainValueKey(std::string_view text) { return text; }
inline const jv::JV* plainValueKey(const jv::JV* value) { return value; }

// Two lists of plain values as sets, inside the enclosing scope (owners, key): each
// destination value the source lacks is a property addition of key on the destination node,
// each source value the destination lacks a removal on the source node, each in the scope
// (owners, key, its index in its list). Values held by both record nothing, so a reordering
// is no change; a value a list repeats is told once, at its first place. A value is there
// whatever it says: an empty text (a required property named "") is one. Membership goes
// through hash maps, so long lists cost linear time. project gives the value of a list
// entry: a document value or a text (a std::string or a view of a lasting text). covered,
// given a value that came (true) or went (false), tells whether the other version's values
// already allow what it does, so that it changes nothing a client meets. place, given a
// value of the source (true) or of the destination (false) by its index, tells the node
// whose list writes it and its index there: one version's list may gather several.
template <typename Values, typename Project, typename Covered, typename Place>
void compareValueSets(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                      ConfigKey key, const Values& source, const Values& destination, Project project,
                      Covered covered, Place place) {
  using Key = decltype(plainValueKey(project(source[0])));
  // Each value with the index of its first place.
  const auto firstPlaces = [&](const Values& values) {
    std::unordered_map<Key, std::size_t, PlainValueHash, PlainValueEqual> places(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) places.try_emplace(plainValueKey(project(values[i])), i);
    return places;
  };
  auto scope = context.enterScope(sourceOwner, destinationOwner, key);
  const auto sourcePlaces = firstPlaces(source);
  const auto destinationPlaces = firstPlaces(destination);
  for (std::size_t i = 0; i < destination.size(); ++i) {
    const Key value = plainValueKey(project(destination[i]));
    if (sourcePlaces.contains(value) || destinationPlaces.at(value) != i) continue;
    const auto [writtenIn, index] = place(false, i);
    auto entry = context.enterScope(sourceOwner, writtenIn, key, index);
    context.emitEntryAdded(key, writtenIn);
    if (covered(value, true)) context.weighAsHarmless();
  }
  for (std::size_t i = 0; i < source.size(); ++i) {
    const Key value = plainValueKey(project(source[i]));
    if (destinationPlaces.contains(value) || sourcePlaces.at(value) != i) continue;
    const auto [writtenIn, index] = place(true, i);
    auto entry = context.enterScope(writtenIn, destinationOwner, key, index);
    context.emitEntryRemoved(key, writtenIn);
    if (covered(value, false)) context.weighAsHarmless();
  }
}

// Each value written in its own version's list, at its index there.
template <typename Values, typename Project, typename Covered>
void compareValueSets(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                      ConfigKey key, const Values& source, const Values& destination, Project project,
                      Covered covered) {
  compareValueSets(context, sourceOwner, destinationOwner, key, source, destination, project, covered,
                   [&](bool inSource, std::size_t index) {
                     return std::pair(inSource ? sourceOwner : destinationOwner, index);
                   });
}

template <typename Values, typename Project>
void compareValueSets(Context& context, const openapi::Node* sourceOwner, const openapi::Node* destinationOwner,
                      ConfigKey key, const Values& source, const Values& destination, Project project) {
  compareValueSets(context, sourceOwner, destinationOwner, key, source, destination, project,
                   [](const auto&, bool) { return false; });
}

}  // namespace zarvane::openapi_diff
