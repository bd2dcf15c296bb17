/*
 * Holds either one embedded value or a map of named entries in a single variant.
 * setEmbeddedExample replaces whatever is there, while adding a named example is refused as long
 * as an embedded one is held. The variant's index is what exampleMode reports, so its alternatives
 * must keep the order of that enum. Look-ups and iteration of named entries go through named(),
 * additions through namedForAdding.
 */
#include "openapi/src/examples.h"

#include <stdexcept>

#include "jv/src/jv.h"
#include "openapi/src/example.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

Examples::Examples(Node* owner) : owner_(owner) {}

Examples::~Examples() = default;

jv::JV* Examples::embeddedExample() {
  auto* value = std::get_if<std::unique_ptr<jv::JV>>(&value_);
  if (!value) {
    throw std::runtime_error("Embedded example does not exist");
  }
  return value->get();
}

// The const_cast lets both overloads share one check; the overload called changes nothing.
const jv::JV* Examples::embeddedExample() const { return const_cast<Examples*>(this)->embeddedExample(); }

jv::JV* Examples::setEmbeddedExample() {
  auto& value = value_.emplace<std::unique_ptr<jv::JV>>(std::make_unique<jv::JV>());
  return value.get();
}

// The value must not be null. Its clone is made before emplace destroys the old alternative, so
// the held example itself may be passed.
jv::JV* Examples::setEmbeddedExample(const jv::JV* value) {
  return value_.emplace<std::unique_ptr<jv::JV>>(value->clone()).get();
}

// Does not raise, unlike named(): an embedded value or nothing at all counts as 0.
std::size_t Examples::externalExampleCount() const {
  const auto* named = std::get_if<NodeMap>(&value_);
  return named ? named->size() : 0;
}

const NodeMap& Examples::named() const {
  const auto* named = std::get_if<NodeMap>(&value_);
  if (!named) {
    throw std::runtime_error("External examples do not exist");
  }
  return *named;
}

Example* Examples::externalExample(std::string_view name) { return findResolved<Example>(named(), name); }

const Example* Examples::externalExample(std::string_view name) const {
  return findResolved<const Example>(named(), name);
}

Node* Examples::externalExampleNode(std::string_view name) { return findNode(named(), name); }

const Node* Examples::externalExampleNode(std::string_view name) const { return findNode(named(), name); }

Examples::ExampleIterator Examples::externalExamplesBegin() const { return ExampleIterator(named().begin()); }

Examples::ExampleIterator Examples::externalExamplesEnd() const { return ExampleIterator(named().end()); }

NodeMap::const_iterator Examples::externalExampleNodesBegin() const { return named().begin(); }

NodeMap::const_iterator Examples::externalExampleNodesEnd() const { return named().end(); }

NodeMap& Examples::namedForAdding(std::string_view name) {
  if (std::holds_alternative<std::unique_ptr<jv::JV>>(value_)) {
    throw std::runtime_error("Embedded example already exists");
  }
  auto* named = std::get_if<NodeMap>(&value_);
  if (named && named->contains(name)) {
    throw std::runtime_error("Example " + std::string(name) + " already exists");
  }
  // Nothing is held at this point, as the embedded case was refused above, so emplacing the map
  // loses no example.
  if (!named) {
    return value_.emplace<NodeMap>();
  }
  return *named;
}

Example* Examples::addExternalExample(std::string_view name) {
  NodeMap& named = namedForAdding(name);
  return insertNode(named, name, std::make_unique<Example>(owner_));
}

Reference* Examples::addReferenceEntry(std::string_view name, Node* target) {
  NodeMap& named = namedForAdding(name);
  // The name is already checked here, so a taken one leaves the target without a new reference.
  return insertNode(named, name, target->addReference(owner_));
}

Reference* Examples::addExternalExampleRef(std::string_view name, Example* target) {
  return addReferenceEntry(name, target);
}

Reference* Examples::addExternalExampleRef(std::string_view name, Reference* target) {
  return addReferenceEntry(name, target);
}

void Examples::clearExamples() { value_ = std::monostate(); }

void Examples::removeExternalExample(std::string_view name) {
  if (std::holds_alternative<std::unique_ptr<jv::JV>>(value_)) {
    throw std::runtime_error("Embedded example already exists");
  }
  auto* named = std::get_if<NodeMap>(&value_);
  if (!named) {
    return;
  }
  auto found = named->find(name);
  if (found != named->end()) {
    named->erase(found);
  }
  // Removing "a" from a map holding just "a" gives mode None again, so named() raises afterwards;
  // removing an unknown "b" leaves the map as it was.
  if (named->empty()) {
    value_ = std::monostate();
  }
}

}  // namespace zarvane::openapi
