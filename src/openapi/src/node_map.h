#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

// Keyed children in byte order of their keys; a value is a node or a Reference to one.
using NodeMap = KeyedMap<std::unique_ptr<Node>>;
// Children in document order; an entry is a node or a Reference to one. In model memory, as
// the nodes holding the list are, and a word while empty.
using NodeList = CompactArray<std::unique_ptr<Node>>;
// Owned children of one kind in document order, such as servers: a word while empty.
template <typename T>
using OwnedList = CompactArray<std::unique_ptr<T>>;

// The entry as stored, or null.
inline Node* findNode(const NodeMap& map, std::string_view key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : found->second.get();
}

// The entry resolved and taken as a T, or null.
template <typename T>
T* findResolved(const NodeMap& map, std::string_view key) {
  return resolveAs<T>(findNode(map, key));
}

// Whether the last key sorts before key, mostly told by their first bytes with no text
// comparison.
inline bool lastKeyBefore(std::string_view last, std::string_view key) {
  if (!last.empty() && !key.empty() && last.front() != key.front()) {
    return static_cast<unsigned char>(last.front()) < static_cast<unsigned char>(key.front());
  }
  return last < key;
}

// Where key's entry is or would go. A reader adds the members of an object in key order,
// which is the map's order, so the end is tried before a search.
inline NodeMap::iterator keyPlace(NodeMap& map, std::string_view key) {
  if (map.empty() || lastKeyBefore(map.rbegin()->first, key)) {
    return map.end();
  }
  return map.lower_bound(key);
}

// Where a new entry for key goes; a taken key raises the message before anything is made.
// The message is a text, or a function making it, so that adding under a free key (the
// common case) builds no text.
template <typename Message>
NodeMap::iterator freeKeyPlace(NodeMap& map, std::string_view key, Message&& message) {
  auto place = keyPlace(map, key);
  if (place != map.end() && place->first == key) {
    if constexpr (std::is_invocable_v<Message>) {
      throw std::runtime_error(message());
    } else {
      throw std::runtime_error(message);
    }
  }
  return place;
}

// Stores node under key at place, which must be where the key goes, the key being free.
template <typename T>
T* insertNodeAt(NodeMap& map, NodeMap::const_iterator place, std::string_view key, std::unique_ptr<T> node) {
  T* stored = node.get();
  map.insertAt(place, key, std::move(node));
  return stored;
}

template <typename T>
T* insertNode(NodeMap& map, std::string_view key, std::unique_ptr<T> node) {
  return insertNodeAt(map, keyPlace(map, key), key, std::move(node));
}

// A new T made with parent, stored under a free key; a taken key raises message first.
template <typename T, typename Message>
T* addNewEntry(NodeMap& map, std::string_view key, Node* parent, Message&& message) {
  auto place = freeKeyPlace(map, key, message);
  return insertNodeAt(map, place, key, std::make_unique<T>(parent));
}

// A new reference to target (or to a given reference's target) under a free key.
template <typename Message>
Reference* addReferenceEntry(NodeMap& map, std::string_view key, Node* target, Node* parent, Message&& message) {
  auto place = freeKeyPlace(map, key, message);
  return insertNodeAt(map, place, key, target->addReference(parent));
}

template <typename T>
T* appendNode(NodeList& list, std::unique_ptr<T> node) {
  T* stored = node.get();
  list.push_back(std::move(node));
  return stored;
}

// Puts node into the slot first and only then destroys what the slot held, so that
// pointing a slot again at the target it refers to never leaves the target unreferenced.
template <typename Slot, typename T>
T* replaceSlot(Slot& slot, std::unique_ptr<T> node) {
  T* stored = node.get();
  Slot old = std::move(slot);
  slot = std::move(node);
  old.reset();
  return stored;
}

// Erases the element at the index; later elements move forward.
template <typename List>
void eraseAt(List& list, std::size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Erases the entry of the key; an absent key changes nothing.
template <typename Map>
void eraseKey(Map& map, std::string_view key) {
  auto found = map.find(key);
  if (found != map.end()) {
    map.erase(found);
  }
}

// Finds the position of a keyed object by identity, walking in key order.
template <typename Map, typename T>
std::optional<std::string> keyOfNode(const Map& map, const T* node) {
  for (const auto& [key, value] : map) {
    if (value.get() == node) {
      return key;
    }
  }
  return std::nullopt;
}

// Walks a NodeMap yielding (key, entry resolved and taken as a T, null when that fails).
template <typename T>
class ResolvedEntryIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = std::pair<const std::string&, T*>;

  ResolvedEntryIterator() = default;
  explicit ResolvedEntryIterator(NodeMap::const_iterator position) : position_(position) {}

  value_type operator*() const { return {position_->first, resolveAs<T>(position_->second.get())}; }
  ResolvedEntryIterator& operator++() {
    ++position_;
    return *this;
  }
  ResolvedEntryIterator operator++(int) {
    ResolvedEntryIterator old = *this;
    ++position_;
    return old;
  }
  bool operator==(const ResolvedEntryIterator& other) const { return position_ == other.position_; }

 private:
  NodeMap::const_iterator position_;
};

}  // namespace zarvane::openapi
