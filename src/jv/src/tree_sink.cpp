/*
 * Builds a JV tree from value events. Each value event makes a node and hands it to place, which
 * puts it under the innermost container in open_; start events push the node they placed and end
 * events pop it.
 */
#include "jv/src/tree_sink.h"

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"

namespace zarvane::jv {

JV* TreeSink::place(std::unique_ptr<JV> node) {
  if (open_.empty()) return doc_.setRoot(std::move(node));
  JV* container = open_.back();
  if (container->type() == JV::Type::Array) return container->add(std::move(node));
  // One key_ is enough for nested objects: a member is placed as soon as its value starts, before
  // inner keys overwrite it.
  return container->setProperty(key_, std::move(node));
}

void TreeSink::objectStart() { open_.push_back(place(std::make_unique<JV>(JV::Object))); }

void TreeSink::objectEnd() {
  // The order can be recorded only now that the members are in, and before the pop drops the
  // pointer.
  doc_.recordMemberOrder(*open_.back());
  open_.pop_back();
}

void TreeSink::arrayStart() { open_.push_back(place(std::make_unique<JV>(JV::Array))); }

void TreeSink::arrayEnd() { open_.pop_back(); }

void TreeSink::null() { place(std::make_unique<JV>()); }

void TreeSink::boolean(bool value) { place(std::make_unique<JV>(value)); }

void TreeSink::number(const ::number::Number& value) { place(std::make_unique<JV>(value)); }

void TreeSink::string(std::string_view text) { place(std::make_unique<JV>(text)); }

void TreeSink::copy(const JV& node) { place(node.clone()); }

}  // namespace zarvane::jv
