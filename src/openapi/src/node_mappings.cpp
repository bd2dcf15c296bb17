#include "openapi/src/node_mappings.h"

#include <stdexcept>

namespace zarvane::openapi {

namespace {

// How many numbers past the last slot a node may have and still get a slot: a read maps
// nearly every node it makes, so only a node made long after lands further out.
constexpr std::size_t slotReach = 4096;

}  // namespace

void NodeMappings::const_iterator::skipEmptySlots() {
  const Slot* end = owner_->slots_.data() + owner_->slots_.size();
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
  const_iterator first(this, slots_.data(), spilled_.begin());
  if (first.slot_ == nullptr) {
    return first;
  }
  first.skipEmptySlots();
  return first;
}

NodeMappings::const_iterator NodeMappings::end() const { return const_iterator(this, nullptr, spilled_.end()); }

NodeMappings::const_iterator NodeMappings::find(const Node* node) const {
  const std::uint32_t number = numberOf(node);
  if (const std::size_t place = placeOf(number); place < slots_.size()) {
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

const jv::JV* NodeMappings::at(const Node* node) const {
  auto found = find(node);
  if (found == end()) {
    throw std::out_of_range("No value is mapped to the node");
  }
  return found->second;
}

std::optional<std::int32_t> NodeMappings::distanceOf(const void* address, std::uintptr_t base) {
  if (address == nullptr) {
    return none;
  }
  const auto bytes = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(address) - base);
  const std::intptr_t words = bytes / wordBytes;
  if (bytes % wordBytes != 0 || words <= none || words > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(words);
}

void NodeMappings::set(const Node* node, const jv::JV* value) {
  const std::uint32_t number = numberOf(node);
  if (slots_.empty() && spilled_.empty()) {
    first_ = number;
    nodeBase_ = reinterpret_cast<std::uintptr_t>(node);
    valueBase_ = value != nullptr ? reinterpret_cast<std::uintptr_t>(value) : nodeBase_;
  }
  const std::size_t place = placeOf(number);
  if (place >= slots_.size() && place < slots_.size() + slotReach) {
    slots_.resize(place + 1, Slot{none, none});
  }
  if (place < slots_.size()) {
    Slot& slot = slots_[place];
    const std::optional<std::int32_t> nodeDistance = distanceOf(node, nodeBase_);
    const std::optional<std::int32_t> valueDistance = distanceOf(value, valueBase_);
    if (nodeDistance && valueDistance) {
      // A node spilled before its number came within reach moves here.
      if (slot.node == none && (spilled_.empty() || spilled_.erase(number) == 0)) {
        ++size_;
      }
      slot = {*nodeDistance, *valueDistance};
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

void NodeMappings::clear() {
  slots_.clear();
  spilled_.clear();
  size_ = 0;
}

void NodeMappings::reserve(std::size_t count) { slots_.reserve(count); }

}  // namespace zarvane::openapi
