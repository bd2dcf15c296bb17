/*
 * Keeps the responses of an operation in one map of nodes, each a Response or a Reference to one.
 * Look-ups by key follow a reference to its target. The add methods call touch() and then refuse a
 * key already present, with a message that names it.
 */
#include "openapi/src/responses.h"

#include "openapi/src/response.h"

namespace zarvane::openapi {

namespace {

// Made only when the key is taken.
auto takenMessage(std::string_view key) {
  // The lambda holds a view, not a copy, so it must be called while the text behind key lives.
  return [key] { return "Response already exists: " + std::string(key); };
}

}  // namespace

Responses::Responses(Node* parent) : Node(parent, NodeType::Responses) {}

Responses::~Responses() = default;

Response* Responses::response(std::string_view key) { return findResolved<Response>(responses_, key); }

const Response* Responses::response(std::string_view key) const {
  return findResolved<const Response>(responses_, key);
}

Response* Responses::addResponse(std::string_view key) {
  touch();
  return addNewEntry<Response>(responses_, key, this, takenMessage(key));
}

Reference* Responses::addResponseRef(std::string_view key, Response* target) {
  touch();
  return addReferenceEntry(responses_, key, target, this, takenMessage(key));
}

Reference* Responses::addResponseRef(std::string_view key, Reference* target) {
  touch();
  return addReferenceEntry(responses_, key, target, this, takenMessage(key));
}

// The map holds Node pointers, so the response is looked for as a Node.
std::optional<std::string> Responses::responseKey(const Response* response) const {
  return keyOfNode(responses_, static_cast<const Node*>(response));
}

}  // namespace zarvane::openapi
