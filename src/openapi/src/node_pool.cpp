#include "openapi/src/node_pool.h"

#include <cstdlib>
#include <new>

namespace zarvane::openapi {

// Slabs are chained through a header at their start, which keeps the slots after it aligned.
struct NodePool::Slab {
  alignas(granule) Slab* next;
};

void freeModelMemory(void* memory, std::size_t size) {
#if ZARVANE_POOLED_MODEL
  NodePool::local().deallocate(memory, size);
#else
  ::operator delete(memory, size);
#endif
}

void* NodePool::allocateElsewhere(std::size_t size) {
  if (size > largestPooled) {
    return ::operator new(size);
  }
  // No freed slot of the size and no room left: a fresh slab holds any pooled size.
  startSlab();
  return allocate(size);
}

void NodePool::startSlab() {
  auto* slab = static_cast<Slab*>(std::malloc(slabSize));
  if (slab == nullptr) {
    throw std::bad_alloc();
  }
  slab->next = slabs_;
  slabs_ = slab;
  ++slabCount_;
  next_ = reinterpret_cast<char*>(slab + 1);
  end_ = reinterpret_cast<char*>(slab) + slabSize;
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
