/*
 * Stores the events of a value as a flat list of nodes that refer to their children by index.
 * place appends a node and links it to the innermost open collection, so the root has index 0 and
 * a parent stands before its children.
 */
#include "jv/src/written_tree.h"

#include "jv/src/jv.h"

namespace zarvane::jv {

WrittenTree::WrittenTree() = default;
WrittenTree::~WrittenTree() = default;

std::uint32_t WrittenTree::place(Kind kind, const JV* value) {
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  Node& made = nodes_.emplace_back();
  made.kind = kind;
  made.value = value;
  if (!open_.empty()) {
    // Looked up after emplace_back, which may move the nodes; the indices in open_ stay valid.
    Node& parent = nodes_[open_.back()];
    parent.children.push_back(index);
    if (parent.kind == Kind::Object) parent.keys.push_back(key_);
  }
  return index;
}

void WrittenTree::scalar(std::unique_ptr<JV> value) {
  // The pointer outlives the move below, which moves the owner and not the JV.
  place(Kind::Scalar, value.get());
  scalars_.push_back(std::move(value));
}

void WrittenTree::null() { scalar(std::make_unique<JV>(nullptr)); }

void WrittenTree::boolean(bool value) { scalar(std::make_unique<JV>(value)); }

void WrittenTree::number(const ::number::Number& value) { scalar(std::make_unique<JV>(value)); }

void WrittenTree::string(std::string_view text) { scalar(std::make_unique<JV>(text)); }

void WrittenTree::copy(const JV& node) { place(Kind::AsRead, &node); }

bool WrittenTree::takeAsRead(const JV& node) {
  place(Kind::AsRead, &node);
  return true;
}

}  // namespace zarvane::jv
