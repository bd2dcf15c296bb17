#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/node.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

// Keyed children in byte order of their keys; a value is a node or a Reference to one.
using NodeMap = std::map<std::string, std::unique_ptr<Node>, std::less<>>;
// Children in document order; an entry is a node or a Reference to one.
using NodeList = std::vector<std::unique_ptr<Node>>;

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

// Refuses a taken key before anything is made.
inline void requireFreeKey(const NodeMap& map, std::string_view key, const std::string& message) {
  if (map.contains(key)) {
    throw std::runtime_error(message);
  }
}

template <typename T>
T* insertNode(NodeMap& map, std::string_view key, std::unique_ptr<T> node) {
  T* stored = node.get();
  map.emplace(std::string(key), std::move(node));
  return stored;
}

// A new T made with parent, stored under a free key; a taken key raises message first.
template <typename T>
T* addNewEntry(NodeMap& map, std::string_view key, Node* parent, const std::string& message) {
  requireFreeKey(map, key, message);
  return insertNode(map, key, std::make_unique<T>(parent));
}

// A new reference to target (or to a given reference's target) under a free key.
inline Reference* addReferenceEntry(NodeMap& map, std::string_view key, Node* target, Node* parent,
                                    const std::string& message) {
  requireFreeKey(map, key, message);
  return insertNode(map, key, target->addReference(parent));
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
template <typename T>
void eraseAt(std::vector<T>& list, std::size_t index) {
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
