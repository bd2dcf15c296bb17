#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane::openapi {

class Node;

// Names by node, in one array probed from a hash of the node's address: a lookup mostly
// reads one entry, the name within it unless long, where a node-based hash table reads a
// bucket and a chain. A writer asks one for every reference it writes.
class NodeNames {
 public:
  // The node's name, replacing any before.
  void set(const Node* node, std::string_view name);
  void erase(const Node* node);
  // The node's name, or null; valid until the names change.
  const std::string* find(const Node* node) const;
  void clear();

 private:
  struct Entry {
    const Node* node = nullptr;
    std::string name;
  };

  // The entry of the node, or where it would go (an empty entry).
  std::size_t placeOf(const Node* node) const;
  void grow();

  // A power of two in size once anything is set; half full at most.
  std::vector<Entry> entries_;
  std::size_t size_ = 0;
};

}  // namespace zarvane::openapi
