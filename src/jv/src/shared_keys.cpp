#include "jv/src/shared_keys.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace zarvane::jv {

namespace {

// Finds a stored key by a view of its text, without making a string to look it up.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct KeyStore {
  std::mutex mutex;
  // A node-based set: a stored key keeps its address as the set grows.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> keys;
};

}  // namespace

const std::string& sharedKey(std::string_view key) {
  // Never destroyed: members of trees that outlive static destruction may still refer to it.
  static auto* store = new KeyStore();
  const std::scoped_lock lock(store->mutex);
  if (const auto found = store->keys.find(key); found != store->keys.end()) return *found;
  return *store->keys.emplace(key).first;
}

}  // namespace zarvane::jv
