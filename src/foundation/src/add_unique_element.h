#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zarvane {

// Appends value unless the list already holds it; a repeat is the caller's
// configuration error, so it is raised rather than ignored.
template <typename T>
void addUniqueElement(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) != list.end()) {
    throw std::runtime_error("Element already exists");
  }
  list.push_back(value);
}

}  // namespace zarvane
