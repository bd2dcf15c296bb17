#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "openapi/src/compact_array.h"

namespace zarvane::openapi {

// Values under keys (texts unless another type is given), in order of the keys (byte order
// for texts), held in one sorted array: an entry costs its key and its value and no block of
// its own, which a tree of a large document's many small maps would spend per entry, and an
// empty map a word. Adding or removing an entry moves the later ones, so
// iterators and references into the map last only until it changes. A reader adds the
// members of an object in key order, at the end, where adding moves nothing. The interface
// is the part of std::map's that the model uses; keys are not to be changed in place.
template <typename Value, typename Key = std::string>
class KeyedMap {
  // Texts are looked up by views, other keys by value.
  using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using size_type = std::size_t;

 private:
  // In model memory, as the nodes holding the map are.
  using Entries = CompactArray<value_type>;

 public:
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;
  using reverse_iterator = typename Entries::reverse_iterator;
  using const_reverse_iterator = typename Entries::const_reverse_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.begin(); }
  const_iterator cend() const { return entries_.end(); }
  reverse_iterator rbegin() { return entries_.rbegin(); }
  reverse_iterator rend() { return entries_.rend(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  // Makes room for count entries in all, for an owner that knows how many are coming.
  void reserve(size_type count) { entries_.reserve(count); }

  iterator lower_bound(KeyView key) { return std::lower_bound(begin(), end(), key, keyBefore); }
  const_iterator lower_bound(KeyView key) const { return std::lower_bound(begin(), end(), key, keyBefore); }
  iterator find(KeyView key) {
    auto place = lower_bound(key);
    return place != end() && place->first == key ? place : end();
  }
  const_iterator find(KeyView key) const {
    auto place = lower_bound(key);
    return place != end() && place->first == key ? place : end();
  }
  bool contains(KeyView key) const { return find(key) != end(); }
  size_type count(KeyView key) const { return contains(key) ? 1 : 0; }

  // std::out_of_range for an absent key.
  Value& at(KeyView key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
  const Value& at(KeyView key) const {
    auto found = find(key);
    if (found == end()) {
      throw std::out_of_range("No entry under the key");
    }
    return found->second;
  }
  // The value under the key, a default one added when the key is absent.
  Value& operator[](KeyView key) { return try_emplace(key).first->second; }

  // Adds the entry unless the key is taken; the entry under the key, and whether it is new.
  // The key is made, and args used, only for a new entry.
  template <typename... Args>
  std::pair<iterator, bool> try_emplace(KeyView key, Args&&... args) {
    auto place = lower_bound(key);
    if (place != end() && place->first == key) {
      return {place, false};
    }
    return {insertAt(place, key, Value(std::forward<Args>(args)...)), true};
  }
  std::pair<iterator, bool> emplace(KeyView key, Value value) { return try_emplace(key, std::move(value)); }
  // As emplace, trying first the place given, where the key goes when the caller found it.
  iterator emplace_hint(const_iterator hint, Key key, Value value) {
    const bool fits = (hint == end() || key < hint->first) && (hint == begin() || std::prev(hint)->first < key);
    if (!fits) {
      return emplace(std::move(key), std::move(value)).first;
    }
    return entries_.emplace(hint, std::move(key), std::move(value));
  }

  // Adds an entry at place, which must be where the key goes, the key being free: for a
  // caller that searched already, no second search, and the key made in the entry itself.
  iterator insertAt(const_iterator place, KeyView key, Value value) {
    return entries_.emplace(place, key, std::move(value));
  }

  iterator erase(const_iterator position) { return entries_.erase(position); }
  size_type erase(KeyView key) {
    auto found = find(key);
    if (found == end()) {
      return 0;
    }
    entries_.erase(found);
    return 1;
  }

 private:
  static bool keyBefore(const value_type& entry, KeyView key) { return KeyView(entry.first) < key; }

  Entries entries_;
};

}  // namespace zarvane::openapi
