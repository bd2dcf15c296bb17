/*
 * Builds, edits and reads one operation of a path item. The mutators call touch() before anything
 * else, even when they go on to change nothing or to throw. Lookups resolve references, so a
 * caller gets the parameter, body or callback itself, while the lists keep the entry nodes as they
 * were added. External docs, callbacks, security requirements and servers live in the optional
 * block rare_: adders create it through makeBlock. Creation, destruction and operationId changes
 * are sent out as events, and an id event leaves before the stored id changes.
 */
#include "openapi/src/operation.h"

#include <algorithm>
#include <stdexcept>

#include "openapi/src/callback.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/open_api.h"
#include "openapi/src/path_item.h"
#include "openapi/src/request_body.h"
#include "openapi/src/responses.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {

namespace {

// Shared by the three callback adders, so a taken name gives the same message whether the new
// entry is inline or a reference.
constexpr const char* callbackTaken = "Callback already exists";

}  // namespace

// Defined here because the header only forward-declares the types the block owns, and destroying
// them through unique_ptr needs their full definitions.
Operation::Rare::Rare() = default;
Operation::Rare::~Rare() = default;

// The event goes out from the body, after the members are initialised, so a listener already finds
// responses_ in place and no operationId set.
Operation::Operation(Node* parent) : Node(parent, NodeType::Operation), responses_(std::make_unique<Responses>(this)) {
  NodeEvent event = OperationAddedEvent{this};
  dispatchEvent(event);
}

// Sent before the members are destroyed, so a listener can still read the operationId.
Operation::~Operation() {
  NodeEvent event = OperationRemovedEvent(this);
  dispatchEvent(event);
}

// Outside a document nothing is appended and null is returned. A name added twice is listed twice,
// as no check for duplicates is made.
Tag* Operation::addTag(std::string_view name) {
  touch();
  auto* document = documentOf(this);
  Tag* tag = document ? document->operationTag(name) : nullptr;
  if (tag) {
    tags_.push_back(tag);
  }
  return tag;
}

bool Operation::hasTag(std::string_view name) const { return findTag(name) != nullptr; }

// Compares by identity: a different Tag object with an equal name does not match here, though the
// overload taking a name would find it.
bool Operation::hasTag(const Tag* tag) const { return std::find(tags_.begin(), tags_.end(), tag) != tags_.end(); }

Tag* Operation::findTag(std::string_view name) const {
  auto found = std::find_if(tags_.begin(), tags_.end(), [name](const Tag* tag) { return tag->name() == name; });
  return found == tags_.end() ? nullptr : *found;
}

void Operation::removeTag(std::size_t index) { touch(); eraseAt(tags_, index); }

ExternalDocumentation* Operation::addExternalDocs(std::string url) {
  touch();
  auto& slot = makeBlock(rare_).externalDocs;
  if (!slot) {
    slot = ExternalDocumentation::create(this, std::move(url));
  }
  return slot.get();
}

// Tests rare_ rather than calling makeBlock, so removing absent docs does not allocate a block.
void Operation::removeExternalDocs() {
  touch();
  if (rare_) {
    rare_->externalDocs.reset();
  }
}

// Setting the present id again returns early without an event; an empty id throws before any
// event. Changing "a" to "b" dispatches the pair ("a", "b") while operationId_ is still "a", and
// only then stores "b". If dispatching throws, the old id therefore stays.
void Operation::setOperationId(std::string id) {
  touch();
  if (operationId_ == id) {
    return;
  }
  if (id.empty()) {
    throw std::runtime_error("OperationId cannot be empty");
  }
  NodeEvent event = OperationIdChangedEvent{this, operationId_, id};
  dispatchEvent(event);
  operationId_ = std::move(id);
}

// The event carries no new id, which tells listeners that the old one is gone rather than
// replaced.
void Operation::removeOperationId() {
  touch();
  if (!operationId_) {
    return;
  }
  NodeEvent event = OperationIdChangedEvent{this, operationId_, std::nullopt};
  dispatchEvent(event);
  operationId_.reset();
}

Parameter* Operation::parameter(std::size_t index) { return resolveAs<Parameter>(parameters().at(index).get()); }

const Parameter* Operation::parameter(std::size_t index) const {
  return resolveAs<const Parameter>(parameters().at(index).get());
}

Parameter* Operation::parameter(std::string_view name, Parameter::Location location) {
  return parameters_.find(name, location);
}

const Parameter* Operation::parameter(std::string_view name, Parameter::Location location) const {
  return const_cast<Operation*>(this)->parameter(name, location);
}

// The key is name and location together: a query "id" and a header "id" can coexist, a second
// query "id" throws.
void Operation::requireNewParameter(std::string_view name, Parameter::Location location) const {
  if (parameter(name, location)) {
    throw std::runtime_error("Parameter already exists");
  }
}

// The check comes before T::create and before name is moved from, so a refused parameter is never
// made and the list stays as it was.
template <typename T>
T* Operation::addParameter(std::string name, Parameter::Location location) {
  touch();
  requireNewParameter(name, location);
  return parameters_.append(T::create(this, std::move(name)));
}

PathParameter* Operation::addPathParameter(std::string name) {
  touch();
  return addParameter<PathParameter>(std::move(name), Parameter::Location::Path);
}

QueryParameter* Operation::addQueryParameter(std::string name) {
  touch();
  return addParameter<QueryParameter>(std::move(name), Parameter::Location::Query);
}

HeaderParameter* Operation::addHeaderParameter(std::string name) {
  touch();
  return addParameter<HeaderParameter>(std::move(name), Parameter::Location::Header);
}

CookieParameter* Operation::addCookieParameter(std::string name) {
  touch();
  return addParameter<CookieParameter>(std::move(name), Parameter::Location::Cookie);
}

