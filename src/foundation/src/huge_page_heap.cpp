#include "foundation/src/huge_page_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/src/small_object_pool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zarvane {

void growHeapOnHugePages() {
#if ZARVANE_POOLED_MEMORY && defined(__GLIBC__)
  constexpr std::size_t step = std::size_t{64} << 20;
  constexpr std::size_t hugePage = SmallObjectPool::blockSize;
  constexpr int defaultTopPad = 128 << 10;
  // malloc adds this much to each extension of the heap, and keeps it when trimming.
  if (::mallopt(M_TOP_PAD, static_cast<int>(step)) == 0) return;
  const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); };
  const std::uintptr_t before = heapEnd();
  // An allocation the heap's free top cannot hold makes malloc extend the heap now; each
  // stays under the size that malloc maps apart (128 KiB), so it is taken from the heap.
  std::array<void*, 4> probes{};
  bool grown = false;
  for (void*& probe : probes) {
    probe = std::malloc(std::size_t{120} << 10);
    grown = heapEnd() >= before + step;
    if (grown) break;
  }
  for (void* probe : probes) std::free(probe);
  // Another malloc, or a heap that cannot grow where it is (a limit on the data size, say):
  // each later extension would ask for the pad again, so it goes back to malloc's default.
  if (!grown) {
    (void)::mallopt(M_TOP_PAD, defaultTopPad);
    return;
  }
  // Freeing the probes gave back what lay beyond the pad.
  const std::uintptr_t after = heapEnd();
  const std::uintptr_t start = (before + hugePage - 1) / hugePage * hugePage;
  const std::uintptr_t end = after / hugePage * hugePage;
  // Only advice: a kernel without transparent huge pages refuses it and gives small pages.
  if (end > start) (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace zarvane
