#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class PathItem;
class Reference;

// The document's "paths": path templates (byte order) to path items or references to them,
// with a reverse index from each stored node to its template.
class Paths : public Node {
 public:
  // Copies of the keys of items(), which move as entries are added and removed.
  using ItemPaths = std::unordered_map<const Node*, std::string>;

  explicit Paths(Node* parent);
  ~Paths() override;

  const NodeMap& items() const { return items_; }
  const ItemPaths& itemPaths() const;
  PathItem* item(std::string_view path);
  const PathItem* item(std::string_view path) const;
  Node* itemNode(std::string_view path) { return findNode(items_, path); }
  const Node* itemNode(std::string_view path) const { return findNode(items_, path); }
  // "Path already exists" for a taken path.
  PathItem* addItem(std::string_view path);
  Reference* addItemRef(std::string_view path, PathItem* target);
  Reference* addItemRef(std::string_view path, Reference* target);
  void removeItem(std::string_view path);
  void clearItems();
  // Renames a path keeping its node; "Path does not exist {}", "New path URL cannot be
  // empty" or "Path already exists {}" before anything changes.
  void replaceUrl(std::string_view oldPath, std::string_view newPath);

 private:
  template <typename T>
  T* record(std::string_view path, T* node);

  NodeMap items_;
  // Made on the first itemPaths and kept up to date from then on: reading a document adds
  // every path and asks for none.
  mutable ItemPaths itemPaths_;
  mutable bool itemPathsMade_ = false;
};

}  // namespace zarvane::openapi
