#include "openapi/src/link.h"

#include "jv/src/jv.h"
#include "openapi/src/node_map.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {

Link::Link(Node* parent) : Node(parent, NodeType::Link) {}

Link::~Link() = default;

jv::JV* Link::parameter(std::string_view name) {
  auto found = parameters_.find(name);
  return found == parameters_.end() ? nullptr : found->second.get();
}

const jv::JV* Link::parameter(std::string_view name) const { return const_cast<Link*>(this)->parameter(name); }

jv::JV* Link::addParameter(std::string_view name) {
  auto& value = parameters_[name];
  if (!value) {
    value = std::make_unique<jv::JV>();
  }
  return value.get();
}

void Link::setParameter(std::string_view name, const jv::JV* value) { parameters_[name] = value->clone(); }

void Link::removeParameter(std::string_view name) { eraseKey(parameters_, name); }

void Link::clearParameters() { parameters_.clear(); }

jv::JV* Link::setRequestBody() {
  if (!requestBody_) {
    requestBody_ = std::make_unique<jv::JV>();
  }
  return requestBody_.get();
}

void Link::setRequestBody(const jv::JV* value) { requestBody_ = value->clone(); }

void Link::removeRequestBody() { requestBody_.reset(); }

Server* Link::setServer(std::string url) {
  if (!server_) {
    server_ = std::make_unique<Server>(this, std::move(url));
  }
  return server_.get();
}

void Link::removeServer() { server_.reset(); }

}  // namespace zarvane::openapi
