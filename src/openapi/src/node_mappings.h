#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "openapi/src/node.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// The source value of each node read from a document. A read numbers the nodes it makes in
// a row, so an entry sits in one array at its node's number less the first one's: adding is
// a store in order and finding a load, with no per-entry block and no hashing. Nodes
// numbered outside that stretch (made long after, say) go to a table by number. An entry
// names its node by address and number alike, so it may outlive its node: a node made later
// at the same address has another number and never meets the old entry. The nodes of a read
// lie near one another in memory, and so do its values: a slot of the array holds each of
// its two addresses as a distance in words from the first entry's, one word for both, and an
// entry whose distances do not fit goes to the table.
class NodeMappings {
  // A slot of the array: the distances of its node and of its value from the bases.
  struct Slot {
    std::int32_t node;
    std::int32_t value;
  };

 public:
  using value_type = std::pair<const Node*, const jv::JV*>;

  // Entries in no meaningful order. The entry an iterator gives lasts until it moves.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = NodeMappings::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return slot_ != nullptr ? entry_ : spill_->second; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const {
      return slot_ == other.slot_ && (slot_ != nullptr || spill_ == other.spill_);
    }

   private:
    friend class NodeMappings;
    using Spill = std::unordered_map<std::uint32_t, value_type>::const_iterator;
    const_iterator(const NodeMappings* owner, const Slot* slot, Spill spill)
        : owner_(owner), slot_(slot), spill_(spill) {}
    // Moves on from slot_ to the next filled slot, or else to the table.
    void skipEmptySlots();

    const NodeMappings* owner_ = nullptr;
    // The slot in the array, or null once in the table.
    const Slot* slot_ = nullptr;
    // The entry of slot_.
    value_type entry_;
    Spill spill_;
  };
  using iterator = const_iterator;

  const_iterator begin() const;
  const_iterator end() const;
  const_iterator find(const Node* node) const;
  // The value of a mapped node; std::out_of_range for another.
  const jv::JV* at(const Node* node) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Maps the node to the value, in place of any value before. Inline, as a reader maps
  // nearly every node it makes.
  void set(const Node* node, const jv::JV* value) {
    // Nearly every entry of a read: a slot within the room made holds both addresses and no
    // table entry can stand for the node, so nothing but the slot (and any before it) changes.
    const std::size_t place = placeOf(numberOf(node));
    if (place < capacity_ && used_ != 0 && spilled_.empty()) {
      const std::int32_t nodeDistance = distanceOf(node, nodeBase_);
      const std::int32_t valueDistance = value != nullptr ? distanceOf(value, valueBase_) : none;
      if (nodeDistance != none && (valueDistance != none || value == nullptr)) {
        if (place >= used_) {
          std::fill(slots_.get() + used_, slots_.get() + place, Slot{none, none});
          used_ = place + 1;
          ++size_;
        } else {
          size_ += slots_[place].node == none ? 1 : 0;
        }
        slots_[place] = {nodeDistance, valueDistance};
        return;
      }
    }
    setAnywhere(node, value);
  }
  void clear();
  // Makes room for as many entries for the nodes made from now on.
  void reserve(std::size_t count);
  // Removes every entry for which erase returns true; erase may be given entries whose node
  // is gone, so it must not look at them.
  template <typename Predicate>
  void eraseIf(Predicate&& erase);

 private:
  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };

  // The distance of an empty slot's node, and of a null value: the bases lie a word before
  // the first entry's addresses, so that no address of a slot is at distance 0.
  static constexpr std::int32_t none = 0;
  static constexpr std::uintptr_t wordBytes = sizeof(void*);
  static constexpr int wordShift = std::countr_zero(wordBytes);

  static std::uint32_t numberOf(const Node* node) { return static_cast<std::uint32_t>(NodeCreationHash{}(node)); }
  // The array index of a node number, wrapping like the numbers do.
  std::size_t placeOf(std::uint32_t number) const { return static_cast<std::uint32_t>(number - first_); }
  // The distance in words of an address from a base, or none when a slot cannot hold it.
  static std::int32_t distanceOf(const void* address, std::uintptr_t base) {
    const std::uintptr_t bytes = reinterpret_cast<std::uintptr_t>(address) - base;
    const std::intptr_t words = static_cast<std::intptr_t>(bytes) >> wordShift;
    const bool held = (bytes & (wordBytes - 1)) == 0 && static_cast<std::int32_t>(words) == words;
    return held ? static_cast<std::int32_t>(words) : none;
  }
  static const void* addressAt(std::int32_t distance, std::uintptr_t base) {
    return distance == none ? nullptr
                            : reinterpret_cast<const void*>(
                                  base + (static_cast<std::uintptr_t>(std::intptr_t{distance}) << wordShift));
  }
  value_type entryOf(const Slot& slot) const {
    return {static_cast<const Node*>(addressAt(slot.node, nodeBase_)),
            static_cast<const jv::JV*>(addressAt(slot.value, valueBase_))};
  }
  // set for any entry: the first, one out of reach or to the table, one leaving the table.
  void setAnywhere(const Node* node, const jv::JV* value);
  // Makes the array hold at least capacity slots.
  void grow(std::size_t capacity);

  // Room that the system hands out untouched, so that room never filled costs no memory: the
  // slots up to the last one filled are in use and set, the others are not.
  std::unique_ptr<Slot[], FreeSlots> slots_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  // The number of the node in the first slot, set by the first entry.
  std::uint32_t first_ = 0;
  // The addresses that distances count from, a word before those of the first entry.
  std::uintptr_t nodeBase_ = 0;
  std::uintptr_t valueBase_ = 0;
  std::unordered_map<std::uint32_t, value_type> spilled_;
  std::size_t size_ = 0;
};

template <typename Predicate>
void NodeMappings::eraseIf(Predicate&& erase) {
  for (Slot& slot : std::span(slots_.get(), used_)) {
    if (slot.node != none && erase(static_cast<const value_type&>(entryOf(slot)))) {
      slot.node = none;
      --size_;
    }
  }
  size_ -= std::erase_if(spilled_, [&](const auto& entry) { return erase(entry.second); });
}

}  // namespace zarvane::openapi
