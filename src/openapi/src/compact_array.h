#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "openapi/src/node_pool.h"

namespace zarvane::openapi {

// An array in model memory that takes one word in its owner: its count and room sit in a
// header before the items, in a block made for the first item. Most maps and lists of a
// large document's nodes are empty, and cost that word instead of a vector's three. Adding
// or removing an item moves the later ones; iterators and references last until the array
// changes. Items must move without throwing.
template <typename T>
class CompactArray {
  static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>);
  struct Header {
    std::uint32_t size;
    std::uint32_t capacity;
  };
  static_assert(alignof(T) <= alignof(void*) && sizeof(Header) % alignof(T) == 0, "items follow the header");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  CompactArray() = default;
  CompactArray(CompactArray&& other) noexcept : header_(std::exchange(other.header_, nullptr)) {}
  CompactArray& operator=(CompactArray&& other) noexcept {
    if (this != &other) {
      release();
      header_ = std::exchange(other.header_, nullptr);
    }
    return *this;
  }
  ~CompactArray() { release(); }

  T* begin() { return header_ ? itemsOf(header_) : nullptr; }
  T* end() { return begin() + size(); }
  const T* begin() const { return header_ ? itemsOf(header_) : nullptr; }
  const T* end() const { return begin() + size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const { return header_ ? header_->size : 0; }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t index) { return begin()[index]; }
  const T& operator[](std::size_t index) const { return begin()[index]; }
  // std::out_of_range past the end.
  T& at(std::size_t index) { return const_cast<T&>(std::as_const(*this).at(index)); }
  const T& at(std::size_t index) const {
    if (index >= size()) {
      throw std::out_of_range("No item at the index");
    }
    return begin()[index];
  }
  T& front() { return *begin(); }
  const T& front() const { return *begin(); }
  T& back() { return end()[-1]; }
  const T& back() const { return end()[-1]; }

  // Destroys the items, keeping the room.
  void clear() {
    if (header_) {
      std::destroy_n(begin(), header_->size);
      header_->size = 0;
    }
  }

  // Makes an item before position; the new item.
  template <typename... Args>
  T* emplace(const T* position, Args&&... args) {
    const std::size_t index = static_cast<std::size_t>(position - begin());
    const std::size_t count = size();
    if (count == capacity()) {
      return grow(index, std::forward<Args>(args)...);
    }
    if (index == count) {
      return appendInRoom(std::forward<Args>(args)...);
    }
    T* items = begin();
    T made(std::forward<Args>(args)...);
    ::new (static_cast<void*>(items + count)) T(std::move(items[count - 1]));
    std::move_backward(items + index, items + count - 1, items + count);
    items[index] = std::move(made);
    ++header_->size;
    return items + index;
  }

  // Makes room for count items in all, moving the items at most once.
  void reserve(std::size_t count) {
    if (count > capacity()) {
      regrow(count);
    }
  }

  void push_back(T item) {
    if (size() == capacity()) {
      grow(size(), std::move(item));
    } else {
      appendInRoom(std::move(item));
    }
  }

  // Removes the item at position; the item after it.
  T* erase(const T* position) {
    T* items = begin();
    const std::size_t index = static_cast<std::size_t>(position - items);
    std::move(items + index + 1, end(), items + index);
    std::destroy_at(end() - 1);
    --header_->size;
    return items + index;
  }

 private:
  static T* itemsOf(Header* header) { return reinterpret_cast<T*>(header + 1); }
  std::size_t capacity() const { return header_ ? header_->capacity : 0; }

  // Makes an item after the last, where there is room.
  template <typename... Args>
  T* appendInRoom(Args&&... args) {
    T* made = ::new (static_cast<void*>(end())) T(std::forward<Args>(args)...);
    ++header_->size;
    return made;
  }
  static std::size_t bytesFor(std::size_t capacity) { return sizeof(Header) + capacity * sizeof(T); }

  // Moves the items to a block of twice the room, the new one made at index first, so that
  // a failure to make it leaves the array as it was.
  template <typename... Args>
  T* grow(std::size_t index, Args&&... args) {
    const std::size_t count = size();
    const std::size_t capacity = count == 0 ? 1 : 2 * count;
    if (capacity > UINT32_MAX) {
      throw std::bad_array_new_length();
    }
    auto* grown = static_cast<Header*>(allocatePooled(bytesFor(capacity)));
    T* items = itemsOf(grown);
    try {
      ::new (static_cast<void*>(items + index)) T(std::forward<Args>(args)...);
    } catch (...) {
      freePooled(grown, bytesFor(capacity));
      throw;
    }
    std::uninitialized_move(begin(), begin() + index, items);
    std::uninitialized_move(begin() + index, end(), items + index + 1);
    release();
    grown->size = static_cast<std::uint32_t>(count + 1);
    grown->capacity = static_cast<std::uint32_t>(capacity);
    header_ = grown;
    return items + index;
  }

  // Moves the items to a block of the room given, which holds them.
  void regrow(std::size_t capacity) {
    if (capacity > UINT32_MAX) {
      throw std::bad_array_new_length();
    }
    auto* grown = static_cast<Header*>(allocatePooled(bytesFor(capacity)));
    const std::size_t count = size();
    std::uninitialized_move(begin(), end(), itemsOf(grown));
    release();
    grown->size = static_cast<std::uint32_t>(count);
    grown->capacity = static_cast<std::uint32_t>(capacity);
    header_ = grown;
  }

  void release() noexcept {
    if (header_) {
      std::destroy_n(begin(), header_->size);
      freePooled(header_, bytesFor(header_->capacity));
      header_ = nullptr;
    }
  }

  Header* header_ = nullptr;
};

}  // namespace zarvane::openapi
