#include "foundation/src/tree_removal.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"

namespace zarvane {
namespace {

// Removals wait for the disk, not for a processor: threads overlap the waits whatever the
// number of processors, a thousand files taking a third of the time with 16 threads that
// they take with 4 on a loaded machine. A thread takes at least filesPerThread files, which
// take longer than starting it.
constexpr std::size_t mostRemovingThreads = 16;
constexpr std::size_t filesPerThread = 32;

void removeFiles(const std::vector<std::filesystem::path>& files) {
  std::atomic<std::size_t> next{0};
  const auto removeRest = [&files, &next] {
    for (std::size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < files.size();) {
      (void)::unlink(files[index].c_str());
    }
  };
  const std::size_t threads = std::min(mostRemovingThreads, std::max<std::size_t>(files.size() / filesPerThread, 1));
  std::vector<std::thread> helpers;
  // Room for every helper first: nothing may fail between starting one and joining it.
  helpers.reserve(threads);
  if (threads > 1) {
    // The helpers start with the interrupting signals held back and keep them so: their
    // handler runs in the thread that clears a run's files, never beside it.
    const InterruptsBlocked inheritedByTheHelpers;
    try {
      while (helpers.size() + 1 < threads) helpers.emplace_back(removeRest);
    } catch (...) {
      // No thread (or no memory for one) to spare: the caller removes what is left, and the
      // helpers started are joined below rather than left running as the vector goes.
    }
  }
  removeRest();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

void removeTree(const std::filesystem::path& path) noexcept {
  std::error_code error;
  try {
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
      std::filesystem::remove(path, error);
      return;
    }
    // Each folder comes before what it holds: taken in reverse, the deepest go first.
    std::vector<std::filesystem::path> folders{path};
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error)) {
      std::error_code kind;
      (std::filesystem::is_directory(entry->symlink_status(kind)) ? folders : files).push_back(entry->path());
    }
    removeFiles(files);
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) (void)::rmdir(folder->c_str());
  } catch (const std::bad_alloc&) {
    // The walk ran out of memory: what is left goes the plain way below, if memory allows.
  }
  // What the walk could not reach, or what was put there meanwhile.
  try {
    std::filesystem::remove_all(path, error);
  } catch (const std::bad_alloc&) {
  }
}

void removeTreeBelow(int folder) noexcept {
  try {
    const std::filesystem::path held = "/proc/self/fd/" + std::to_string(folder);
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator entry(held, error), end; !error && entry != end; entry.increment(error)) {
      entries.push_back(entry->path());
    }
    for (const std::filesystem::path& entry : entries) removeTree(entry);
  } catch (const std::bad_alloc&) {
    // What is left stays, as what removeTree cannot reach.
  }
}

}  // namespace zarvane
