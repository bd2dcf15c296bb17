#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi/src/short_text.h"

namespace zarvane::openapi {

// Values by name for the lookups of one read, the names viewed, not copied: open addressing
// in an array of a power-of-two size kept at most half full, each slot holding half of its
// name's hash, whose low bits choose the slot, and the place of the name and value in a list
// in the order added, so that growing moves slots without hashing a name again. A lookup
// mostly reads one slot and compares one name, with no division and no block per entry,
// which counts where every reference of a large document looks one up; a slot of a word
// leaves the mostly empty array small.
template <typename T>
class NameIndex {
 public:
  // The name must not be held yet and must outlive the index; the value must not be null.
  void add(std::string_view name, T* value) {
    if ((named_.size() + 1) * 2 > slots_.size()) {
      grow();
    }
    named_.push_back(Named{name, value});
    place(Slot{hashOf(name), static_cast<std::uint32_t>(named_.size())});
  }

  // The value under name, or null.
  T* find(std::string_view name) const {
    if (named_.empty()) {
      return nullptr;
    }
    const std::uint32_t hash = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.place == 0) {
        return nullptr;
      }
      if (slot.hash == hash && sameShortText(named_[slot.place - 1].name, name)) {
        return named_[slot.place - 1].value;
      }
    }
  }

  void clear() {
    slots_.clear();
    named_.clear();
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    // One past the entry's index in named_; 0 for an empty slot.
    std::uint32_t place = 0;
  };
  struct Named {
    std::string_view name;
    T* value;
  };

  // The high half of the hash, the better mixed one.
  static std::uint32_t hashOf(std::string_view name) { return static_cast<std::uint32_t>(hashShortText(name) >> 32); }

  void place(const Slot& added) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = added.hash & mask;
    while (slots_[at].place != 0) {
      at = (at + 1) & mask;
    }
    slots_[at] = added;
  }

  void grow() {
    std::vector<Slot> held = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
    for (const Slot& slot : held) {
      if (slot.place != 0) {
        place(slot);
      }
    }
  }

  std::vector<Slot> slots_;
  std::vector<Named> named_;
};

}  // namespace zarvane::openapi
