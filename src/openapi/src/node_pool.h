#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace zarvane::openapi {

// The memory of model nodes and of the parts they make on demand. A large document makes a
// hundred thousand small nodes or more and frees them all together; taken one by one from
// malloc, each costs a search among the chunks that reading the document's values freed, and
// a header. Here they are carved in the order they are made from large slabs: a freed slot
// waits in a list of its size for the next allocation of that size, and once nothing lives
// in the pool its slabs go back to malloc, so that whatever reads the next document reuses
// that memory.
//
// One pool per thread: a node is freed on the thread that made it. Nothing to do at thread
// exit (a pool holds slabs only while nodes live), so the pool needs no destructor, and a
// node freed late in program exit still finds its pool.
class NodePool {
 public:
  // Sizes above this (no node comes near it) are left to the global allocator.
  static constexpr std::size_t largestPooled = 512;

  constexpr NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // The calling thread's pool.
  static NodePool& local();

  // The common cases, a freed slot of the size or room left in the slab, are inline: a
  // reader takes a slot for nearly every node and entry it makes.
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
  // The slabs taken from malloc and not given back.
  std::size_t slabCount() const { return slabCount_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Slab;

  static constexpr std::size_t granule = alignof(void*);
  static constexpr std::size_t slabSize = std::size_t{64} << 10;

  // A size of 0 takes a granule too, so that every slot is distinct and holds a free link.
  static std::size_t sizeClass(std::size_t size) { return size == 0 ? 1 : (size + granule - 1) / granule; }
  // allocate for a size above those pooled, or once the slab is full.
  void* allocateElsewhere(std::size_t size);
  void startSlab();
  void releaseSlabs();

  std::array<FreeSlot*, largestPooled / granule + 1> freeSlots_{};
  Slab* slabs_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t slabCount_ = 0;
  std::size_t live_ = 0;
};

inline NodePool& NodePool::local() {
  static thread_local constinit NodePool pool;
  return pool;
}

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

// Model memory: the thread's pool, or plain new and delete in a build that checks memory
// use. The size given back is the size taken.
inline void* allocateModelMemory(std::size_t size) {
#if ZARVANE_POOLED_MODEL
  return NodePool::local().allocate(size);
#else
  return ::operator new(size);
#endif
}
void freeModelMemory(void* memory, std::size_t size);

// An object made in model memory, which goes back should making it fail, and its end.
template <typename T>
T* makeInModelMemory() {
  void* memory = allocateModelMemory(sizeof(T));
  try {
    return new (memory) T();
  } catch (...) {
    freeModelMemory(memory, sizeof(T));
    throw;
  }
}
template <typename T>
void destroyInModelMemory(T* object) {
  object->~T();
  freeModelMemory(object, sizeof(T));
}

// A base giving a class's objects model memory. Objects are deleted by their own type, or
// through a virtual destructor, so that the size given back is theirs.
struct ModelMemory {
  static void* operator new(std::size_t size) { return allocateModelMemory(size); }
  static void operator delete(void* memory, std::size_t size) { freeModelMemory(memory, size); }
};

// A standard allocator of model memory, for the arrays of the maps of nodes, which a reader
// grows entry by entry.
template <typename T>
struct ModelAllocator {
  static_assert(alignof(T) <= alignof(void*), "model memory is aligned for pointers");
  using value_type = T;

  ModelAllocator() = default;
  template <typename U>
  ModelAllocator(const ModelAllocator<U>&) {}  // NOLINT: converts as std::allocator does

  T* allocate(std::size_t count) {
    if (count > std::size_t(-1) / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    return static_cast<T*>(allocateModelMemory(count * sizeof(T)));
  }
  void deallocate(T* items, std::size_t count) { freeModelMemory(items, count * sizeof(T)); }

  friend bool operator==(const ModelAllocator&, const ModelAllocator&) { return true; }
};

}  // namespace zarvane::openapi
