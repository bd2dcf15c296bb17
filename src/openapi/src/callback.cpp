/*
 * Keeps path items under their expressions and owns them, so the pointers handed out by item() and
 * addItem() end with removal, clearing or the callback itself. Each change calls touch() first.
 */
#include "openapi/src/callback.h"

#include <stdexcept>

#include "openapi/src/node_map.h"
#include "openapi/src/path_item.h"

namespace zarvane::openapi {

Callback::Callback(Node* parent) : Node(parent, NodeType::Callback) {}

Callback::~Callback() = default;

PathItem* Callback::item(std::string_view expression) {
  auto found = items_.find(expression);
  return found == items_.end() ? nullptr : found->second.get();
}

const PathItem* Callback::item(std::string_view expression) const {
  return const_cast<Callback*>(this)->item(expression);
}

PathItem* Callback::addItem(std::string_view expression) {
  touch();
  // Checked before the slot is filled, because the assignment below would destroy an existing item
  // that callers may still point to.
  if (items_.contains(expression)) {
    throw std::runtime_error("Callback item already exists: " + std::string(expression));
  }
  auto& stored = items_[expression];
  stored = std::make_unique<PathItem>(this);
  return stored.get();
}

void Callback::removeItem(std::string_view expression) { touch(); eraseKey(items_, expression); }

void Callback::clearItems() { touch(); items_.clear(); }

}  // namespace zarvane::openapi
