#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "openapi/src/node_map.h"
#include "openapi/src/parameter.h"

namespace zarvane::openapi {

// The parameters of an operation or a path item in document order, each a parameter or a
// reference to one, looked up by name and location. A long list keeps an index, so that
// reading a list checks each entry against the earlier ones in constant time instead of
// scanning them all.
class ParameterList {
 public:
  ParameterList();
  ParameterList(const ParameterList&) = delete;
  ParameterList& operator=(const ParameterList&) = delete;
  ~ParameterList();

  const NodeList& entries() const { return entries_; }
  // The first entry whose resolved parameter has the name and location, or null.
  const Node* findEntry(std::string_view name, Parameter::Location location) const;
  // That entry's parameter, or null.
  Parameter* find(std::string_view name, Parameter::Location location) const;
  template <typename T>
  T* append(std::unique_ptr<T> entry) {
    T* stored = entry.get();
    appendEntry(std::move(entry));
    return stored;
  }
  void removeAt(std::size_t index);
  void clear();

 private:
  struct Index;

  void appendEntry(std::unique_ptr<Node> entry);
  // The index, made or made again when missing or stale; null for a list short enough to scan.
  Index* currentIndex() const;

  NodeList entries_;
  mutable std::unique_ptr<Index> index_;
};

}  // namespace zarvane::openapi
