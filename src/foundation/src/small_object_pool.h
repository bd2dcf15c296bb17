#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>

namespace zarvane {

// The memory of document values and model nodes. A large document makes a million small
// objects or more and frees them all together; taken one by one from malloc, each costs a
// search among the chunks freed before, a header, and mostly a fresh page that the kernel
// hands out on first touch. Here they are carved in the order they are made from large
// blocks mapped with transparent huge pages where the kernel offers them, each block after
// the second faulted in by a helper thread while the one before fills: a freed slot waits
// in a list of its size for the next allocation of that size, and once nothing lives in the
// pool its blocks go back to the system in one step.
//
// One pool per thread: an object is freed on the thread that made it. Nothing to do at thread
// exit (a pool holds blocks only while objects live), so the pool needs no destructor, and an
// object freed late in program exit still finds its pool.
class SmallObjectPool {
 public:
  // Sizes above this are left to the global allocator.
  static constexpr std::size_t largestPooled = 512;
  // What each block maps: one huge page of the common size.
  static constexpr std::size_t blockSize = std::size_t{2} << 20;

  constexpr SmallObjectPool() = default;
  SmallObjectPool(const SmallObjectPool&) = delete;
  SmallObjectPool& operator=(const SmallObjectPool&) = delete;

  // The calling thread's pool.
  static SmallObjectPool& local();

  // The common cases, a freed slot of the size or room left in the block, are inline: a
  // reader takes a slot for nearly every value it makes.
  void* allocate(std::size_t size) {
    if (size <= largestPooled) {
      FreeSlot*& freed = freeSlots_[sizeClass(size)];
      if (freed != nullptr) {
        ++live_;
        FreeSlot* slot = freed;
        freed = slot->next;
        return slot;
      }
      const std::size_t bytes = sizeClass(size) * granule;
      if (static_cast<std::size_t>(end_ - next_) >= bytes) {
        ++live_;
        void* slot = next_;
        next_ += bytes;
        return slot;
      }
    }
    return allocateElsewhere(size);
  }
  void deallocate(void* slot, std::size_t size);
  // The blocks started and not given back (a block mapped ahead of need is not counted).
  std::size_t blockCount() const { return blockCount_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Block;

  static constexpr std::size_t granule = alignof(void*);

  // A size of 0 takes a granule too, so that every slot is distinct and holds a free link.
  static std::size_t sizeClass(std::size_t size) { return size == 0 ? 1 : (size + granule - 1) / granule; }
  // allocate for a size above those pooled, or once the block is full.
  void* allocateElsewhere(std::size_t size);
  void startBlock();
  void releaseBlocks();

  std::array<FreeSlot*, largestPooled / granule + 1> freeSlots_{};
  Block* blocks_ = nullptr;
  // The block to start next, mapped ahead of need (see startBlock).
  void* ahead_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t blockCount_ = 0;
  std::size_t live_ = 0;
};

inline SmallObjectPool& SmallObjectPool::local() {
  static thread_local constinit SmallObjectPool pool;
  return pool;
}

// Under AddressSanitizer pooled memory comes from plain new and delete: its allocator holds
// freed memory back for a while and reports any use of it, while the pool hands a freed slot
// to the next allocation of that size at once, so that an object used after its end would go
// unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define ZARVANE_POOLED_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVANE_POOLED_MEMORY 0
#endif
#endif
#ifndef ZARVANE_POOLED_MEMORY
#define ZARVANE_POOLED_MEMORY 1
#endif

// The thread's pool, or plain new and delete in a build that checks memory use. The size
// given back is the size taken.
inline void* allocatePooled(std::size_t size) {
#if ZARVANE_POOLED_MEMORY
  return SmallObjectPool::local().allocate(size);
#else
  return ::operator new(size);
#endif
}
void freePooled(void* memory, std::size_t size);

// Lets go of a tree that a command ending now needs no more, once everything it wrote is
// flushed and closed: the end of the process returns the pool's blocks in one step, where
// taking the tree apart would visit each of its objects. A build that checks memory use
// destroys it as usual, so that its teardown stays checked and no leak is reported.
template <typename T>
void leaveToProcessEnd([[maybe_unused]] std::unique_ptr<T> tree) {
#if ZARVANE_POOLED_MEMORY
  static_cast<void>(tree.release());
#endif
}

}  // namespace zarvane
