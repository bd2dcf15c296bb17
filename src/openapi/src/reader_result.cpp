/*
 * Answers questions about a finished read: where in the source a node came from, which node a
 * pointer leads to, and in what order keys were written. Lookups by node start at valueOf, which
 * finds the source value in mappings; a null there becomes an empty order, nullopt or the invalid
 * position, depending on the method. findNode goes the other way, from pointer text through doc to
 * a value and then to its node.
 */
#include "openapi/src/reader_result.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <ostream>
#include <utility>

#include "foundation/src/file_text.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi {

Issue::Issue(const Node* node, const jv::JV* value, std::string message)
    : node(node), value(value), message(std::move(message)), pos(value ? value->pos : Pos::invalid()) {}

// Defaulted here and not in the header, which only forward-declares some of the types its
// unique_ptr members own: destroying those needs the complete types.
OpenAPIReadResult::OpenAPIReadResult() = default;
OpenAPIReadResult::~OpenAPIReadResult() = default;

const jv::JV* OpenAPIReadResult::valueOf(const Node* node) const {
  auto found = mappings.find(node);
  return found == mappings.end() ? nullptr : found->second;
}

jv::KeyOrder OpenAPIReadResult::propOrder(const Node* node) const {
  const jv::JV* value = valueOf(node);
  if (value == nullptr || !doc) {
    return {};
  }
  return doc->propOrder(*value);
}

jv::KeyOrder OpenAPIReadResult::propOrder(const Node* node, const std::string& name) const {
  const jv::JV* value = valueOf(node);
  // The type is tested before hasProperty and property are asked, so a node read from a value that
  // is no object gets an empty order.
  if (value == nullptr || value->type() != jv::JV::Type::Object || !doc) {
    return {};
  }
  // A schema's definitions are read from "$defs" where it has them.
  const jv::JV* map = name == "definitions" && value->hasProperty("$defs") ? value->property("$defs")
                                                                           : value->property(name);
  return map == nullptr ? jv::KeyOrder() : doc->propOrder(*map);
}

void OpenAPIReadResult::clearPropOrder(const Node* node) {
  const jv::JV* value = valueOf(node);
  if (value != nullptr && doc) {
    doc->clearPropOrder(*value);
  }
}

std::optional<std::string> OpenAPIReadResult::jsonPointer(const Node* node) const {
  const jv::JV* value = valueOf(node);
  if (value == nullptr) {
    return std::nullopt;
  }
  return value->pointer();
}

namespace {

// The member need not exist: its name is added as one more segment, so a value at "/info" with the
// name "title" gives "/info/title".
std::optional<std::string> pointerOfMember(const jv::JV* value, const std::string& name) {
  if (value == nullptr) {
    return std::nullopt;
  }
  std::string pointer;
  jv::jpointerMake(pointer, value->pointer(), name);
  return pointer;
}

}  // namespace

std::optional<std::string> OpenAPIReadResult::jsonPointer(const Node* node, const std::string& name) const {
  return pointerOfMember(valueOf(node), name);
}

const jv::JV* OpenAPIReadResult::membersValueOf(const Node* node) const {
  const jv::JV* value = valueOf(node);
  const auto readInPlace = value != nullptr ? readInPlaceFrom.find(value) : readInPlaceFrom.end();
  return readInPlace != readInPlaceFrom.end() ? readInPlace->second : value;
}

std::optional<std::string> OpenAPIReadResult::memberPointer(const Node* node, const std::string& name) const {
  return pointerOfMember(membersValueOf(node), name);
}

const Node* OpenAPIReadResult::findNode(const std::string& pointer) const {
  const jv::JV* value = doc ? doc->findNode(pointer) : nullptr;
  if (value == nullptr) {
    return nullptr;
  }
  // mappings is keyed by node, so the reverse lookup walks it from the start: its cost grows with
  // the number of nodes, and of several nodes read from one value the first met is returned.
  for (const auto& [node, mapped] : mappings) {
    if (mapped == value) {
      return node;
    }
  }
  return nullptr;
}

const Pos& OpenAPIReadResult::nodePos(const Node* node) const {
  const jv::JV* value = valueOf(node);
  return value == nullptr ? Pos::invalid() : value->pos;
}

void OpenAPIReadResult::dumpMappings(std::ostream& out) const {
  for (const auto& [node, value] : mappings) {
    fmt::print(out, "{}@{} -> {}@{}\n", nodeTypeToString(node->nodeType()), static_cast<const void*>(node),
               value ? jv::jvNodeType(value->type()) : "none", static_cast<const void*>(value));
  }
}

}  // namespace zarvane::openapi
