/*
 * Implements the changes and lookups of a path item's operations, servers and parameters. Every
 * change calls touch() first, then works on the owning container and returns a plain pointer to
 * the stored node. That pointer lasts until the entry is removed or its list cleared.
 */
#include "openapi/src/path_item.h"

#include <stdexcept>

#include "openapi/src/operation.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {

PathItem::PathItem(Node* parent) : Node(parent, NodeType::PathItem) {}

PathItem::~PathItem() = default;

Operation* PathItem::operation(HttpMethod method) {
  auto found = operations_.find(method);
  return found == operations_.end() ? nullptr : found->second.get();
}

// Casting const away only shares the lookup: the other overload neither touches the node nor
// alters the map.
const Operation* PathItem::operation(HttpMethod method) const { return const_cast<PathItem*>(this)->operation(method); }

Operation* PathItem::addOperation(HttpMethod method) {
  touch();
  // Checked before operator[] below, which would hand back the existing slot and let the
  // assignment destroy the operation in it.
  if (operations_.contains(method)) {
    throw std::runtime_error("operation already exists");
  }
  auto& stored = operations_[method];
  stored = std::make_unique<Operation>(this);
  return stored.get();
}

void PathItem::removeOperation(HttpMethod method) { touch(); operations_.erase(method); }

void PathItem::clearOperations() { touch(); operations_.clear(); }

Server* PathItem::addServer(std::string url) {
  touch();
  servers_.push_back(std::make_unique<Server>(this, std::move(url)));
  return servers_.back().get();
}

void PathItem::removeServer(std::size_t index) { touch(); eraseAt(servers_, index); }

void PathItem::clearServers() { touch(); servers_.clear(); }

// References are followed, so the result may belong to another part of the document, and a change
// to it shows wherever it is referenced.
Parameter* PathItem::parameter(std::string_view name, Parameter::Location location) {
  return parameters_.find(name, location);
}

const Parameter* PathItem::parameter(std::string_view name, Parameter::Location location) const {
  return const_cast<PathItem*>(this)->parameter(name, location);
}

PathParameter* PathItem::addPathParameter(std::string name) {
  touch();
  // A second parameter of the same name and location is kept too, but lookup by name returns the
  // first; the later one is reached by its index.
  return parameters_.append(std::make_unique<PathParameter>(this, std::move(name)));
}

QueryParameter* PathItem::addQueryParameter(std::string name) {
  touch();
  return parameters_.append(std::make_unique<QueryParameter>(this, std::move(name)));
}

HeaderParameter* PathItem::addHeaderParameter(std::string name) {
  touch();
  return parameters_.append(std::make_unique<HeaderParameter>(this, std::move(name)));
}

CookieParameter* PathItem::addCookieParameter(std::string name) {
  touch();
  return parameters_.append(std::make_unique<CookieParameter>(this, std::move(name)));
}

}  // namespace zarvane::openapi
