/*
 * Keeps one tree of values together with the key order of its objects. The order lives inside each
 * object, so a new root discards the old records along with the old nodes. Appending first makes
 * the record explicit through recordOf, while recordMemberOrder stores only a count. Lookups by
 * text parse it as a pointer and then walk down from the root one token at a time.
 */
#include "jv/src/jv_doc.h"

#include <iterator>
#include <utility>

#include "foundation/src/assertions.h"
#include "jv/src/jv_pointer.h"

namespace zarvane::jv {

// The node arrives as an owned root, so its container link is cleared: pointer() follows that
// chain, and a link left from an earlier container would lead it out of this tree.
JV* JVDoc::setRoot(std::unique_ptr<JV> node) {
  ZARVANE_PRECONDITION(node != nullptr);
  node->parent_ = nullptr;
  root_ = std::move(node);
  return root_.get();
}

JV* JVDoc::setRoot(JV::Type type) {
  switch (type) {
    case JV::Type::Null: return setRoot(std::make_unique<JV>());
    case JV::Type::Boolean: return setRoot(std::make_unique<JV>(false));
    case JV::Type::Number: return setRoot(std::make_unique<JV>(0LL));
    case JV::Type::String: return setRoot(std::make_unique<JV>(""));
    case JV::Type::Array: return setRoot(std::make_unique<JV>(JV::Array));
    case JV::Type::Object: return setRoot(std::make_unique<JV>(JV::Object));
  }
  ZARVANE_UNREACHABLE();
}

KeyOrder JVDoc::propOrder(const JV& node) const {
  const auto* object = std::get_if<JVObject>(&node.value_);
  return object == nullptr ? KeyOrder() : object->recordedOrder();
}

// The record is bookkeeping about the object, not part of its value.
JVObject& JVDoc::recordOf(const JV& node) {
  auto& object = const_cast<JVObject&>(std::get<JVObject>(node.value_));
  object.data();  // an object without members can still have a record
  object.keepRecordExplicit();
  return object;
}

void JVDoc::addProp(const JV& node, std::string key) {
  recordOf(node).data_->explicitOrder->push_back(std::move(key));
}

void JVDoc::addProps(const JV& node, const KeyOrder& keys) {
  auto& object = const_cast<JVObject&>(std::get<JVObject>(node.value_));
  // An accepted recordByMemberOrder ends the call here, with no key copied.
  if (keys.empty() || object.recordByMemberOrder(keys)) return;
  // Copied before the record changes: keys may be a view of this very record.
  std::vector<std::string> added(keys.begin(), keys.end());
  auto& order = *recordOf(node).data_->explicitOrder;
  order.insert(order.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void JVDoc::addProps(const JV& node, const std::vector<std::string>& keys) { addProps(node, KeyOrder(keys)); }

void JVDoc::recordMemberOrder(const JV& node) {
  auto& object = const_cast<JVObject&>(std::get<JVObject>(node.value_));
  // The old record goes before the count is set, so the two never mix.
  object.clearRecord();
  if (object.data_) object.setRecordedCount(object.size());
}

void JVDoc::clearPropOrder(const JV& node) {
  if (auto* object = std::get_if<JVObject>(&node.value_)) const_cast<JVObject*>(object)->clearRecord();
}

void JVDoc::clearPropOrder() {
  if (!root_) return;
  // An explicit stack instead of recursion lets the walk reach deeply nested values without using
  // up the call stack.
  std::vector<const JV*> pending{root_.get()};
  while (!pending.empty()) {
    const JV* node = pending.back();
    pending.pop_back();
    clearPropOrder(*node);
    if (node->type() == JV::Type::Array) {
      for (const auto& element : node->array()) pending.push_back(element.get());
    } else if (node->type() == JV::Type::Object) {
      for (const auto& member : node->object()) pending.push_back(member.second.get());
    }
  }
}

const JV* JVDoc::findNode(std::string_view text) const {
  if (!root_) return nullptr;
  JVPointer pointer;
  try {
    pointer.assign(text);
  } catch (const JVPointerError&) {
    return nullptr;  // no node has a text that is no pointer
  }
  const JV* node = root_.get();
  // With {"a":[5,6]}, "/a/1" steps through "a" and then "1" to the 6, while "/a/+1" yields null
  // because only canonical indexes are taken here.
  for (const auto& token : pointer.tokens) {
    node = node->child(token, true);
    if (node == nullptr) break;
  }
  return node;
}

// as_const selects the const overload; without it this function would call itself forever.
JV* JVDoc::findNode(std::string_view text) { return const_cast<JV*>(std::as_const(*this).findNode(text)); }

const JV* JVDoc::findNode(const JVPointer& pointer) const { return root_ ? root_->find(pointer) : nullptr; }

void JVDoc::addPos(JV& node, std::int32_t line, std::int32_t column) {
  if (!node.pos.isValid()) node.pos = Pos{line, column};
}

}  // namespace zarvane::jv
