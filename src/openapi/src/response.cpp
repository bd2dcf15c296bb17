/*
 * Implements the headers, links and media types of a response, which owns them all. Headers and
 * links sit in maps of nodes, where an entry is the object itself or a Reference to a shared one:
 * header() and link() follow the reference, headerNode() gives the entry as it stands. The add
 * methods call touch() before they change a map.
 */
#include "openapi/src/response.h"

#include "openapi/src/header.h"
#include "openapi/src/link.h"

namespace zarvane::openapi {

namespace {

constexpr const char* headerTaken = "Header already exists";
constexpr const char* linkTaken = "Link already exists";

}  // namespace

Response::Response(Node* parent) : Node(parent, NodeType::Response) {}

Response::~Response() = default;

// Goes through headerNode, so "x-rate" finds an entry spelled "X-Rate" here too.
Header* Response::header(std::string_view name) { return resolveAs<Header>(headerNode(name)); }

const Header* Response::header(std::string_view name) const { return resolveAs<const Header>(headerNode(name)); }

Node* Response::headerNode(std::string_view name) { return findHeaderEntry(headers_, name); }

const Node* Response::headerNode(std::string_view name) const { return findHeaderEntry(headers_, name); }

Header* Response::addHeader(std::string_view name) {
  touch();
  return addNewEntry<Header>(headers_, name, this, headerTaken);
}

Reference* Response::addHeaderRef(std::string_view name, Header* target) {
  touch();
  return addReferenceEntry(headers_, name, target, this, headerTaken);
}

Reference* Response::addHeaderRef(std::string_view name, Reference* target) {
  touch();
  return addReferenceEntry(headers_, name, target, this, headerTaken);
}

MediaType* Response::addMediaType(std::string_view name) {
  touch();
  // operator[] makes an empty slot for a new name, so a null pointer marks a slot that still needs
  // its node. Asking twice for one name gives the same MediaType, where RequestBody::addMediaType
  // throws.
  auto& stored = content_[name];
  if (!stored) {
    stored = std::make_unique<MediaType>(this);
  }
  return stored.get();
}

Link* Response::link(std::string_view name) { return findResolved<Link>(links_, name); }

const Link* Response::link(std::string_view name) const { return findResolved<const Link>(links_, name); }

Link* Response::addLink(std::string_view name) { touch(); return addNewEntry<Link>(links_, name, this, linkTaken); }

Reference* Response::addLinkRef(std::string_view name, Link* target) {
  touch();
  return addReferenceEntry(links_, name, target, this, linkTaken);
}

Reference* Response::addLinkRef(std::string_view name, Reference* target) {
  touch();
  return addReferenceEntry(links_, name, target, this, linkTaken);
}

}  // namespace zarvane::openapi
