/*
 * Keeps the path entries and the reverse index from node to path in step. The index is filled on
 * the first call of itemPaths; until then additions skip it, and afterwards each change updates
 * both maps.
 */
#include "openapi/src/paths.h"

#include <stdexcept>

#include "openapi/src/path_item.h"

namespace zarvane::openapi {

namespace {

constexpr const char* pathTaken = "Path already exists";

}  // namespace

Paths::Paths(Node* parent) : Node(parent, NodeType::Paths) {}

Paths::~Paths() = default;

PathItem* Paths::item(std::string_view path) { return findResolved<PathItem>(items_, path); }

const PathItem* Paths::item(std::string_view path) const { return findResolved<const PathItem>(items_, path); }

template <typename T>
T* Paths::record(std::string_view path, T* node) {
  // The node's address is the key, so the entry for a reference is the reference itself, not its
  // target.
  if (itemPathsMade_) {
    itemPaths_.emplace(node, path);
  }
  return node;
}

const Paths::ItemPaths& Paths::itemPaths() const {
  if (!itemPathsMade_) {
    for (const auto& [path, node] : items_) {
      itemPaths_.emplace(node.get(), path);
    }
    itemPathsMade_ = true;
  }
  return itemPaths_;
}

PathItem* Paths::addItem(std::string_view path) {
  touch();
  return record(path, addNewEntry<PathItem>(items_, path, this, pathTaken));
}

Reference* Paths::addItemRef(std::string_view path, PathItem* target) {
  touch();
  return record(path, addReferenceEntry(items_, path, target, this, pathTaken));
}

Reference* Paths::addItemRef(std::string_view path, Reference* target) {
  touch();
  return record(path, addReferenceEntry(items_, path, target, this, pathTaken));
}

void Paths::removeItem(std::string_view path) {
  touch();
  auto found = items_.find(path);
  if (found == items_.end()) {
    return;
  }
  // Must come before the erase below, which destroys the node. A leftover address could be reused
  // by a later node, and emplace would then keep the old path.
  itemPaths_.erase(found->second.get());
  items_.erase(found);
}

void Paths::clearItems() {
  touch();
  // itemPathsMade_ may stay true, since an empty index is right for an empty map.
  itemPaths_.clear();
  items_.clear();
}

void Paths::replaceUrl(std::string_view oldPath, std::string_view newPath) {
  touch();
  if (oldPath == newPath) {
    return;
  }
  auto found = items_.find(oldPath);
  if (found == items_.end()) {
    throw std::runtime_error("Path does not exist " + std::string(oldPath));
  }
  if (newPath.empty()) {
    throw std::runtime_error("New path URL cannot be empty");
  }
  if (items_.contains(newPath)) {
    throw std::runtime_error("Path already exists " + std::string(newPath));
  }
  // Taken out before its entry is erased, the node keeps its address, so pointers to it stay valid
  // and its index entry needs only the new path.
  std::unique_ptr<Node> node = std::move(found->second);
  items_.erase(found);
  if (itemPathsMade_) {
    itemPaths_[node.get()] = newPath;
  }
  insertNode(items_, newPath, std::move(node));
}

}  // namespace zarvane::openapi