// The duplicate check needs a resolved parameter to take the name and location from. A target that
// does not resolve to one is appended unchecked. The target itself must not be null, since it is
// asked for the reference.
Reference* Operation::addParameterReference(Node* target) {
  touch();
  if (const auto* parameter = resolveAs<const Parameter>(target)) {
    requireNewParameter(parameter->name(), parameter->location());
  }
  return parameters_.append(target->addReference(this));
}

Reference* Operation::addParameterRef(Parameter* target) { touch(); return addParameterReference(target); }

Reference* Operation::addParameterRef(Reference* target) { touch(); return addParameterReference(target); }

void Operation::removeParameter(std::size_t index) { touch(); parameters_.removeAt(index); }

std::vector<Parameter*> Operation::effectiveParameters() const {
  std::vector<Parameter*> result;
  for (const HeldParameter& held : heldEffectiveParameters()) result.push_back(held.parameter);
  return result;
}

// Index is the place in the holder's own list, not in the result. With an operation holding query
// "limit" and a path item holding query "limit", path "id", path "id", the result is "limit"
// (operation, 0) and "id" (path item, 1): the first path-level entry is overridden and the last is
// a repeat. Entries that do not resolve to a parameter are skipped, and the operation's own
// entries are not checked for repeats.
std::vector<Operation::HeldParameter> Operation::heldEffectiveParameters() const {
  const auto* pathItem = dynamic_cast<const PathItem*>(parent());
  // Zero when the parent is not a path item, which keeps the second loop from touching the null
  // pathItem.
  const std::size_t pathCount = pathItem ? pathItem->parameters().size() : 0;
  std::vector<HeldParameter> result;
  result.reserve(parameters().size() + pathCount);
  for (std::size_t index = 0; index < parameters().size(); ++index) {
    if (auto* parameter = resolveAs<Parameter>(parameters()[index].get())) result.push_back({parameter, this, index});
  }
  for (std::size_t index = 0; index < pathCount; ++index) {
    Node* entry = pathItem->parameters()[index].get();
    auto* parameter = resolveAs<Parameter>(entry);
    if (!parameter) {
      continue;
    }
    // A path-level parameter counts once, at its first entry, unless the operation has its own.
    const bool overridden = parameters_.findEntry(parameter->name(), parameter->location()) != nullptr;
    if (!overridden && pathItem->parameterEntry(parameter->name(), parameter->location()) == entry) {
      result.push_back({parameter, pathItem, index});
    }
  }
  return result;
}

RequestBody* Operation::requestBody() { return resolveAs<RequestBody>(requestBody_.get()); }

const RequestBody* Operation::requestBody() const { return resolveAs<const RequestBody>(requestBody_.get()); }

// A slot already holding a reference is not replaced: the caller gets what the reference resolves
// to, so edits made through it reach the shared body.
RequestBody* Operation::setRequestBody() {
  touch();
  if (!requestBody_) {
    // The body made is known as one: no run-time type search.
    return static_cast<RequestBody*>((requestBody_ = std::make_unique<RequestBody>(this)).get());
  }
  return requestBody();
}

Reference* Operation::setRequestBodyRef(RequestBody* target) {
  touch();
  return replaceSlot(requestBody_, target->addReference(this));
}

Reference* Operation::setRequestBodyRef(Reference* target) {
  touch();
  return replaceSlot(requestBody_, target->addReference(this));
}

Callback* Operation::callback(std::string_view name) { return findResolved<Callback>(callbacks(), name); }

const Callback* Operation::callback(std::string_view name) const {
  return findResolved<const Callback>(callbacks(), name);
}

Callback* Operation::addCallback(std::string_view name) {
  touch();
  return addNewEntry<Callback>(makeBlock(rare_).callbacks, name, this, callbackTaken);
}

Reference* Operation::addCallbackRef(std::string_view name, Callback* target) {
  touch();
  return addReferenceEntry(makeBlock(rare_).callbacks, name, target, this, callbackTaken);
}

Reference* Operation::addCallbackRef(std::string_view name, Reference* target) {
  touch();
  return addReferenceEntry(makeBlock(rare_).callbacks, name, target, this, callbackTaken);
}

// Passing true empties the own list so that it cannot contradict the flag. Passing false leaves
// the list alone; if it is empty, the operation then needs no security.
void Operation::setInheritsSecurity(bool value) {
  touch();
  inheritsSecurity_ = value;
  if (value && rare_) {
    rare_->security.clear();
  }
}

// The flag changes only after the requirement is in the list, so a failed allocation leaves the
// operation inheriting as before.
SecurityRequirement* Operation::addSecurityRequirement() {
  touch();
  auto& security = makeBlock(rare_).security;
  security.push_back(std::make_unique<SecurityRequirement>(this));
  inheritsSecurity_ = false;
  return security.back().get();
}

void Operation::removeSecurityRequirement(std::size_t index) { touch(); eraseAt(makeBlock(rare_).security, index); }

// Leaves inheritsSecurity_ as it is. Adding a requirement and then clearing leaves an empty own
// list with the flag false, which means no security, not a return to the document's requirements;
// setInheritsSecurity(true) does that.
void Operation::clearSecurityRequirements() { touch(); makeBlock(rare_).security.clear(); }

Server* Operation::addServer(std::string url) {
  touch();
  auto& servers = makeBlock(rare_).servers;
  servers.push_back(std::make_unique<Server>(this, std::move(url)));
  return servers.back().get();
}

void Operation::removeServer(std::size_t index) { touch(); eraseAt(makeBlock(rare_).servers, index); }

void Operation::clearServers() { touch(); makeBlock(rare_).servers.clear(); }

}  // namespace zarvane::openapi
