/*
 * Keeps the map from nodes to source values in two stores: an array indexed by node number and a
 * hash table for entries the array cannot take. Lookups and iteration go through the array first
 * and the table second. An entry lives in one store at a time, and setAnywhere moves it when its
 * node comes within reach or its addresses stop fitting.
 */
#include "openapi/src/node_mappings.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace zarvane::openapi {

namespace {

// How many numbers past the last slot a node may have and still get a slot: a read maps
// nearly every node it makes, so only a node made long after lands further out.
constexpr std::size_t slotReach = 4096;

}  // namespace

// The iterator turns into a table iterator by setting slot_ to null, which is how the other
// members tell the two stages apart.
void NodeMappings::const_iterator::skipEmptySlots() {
  const Slot* end = owner_->slots_.get() + owner_->used_;
  while (slot_ != end && slot_->node == none) {
    ++slot_;
  }
  if (slot_ == end) {
    slot_ = nullptr;
    spill_ = owner_->spilled_.begin();
    return;
  }
  entry_ = owner_->entryOf(*slot_);
}

NodeMappings::const_iterator& NodeMappings::const_iterator::operator++() {
  if (slot_ != nullptr) {
    ++slot_;
    skipEmptySlots();
  } else {
    ++spill_;
  }
  return *this;
}

NodeMappings::const_iterator NodeMappings::begin() const {
  const_iterator first(this, slots_.get(), spilled_.begin());
  if (first.slot_ == nullptr) {
    return first;
  }
  first.skipEmptySlots();
  return first;
}

NodeMappings::const_iterator NodeMappings::end() const { return const_iterator(this, nullptr, spilled_.end()); }

// An emptied slot does not end the search, since setAnywhere empties a slot when it sends that
// node's entry to the table.
NodeMappings::const_iterator NodeMappings::find(const Node* node) const {
  const std::uint32_t number = numberOf(node);
  if (const std::size_t place = placeOf(number); place < used_) {
    const Slot& slot = slots_[place];
    if (slot.node != none && addressAt(slot.node, nodeBase_) == node) {
      const_iterator found(this, &slot, {});
      found.entry_ = entryOf(slot);
      return found;
    }
  }
  if (!spilled_.empty()) {
    auto found = spilled_.find(number);
    if (found != spilled_.end() && found->second.first == node) {
      return const_iterator(this, nullptr, found);
    }
  }
  return end();
}

// A node mapped to null gives null; only an unmapped node throws.
const jv::JV* NodeMappings::at(const Node* node) const {
  auto found = find(node);
  if (found == end()) {
    throw std::out_of_range("No value is mapped to the node");
  }
  return found->second;
}

void NodeMappings::setAnywhere(const Node* node, const jv::JV* value) {
  const std::uint32_t number = numberOf(node);
  if (used_ == 0 && spilled_.empty()) {
    // Starting a word below the address gives the first entry distance 1, as 0 means empty. If its
    // value is null, value distances count from the node's base instead.
    first_ = number;
    nodeBase_ = reinterpret_cast<std::uintptr_t>(node) - wordBytes;
    valueBase_ = (value != nullptr ? reinterpret_cast<std::uintptr_t>(value) : nodeBase_ + wordBytes) - wordBytes;
  }
  const std::size_t place = placeOf(number);
  const std::int32_t nodeDistance = distanceOf(node, nodeBase_);
  const std::int32_t valueDistance = value != nullptr ? distanceOf(value, valueBase_) : none;
  const bool held = nodeDistance != none && (valueDistance != none || value == nullptr);
  // With used_ at 10, place 4105 still grows the array while 4106 goes to the table. A node
  // numbered before first_ wraps to a huge place and goes there too.
  if (held && place >= capacity_ && place < used_ + slotReach) {
    grow(std::max(place + 1, 2 * capacity_));
  }
  if (place < capacity_) {
    for (; used_ <= place; ++used_) {
      slots_[used_] = Slot{none, none};
    }
    Slot& slot = slots_[place];
    if (held) {
      // A node spilled before its number came within reach moves here.
      if (slot.node == none && (spilled_.empty() || spilled_.erase(number) == 0)) {
        ++size_;
      }
      slot = {nodeDistance, valueDistance};
      return;
    }
    // Addresses the slot cannot hold: the entry goes to the table instead.
    if (slot.node != none) {
      slot.node = none;
      --size_;
    }
  }
  if (spilled_.insert_or_assign(number, value_type(node, value)).second) {
    ++size_;
  }
}

void NodeMappings::grow(std::size_t capacity) {
  std::unique_ptr<Slot[], FreeSlots> grown(static_cast<Slot*>(std::malloc(capacity * sizeof(Slot))));
  if (!grown) {
    throw std::bad_alloc();
  }
  // Only the first used_ slots were ever set, so only they are copied.
  std::copy_n(slots_.get(), used_, grown.get());
  slots_ = std::move(grown);
  capacity_ = capacity;
}

// Keeps the array's room; the next entry sets first_ and both bases anew.
void NodeMappings::clear() {
  std::fill_n(slots_.get(), used_, Slot{none, none});
  used_ = 0;
  spilled_.clear();
  size_ = 0;
}

void NodeMappings::reserve(std::size_t count) {
  if (count > capacity_) {
    grow(count);
  }
}

}  // namespace zarvane::openapi
