/*
 * Keeps texts in one process-wide table, addressed by index and counted by holders. keep fills a
 * freed slot or adds a new one, share and release move the count, and the last release frees the
 * text and offers its slot for reuse. A handle must not be used after that, since it may already
 * name another text.
 */
#include "number/src/long_spellings.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace number {
namespace {

struct Entry {
  // Its own block, so that a text stays where it is when the entries grow.
  std::unique_ptr<char[]> text;
  std::uint32_t size = 0;
  std::uint32_t holders = 0;
};

struct Store {
  std::mutex mutex;
  std::vector<Entry> entries;
  std::vector<std::uint32_t> freed;
};

// Never destroyed: a number in static storage may be destroyed after any other object.
Store& store() {
  static Store* const instance = new Store;
  return *instance;
}

}  // namespace

std::uint32_t LongSpellings::keep(std::string_view text) {
  // Allocates and copies before the lock is taken, so other threads wait only for the table
  // update.
  Entry entry{std::make_unique_for_overwrite<char[]>(text.size()), static_cast<std::uint32_t>(text.size()), 1};
  std::copy(text.begin(), text.end(), entry.text.get());
  Store& spellings = store();
  const std::lock_guard lock(spellings.mutex);
  if (spellings.freed.empty()) {
    spellings.entries.push_back(std::move(entry));
    return static_cast<std::uint32_t>(spellings.entries.size() - 1);
  }
  const std::uint32_t handle = spellings.freed.back();
  spellings.freed.pop_back();
  spellings.entries[handle] = std::move(entry);
  return handle;
}

void LongSpellings::share(std::uint32_t handle) {
  Store& spellings = store();
  const std::lock_guard lock(spellings.mutex);
  ++spellings.entries[handle].holders;
}

void LongSpellings::release(std::uint32_t handle) {
  // Declared before the lock and therefore destroyed after it, so the text's memory is freed once
  // the mutex is open again.
  std::unique_ptr<char[]> unheld;
  Store& spellings = store();
  const std::lock_guard lock(spellings.mutex);
  Entry& entry = spellings.entries[handle];
  if (--entry.holders > 0) return;
  unheld = std::move(entry.text);
  spellings.freed.push_back(handle);
}

std::string_view LongSpellings::text(std::uint32_t handle) {
  Store& spellings = store();
  const std::lock_guard lock(spellings.mutex);
  const Entry& entry = spellings.entries[handle];
  return {entry.text.get(), entry.size};
}

}  // namespace number
