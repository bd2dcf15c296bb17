/*
 * Stores a link's parameters, request body and server, all owned by the Link. Calls that make a
 * value on demand keep an existing one, while those given a JSON value replace it with a clone.
 */
#include "openapi/src/link.h"

#include <utility>

#include "jv/src/jv.h"
#include "openapi/src/node_map.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {

Link::Link(Node* parent) : Node(parent, NodeType::Link) {}

Link::~Link() = default;

const jv::JV* Link::parameter(std::string_view name) const {
  auto found = parameters_.find(name);
  return found == parameters_.end() ? nullptr : found->second.get();
}

jv::JV* Link::parameter(std::string_view name) {
  touch();
  // std::as_const selects the const overload for the search; without it this would call itself
  // endlessly.
  return const_cast<jv::JV*>(std::as_const(*this).parameter(name));
}

jv::JV* Link::addParameter(std::string_view name) {
  touch();
  // A new name gets a null pointer here, filled in below.
  auto& value = parameters_[name];
  if (!value) {
    value = std::make_unique<jv::JV>();
  }
  return value.get();
}

// The value must not be null. The clone is made before the old entry is released, so passing the
// stored value itself works.
void Link::setParameter(std::string_view name, const jv::JV* value) { touch(); parameters_[name] = value->clone(); }

void Link::removeParameter(std::string_view name) { touch(); eraseKey(parameters_, name); }

void Link::clearParameters() { touch(); parameters_.clear(); }

jv::JV* Link::setRequestBody() {
  touch();
  if (!requestBody_) {
    requestBody_ = std::make_unique<jv::JV>();
  }
  return requestBody_.get();
}

void Link::setRequestBody(const jv::JV* value) { touch(); requestBody_ = value->clone(); }

void Link::removeRequestBody() { touch(); requestBody_.reset(); }

Server* Link::setServer(std::string url) {
  touch();
  if (!server_) {
    server_ = std::make_unique<Server>(this, std::move(url));
  }
  return server_.get();
}

void Link::removeServer() { touch(); server_.reset(); }

}  // namespace zarvane::openapi
