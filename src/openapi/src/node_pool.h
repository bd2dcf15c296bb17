#pragma once

#include <cstddef>
#include <new>

#include "foundation/src/small_object_pool.h"

namespace zarvane::openapi {

// Model nodes, and the parts they make on demand, take pooled memory: a reader makes a
// hundred thousand of them or more, freed all together.

// An object made in pooled memory, which goes back should making it fail, and its end.
template <typename T>
T* makeInModelMemory() {
  void* memory = allocatePooled(sizeof(T));
  try {
    return new (memory) T();
  } catch (...) {
    freePooled(memory, sizeof(T));
    throw;
  }
}
template <typename T>
void destroyInModelMemory(T* object) {
  object->~T();
  freePooled(object, sizeof(T));
}

// A base giving a class's objects pooled memory. Objects are deleted by their own type, or
// through a virtual destructor, so that the size given back is theirs.
struct ModelMemory {
  static void* operator new(std::size_t size) { return allocatePooled(size); }
  static void operator delete(void* memory, std::size_t size) { freePooled(memory, size); }
};

}  // namespace zarvane::openapi
