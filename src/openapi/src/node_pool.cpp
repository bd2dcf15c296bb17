#include "openapi/src/node_pool.h"

#include <cstdlib>
#include <new>

namespace zarvane::openapi {

// Slabs are chained through a header at their start, which keeps the slots after it aligned.
struct NodePool::Slab {
  alignas(granule) Slab* next;
};

// Under AddressSanitizer model memory comes from plain new and delete: its allocator holds
// freed memory back for a while and reports any use of it, while the pool hands a freed slot
// to the next allocation of that size at once, so that a node used after its end would go
// unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define ZARVANE_POOLED_MODEL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVANE_POOLED_MODEL 0
#endif
#endif
#ifndef ZARVANE_POOLED_MODEL
#define ZARVANE_POOLED_MODEL 1
#endif

void* allocateModelMemory(std::size_t size) {
#if ZARVANE_POOLED_MODEL
  return NodePool::local().allocate(size);
#else
  return ::operator new(size);
#endif
}

void freeModelMemory(void* memory, std::size_t size) {
#if ZARVANE_POOLED_MODEL
  NodePool::local().deallocate(memory, size);
#else
  ::operator delete(memory, size);
#endif
}

NodePool& NodePool::local() {
  static thread_local constinit NodePool pool;
  return pool;
}

void* NodePool::allocate(std::size_t size) {
  if (size > largestPooled) {
    return ::operator new(size);
  }
  ++live_;
  FreeSlot*& freed = freeSlots_[sizeClass(size)];
  if (freed != nullptr) {
    FreeSlot* slot = freed;
    freed = slot->next;
    return slot;
  }
  return carve(sizeClass(size) * granule);
}

void* NodePool::carve(std::size_t bytes) {
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    auto* slab = static_cast<Slab*>(std::malloc(slabSize));
    if (slab == nullptr) {
      --live_;
      throw std::bad_alloc();
    }
    slab->next = slabs_;
    slabs_ = slab;
    ++slabCount_;
    next_ = reinterpret_cast<char*>(slab + 1);
    end_ = reinterpret_cast<char*>(slab) + slabSize;
  }
  void* slot = next_;
  next_ += bytes;
  return slot;
}

void NodePool::deallocate(void* slot, std::size_t size) {
  if (size > largestPooled) {
    ::operator delete(slot);
    return;
  }
  FreeSlot*& freed = freeSlots_[sizeClass(size)];
  freed = new (slot) FreeSlot{freed};
  if (--live_ == 0) {
    releaseSlabs();
  }
}

void NodePool::releaseSlabs() {
  while (slabs_ != nullptr) {
    Slab* slab = slabs_;
    slabs_ = slab->next;
    std::free(slab);
  }
  freeSlots_.fill(nullptr);
  next_ = end_ = nullptr;
  slabCount_ = 0;
}

}  // namespace zarvane::openapi
