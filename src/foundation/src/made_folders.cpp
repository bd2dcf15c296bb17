/*
 * Keeps one process-wide table of folders, guarded by a single mutex, that maps a holding folder's
 * device and inode plus a name to the identity of the folder made there and its maker. What find
 * returns is meant for same, which compares it with the present status of that name. An atomic
 * count, refreshed under the lock after each change, lets an empty table be answered without
 * locking.
 */
#include "foundation/src/made_folders.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace zarvane::made_folders {
namespace {

struct Key {
  dev_t device;
  ino_t inode;
  std::string name;
};

// Borrows the name, so that a lookup need not copy it into a string.
struct KeyView {
  dev_t device;
  ino_t inode;
  std::string_view name;
};

struct Before {
  using is_transparent = void;
  template <class One, class Other>
  bool operator()(const One& one, const Other& other) const {
    return std::tie(one.device, one.inode, one.name) < std::tie(other.device, other.inode, other.name);
  }
};

struct Made {
  dev_t device;
  ino_t inode;
  // Only compared in forgetAllOf, never dereferenced.
  const void* maker;
};

struct Registry {
  std::mutex lock;
  std::map<Key, Made, Before> folders;
  // Read without the lock: most runs make no folder, and their walks then ask nothing.
  std::atomic<std::size_t> count{0};
};

Registry& registry() {
  static Registry folders;
  return folders;
}

}  // namespace

void record(const void* maker, const struct stat& parent, std::string_view name, const struct stat& made) {
  Registry& all = registry();
  const std::lock_guard held(all.lock);
  // A name recorded again takes the new identity and maker, so the former maker's forgetAllOf no
  // longer removes it.
  all.folders.insert_or_assign(Key{parent.st_dev, parent.st_ino, std::string(name)},
                               Made{made.st_dev, made.st_ino, maker});
  all.count = all.folders.size();
}

bool find(const struct stat& parent, std::string_view name, struct stat& made) {
  Registry& all = registry();
  if (all.count == 0) return false;
  const std::lock_guard held(all.lock);
  const auto found = all.folders.find(KeyView{parent.st_dev, parent.st_ino, name});
  if (found == all.folders.end()) return false;
  // Only these two fields are filled in, and same reads no others of made.
  made.st_dev = found->second.device;
  made.st_ino = found->second.inode;
  return true;
}

bool same(const struct stat& made, const struct stat& entry) {
  return S_ISDIR(entry.st_mode) && entry.st_dev == made.st_dev && entry.st_ino == made.st_ino;
}

void forget(const struct stat& parent, std::string_view name) {
  Registry& all = registry();
  if (all.count == 0) return;
  const std::lock_guard held(all.lock);
  if (const auto found = all.folders.find(KeyView{parent.st_dev, parent.st_ino, name}); found != all.folders.end()) {
    all.folders.erase(found);
  }
  all.count = all.folders.size();
}

void forgetAllOf(const void* maker) {
  Registry& all = registry();
  if (all.count == 0) return;
  const std::lock_guard held(all.lock);
  std::erase_if(all.folders, [maker](const auto& entry) { return entry.second.maker == maker; });
  all.count = all.folders.size();
}

bool none() { return registry().count == 0; }

}  // namespace zarvane::made_folders
