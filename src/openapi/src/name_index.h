#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::openapi {

// Values by name for the lookups of one read, the names viewed, not copied: open addressing
// in one array of a power-of-two size kept at most half full, each entry holding the hash of
// its name. A lookup mostly reads one entry and compares one name, with no division and no
// block per entry, which counts where every reference of a large document looks one up.
template <typename T>
class NameIndex {
 public:
  // The name must not be held yet and must outlive the index; the value must not be null.
  void add(std::string_view name, T* value) {
    if ((size_ + 1) * 2 > entries_.size()) {
      grow();
    }
    place(Entry{hashOf(name), name, value});
    ++size_;
  }

  // The value under name, or null.
  T* find(std::string_view name) const {
    if (size_ == 0) {
      return nullptr;
    }
    const std::uint64_t hash = hashOf(name);
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Entry& entry = entries_[at];
      if (entry.value == nullptr) {
        return nullptr;
      }
      if (entry.hash == hash && entry.name == name) {
        return entry.value;
      }
    }
  }

  void clear() {
    entries_.clear();
    size_ = 0;
  }

 private:
  struct Entry {
    std::uint64_t hash = 0;
    std::string_view name;
    T* value = nullptr;  // null: an empty entry
  };

  static std::uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

  void place(const Entry& added) {
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = added.hash & mask;
    while (entries_[at].value != nullptr) {
      at = (at + 1) & mask;
    }
    entries_[at] = added;
  }

  void grow() {
    std::vector<Entry> held = std::exchange(entries_, std::vector<Entry>(entries_.empty() ? 16 : entries_.size() * 2));
    for (const Entry& entry : held) {
      if (entry.value != nullptr) {
        place(entry);
      }
    }
  }

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
};

}  // namespace zarvane::openapi
