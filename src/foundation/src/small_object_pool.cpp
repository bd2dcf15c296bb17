#include "foundation/src/small_object_pool.h"

#include "foundation/src/interrupt_cleanup.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace zarvane {

namespace {

// A block of blockSize at an address that is a multiple of it, so that the kernel can back
// it by one huge page: more is mapped and the ends around the aligned stretch are unmapped.
void* mapAlignedBlock(std::size_t size) {
  void* mapped = ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const auto aligned = (start + size - 1) / size * size;
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const auto tail = start + 2 * size - (aligned + size); tail > 0) {
    ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  }
  // Only advice: a kernel without transparent huge pages refuses it and gives small pages.
  (void)::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// Has a helper thread fault the block's pages in, so that the kernel clears them beside the
// caller's work instead of in its way when it first writes there (on a virtual machine whose
// host took back freed memory, that first touch costs the host a fault as well). Populating
// never changes what the pages hold, so the caller may start using the block at any time.
// Linux 5.14 and later; elsewhere, or without a thread to spare, pages come on first touch.
// The helper starts with the interrupting signals held back and keeps them so: their handler
// must run in the thread that makes and clears a run's files, never beside it, where it could
// find the clearing not yet armed while that thread creates a staging folder or a temporary file.
void populateInBackground(void* block, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  try {
    const InterruptsBlocked inheritedByTheHelper;
    std::thread([block, size] { (void)::madvise(block, size, MADV_POPULATE_WRITE); }).detach();
  } catch (const std::system_error&) {
  }
#else
  static_cast<void>(block);
  static_cast<void>(size);
#endif
}

}  // namespace

// Blocks are chained through a header at their start, which keeps the slots after it aligned.
struct SmallObjectPool::Block {
  alignas(granule) Block* next;
};

void freePooled(void* memory, std::size_t size) {
#if ZARVANE_POOLED_MEMORY
  SmallObjectPool::local().deallocate(memory, size);
#else
  ::operator delete(memory, size);
#endif
}

void* SmallObjectPool::allocateElsewhere(std::size_t size) {
  if (size > largestPooled) {
    return ::operator new(size);
  }
  // No freed slot of the size and no room left: a fresh block holds any pooled size.
  startBlock();
  return allocate(size);
}

void SmallObjectPool::startBlock() {
  auto* block = static_cast<Block*>(ahead_ != nullptr ? std::exchange(ahead_, nullptr) : mapAlignedBlock(blockSize));
  // A pool that fills a second block is building something large: the block after this one
  // is made ready while this one fills. A small tree never pays for a block it does not use.
  if (blockCount_ >= 1) {
    ahead_ = mapAlignedBlock(blockSize);
    populateInBackground(ahead_, blockSize);
  }
  block->next = blocks_;
  blocks_ = block;
  ++blockCount_;
  next_ = reinterpret_cast<char*>(block + 1);
  end_ = reinterpret_cast<char*>(block) + blockSize;
}

void SmallObjectPool::deallocate(void* slot, std::size_t size) {
  if (size > largestPooled) {
    ::operator delete(slot);
    return;
  }
  FreeSlot*& freed = freeSlots_[sizeClass(size)];
  freed = new (slot) FreeSlot{freed};
  if (--live_ == 0) {
    releaseBlocks();
  }
}

void SmallObjectPool::releaseBlocks() {
  while (blocks_ != nullptr) {
    Block* block = blocks_;
    blocks_ = block->next;
    ::munmap(block, blockSize);
  }
  if (ahead_ != nullptr) ::munmap(std::exchange(ahead_, nullptr), blockSize);
  freeSlots_.fill(nullptr);
  next_ = end_ = nullptr;
  blockCount_ = 0;
}

}  // namespace zarvane
