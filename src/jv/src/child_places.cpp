#include "jv/src/child_places.h"

#include <array>

namespace zarvane::jv {

ChildPlaces::Places& ChildPlaces::placesOf(const JV& container) {
  // The indexes of the last few wide containers asked about. Their addresses are only
  // compared, never followed: a container that is gone leaves an entry that is either
  // recycled or, should a new container take its address, fails the check of find.
  struct Kept {
    const JV* container = nullptr;
    Places places;
  };
  thread_local std::array<Kept, 4> kept;
  thread_local std::size_t next = 0;
  for (auto& entry : kept) {
    if (entry.container == &container) return entry.places;
  }
  Kept& recycled = kept[next];
  next = (next + 1) % kept.size();
  recycled.container = &container;
  recycled.places.clear();
  return recycled.places;
}

}  // namespace zarvane::jv
