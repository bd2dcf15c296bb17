#include "jv/src/shared_keys.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace zarvane::jv {

namespace {

struct KeyStore {
  std::mutex mutex;
  // A deque keeps each stored key where it is as more are added.
  std::deque<std::string> keys;
  // Keyed by views of the stored keys, so a lookup needs no string. The standard hash of a
  // view keeps each entry's hash with it: a bucket is searched without hashing again every
  // long key it holds (documents and texts extracted from them have many).
  std::unordered_map<std::string_view, const std::string*> byText;
};

}  // namespace

const std::string& sharedKey(std::string_view key) {
  // Never destroyed: members of trees that outlive static destruction may still refer to it.
  static auto* store = new KeyStore();
  const std::scoped_lock lock(store->mutex);
  if (const auto found = store->byText.find(key); found != store->byText.end()) return *found->second;
  const std::string& stored = store->keys.emplace_back(key);
  store->byText.emplace(stored, &stored);
  return stored;
}

}  // namespace zarvane::jv
