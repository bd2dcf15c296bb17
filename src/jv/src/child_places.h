#pragma once

#include <cstddef>
#include <unordered_map>

namespace zarvane::jv {

class JV;

// Finds where a child sits among the children of its container. A small container is
// scanned; for a wide one the places of all its children are indexed once and kept for
// the next questions, so that computing the pointers of every child of a container with
// n children takes O(n) instead of O(n^2). A kept place is checked before use (the child
// must still be there), so a container changed since it was indexed is indexed again and
// no stale answer is ever given.
class ChildPlaces {
 public:
  // childAt(i) gives the i-th of the count children of container; count when the child
  // is not among them.
  template <typename ChildAt>
  static std::size_t find(const JV& container, const JV& child, std::size_t count, ChildAt childAt) {
    if (count <= scanLimit) {
      for (std::size_t place = 0; place < count; ++place) {
        if (childAt(place) == &child) return place;
      }
      return count;
    }
    Places& places = placesOf(container);
    auto found = places.find(&child);
    if (found != places.end() && found->second < count && childAt(found->second) == &child) return found->second;
    places.clear();
    for (std::size_t place = 0; place < count; ++place) places.emplace(childAt(place), place);
    found = places.find(&child);
    return found == places.end() ? count : found->second;
  }

 private:
  using Places = std::unordered_map<const JV*, std::size_t>;
  static constexpr std::size_t scanLimit = 32;

  // The kept index of the container, or a recycled empty one.
  static Places& placesOf(const JV& container);
};

}  // namespace zarvane::jv
