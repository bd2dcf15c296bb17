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

  // A multiplication per word of the name: names are short, and a general byte hash costs
  // more than the rest of a lookup. Each step is one-to-one, so names of a length that differ
  // in one word differ before the last step. The high half, the better mixed one.
  static std::uint32_t hashOf(std::string_view name) {
    const char* bytes = name.data();
    std::size_t left = name.size();
    std::uint64_t hash = left * 0x9E3779B97F4A7C15ULL;
    for (; left >= 8; left -= 8, bytes += 8) {
      hash = mix(hash ^ loadWord<std::uint64_t>(bytes));
    }
    if (left >= 4) {
      // Two words that overlap cover 4 to 7 bytes.
      hash = mix(hash ^ (loadWord<std::uint32_t>(bytes) | std::uint64_t{loadWord<std::uint32_t>(bytes + left - 4)} << 32));
    } else if (left > 0) {
      // The first, middle and last bytes cover 1 to 3 bytes.
      hash = mix(hash ^ (std::uint64_t{byte(bytes[0])} | std::uint64_t{byte(bytes[left / 2])} << 8 |
                         std::uint64_t{byte(bytes[left - 1])} << 16));
    }
    return static_cast<std::uint32_t>(mix(hash) >> 32);
  }

  static std::uint64_t mix(std::uint64_t value) {
    value *= 0xBF58476D1CE4E5B9ULL;
    return value ^ (value >> 31);
  }

  static unsigned char byte(char value) { return static_cast<unsigned char>(value); }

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
