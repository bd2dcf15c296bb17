#include "jv/src/shared_keys.h"

#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace zarvane::jv {

namespace {

// The stored keys, found through an open-addressed table of their hashes: a lookup reads one
// stretch of slots and compares text only where a slot's hash matches, where a node-based map
// would chase a pointer for each entry of a bucket (most of a document's members are read
// through here).
class KeyStore {
 public:
  const std::string& intern(std::string_view key) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::scoped_lock lock(mutex_);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.key == nullptr) return add(at, hash, key);
      if (slot.hash == hash && *slot.key == key) return *slot.key;
    }
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    const std::string* key = nullptr;
  };

  const std::string& add(std::size_t at, std::size_t hash, std::string_view key) {
    // A deque keeps each stored key where it is as more are added.
    const std::string& stored = keys_.emplace_back(key);
    slots_[at] = Slot{hash, &stored};
    // At most half the slots are taken, so a search meets an empty one soon.
    if (2 * keys_.size() > slots_.size()) grow();
    return stored;
  }

  void grow() {
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(2 * slots_.size()));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.key == nullptr) continue;
      std::size_t at = slot.hash & mask;
      while (slots_[at].key != nullptr) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  std::mutex mutex_;
  std::deque<std::string> keys_;
  // A power of two, so that a hash finds its first slot by a mask.
  std::vector<Slot> slots_ = std::vector<Slot>(1024);
};

}  // namespace

const std::string& sharedKey(std::string_view key) {
  // Never destroyed: members of trees that outlive static destruction may still refer to it.
  static auto* store = new KeyStore();
  return store->intern(key);
}

}  // namespace zarvane::jv
