/*
 * Works out which schema a discriminator value selects, and which value stands for a schema. A
 * mapping target goes from text to a pointer, then to a component name, then to the schema in the
 * document's components, and gives nothing if a step fails. DiscriminatorValues goes the other
 * way, from a schema to its value, following described references. discriminatorTargets lists the
 * choices from the mapping or, without one, from the component schemas that extend the owner.
 */
#include "openapi/src/discriminator.h"

#include <algorithm>
#include <vector>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/components.h"
#include "openapi/src/node_map.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"

namespace zarvane::openapi {

Discriminator::Discriminator(Node* parent, std::string propertyName)
    : Node(parent, NodeType::Discriminator), propertyName_(std::move(propertyName)) {}

Discriminator::~Discriminator() = default;

std::unique_ptr<Discriminator> Discriminator::create(Node* parent, std::string propertyName) {
  return std::make_unique<Discriminator>(parent, std::move(propertyName));
}

void Discriminator::setMapping(std::string_view value, std::string target) {
  touch();
  // This relies on try_emplace leaving target unmoved when the value is already mapped, since the
  // assignment below then takes it.
  auto [place, added] = mapping_.try_emplace(value, std::move(target));
  if (!added) {
    place->second = std::move(target);
  }
}

void Discriminator::removeMapping(std::string_view value) { touch(); eraseKey(mapping_, value); }

std::optional<std::string> mappingTargetPointer(std::string_view target) {
  // Text with neither "#" nor "/" is a component name, so "Cat" means the schema Cat, and so would
  // "Cat.json" mean a schema of that name. Other text is read as a reference.
  if (target.find_first_of("#/") == std::string_view::npos) {
    std::string pointer = "/components/schemas";
    jv::appendPointerToken(pointer, target);
    return pointer;
  }
  return jv::fragmentPointer(target);
}

namespace {

constexpr std::string_view kSchemasPointer = "/components/schemas/";

// A pointer token with "~1" read as "/" and "~0" as "~".
std::string unescapedToken(std::string_view token) {
  // A single pass reads each escape once: "~01" gives "~1", where replacing "~0" first and "~1"
  // after it would give "/". A "~" without 0 or 1 after it is kept.
  std::string text;
  for (std::size_t at = 0; at < token.size(); ++at) {
    if (token[at] == '~' && at + 1 < token.size() && (token[at + 1] == '0' || token[at + 1] == '1')) {
      text += token[++at] == '1' ? '/' : '~';
    } else {
      text += token[at];
    }
  }
  return text;
}

// The schemas that one stands for, itself first: each a described reference to the next
// (notes beside a lone "$ref"). A chain that comes back ends where it does.
std::vector<const Schema*> describedChain(const Schema& schema) {
  std::vector<const Schema*> chain{&schema};
  // The search covers the whole chain, not just its start, so a loop further on ends too: A to B
  // to C and back to B gives A, B, C.
  for (const Schema* next = describedReferenceTarget(schema);
       next != nullptr && std::ranges::find(chain, next) == chain.end(); next = describedReferenceTarget(*next)) {
    chain.push_back(next);
  }
  return chain;
}

const Schema* ownerOf(const Discriminator& discriminator) {
  return dynamic_cast<const Schema*>(discriminator.parent());
}

// Whether the schema's allOf holds a reference to base.
bool extendsThroughReference(const Schema& schema, const Schema& base) {
  // Only direct entries count, and base is matched by identity: an inline schema in allOf that
  // itself refers to base does not.
  for (const auto& entry : schema.allOfNodes()) {
    if (entry->nodeType() == NodeType::Reference && entry->resolveNode() == &base) return true;
  }
  return false;
}

// The name of the component schema, or none for a schema elsewhere.
std::optional<std::string> componentName(const Schema& schema) {
  const Node* parent = schema.parent();
  if (parent == nullptr || parent->nodeType() != NodeType::Components) return std::nullopt;
  // An unlisted schema also has the Components as its parent; nodeKey gives none for it.
  return static_cast<const Components*>(parent)->nodeKey(&schema);
}

}  // namespace

std::optional<std::string> mappingTargetName(std::string_view target) {
  const std::optional<std::string> pointer = mappingTargetPointer(target);
  if (!pointer || !pointer->starts_with(kSchemasPointer)) return std::nullopt;
  const std::string_view token = std::string_view(*pointer).substr(kSchemasPointer.size());
  // Looked for before unescaping, when a "/" can only mean a deeper place, such as a property
  // within the schema. An escaped one belongs to the name: "a~1b" names the schema "a/b".
  if (token.find('/') != std::string_view::npos) return std::nullopt;
  return unescapedToken(token);
}

const Schema* mappingTarget(const Discriminator& discriminator, std::string_view target) {
  const Components* components = componentsOf(discriminator);
  const std::optional<std::string> name = mappingTargetName(target);
  if (components == nullptr || !name) return nullptr;
  return findResolved<Schema>(components->schemas(), *name);
}

// A key is recorded for each schema along the target's chain, and the first one met stays. The
// entries point at the mapping's own keys, so the mapping must not change while this object is in
// use.
DiscriminatorValues::DiscriminatorValues(const Discriminator& discriminator) : discriminator_(discriminator) {
  for (const auto& [value, target] : discriminator.mapping()) {
    const Schema* mapped = mappingTarget(discriminator, target);
    if (mapped == nullptr) continue;
    for (const Schema* each : describedChain(*mapped)) firstKeys_.try_emplace(each, &value);
  }
}

// The smallest key found along the chain wins. Say S is a described reference to T, and the
// mapping yields "cat" for T, then "kitten" for S: T keeps "cat", S gets "kitten", and the value
// of S is "cat".
std::optional<std::string> DiscriminatorValues::valueOf(const Schema& selected) const {
  const std::vector<const Schema*> chain = describedChain(selected);
  const std::string* first = nullptr;
  for (const Schema* each : chain) {
    const auto found = firstKeys_.find(each);
    if (found != firstKeys_.end() && (first == nullptr || *found->second < *first)) first = found->second;
  }
  if (first != nullptr) return *first;
  for (const Schema* each : chain) {
    std::optional<std::string> name = componentName(*each);
    if (!name) continue;
    // No key leads to this schema, so its component name would serve as the value; but if the
    // mapping uses that name as a key, it is already spoken for, and there is no value.
    if (discriminator_.hasMapping(*name)) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

bool hasAlternatives(const Discriminator& discriminator) {
  const Schema* owner = ownerOf(discriminator);
  return owner != nullptr && (!owner->oneOfNodes().empty() || !owner->anyOfNodes().empty());
}

std::vector<DiscriminatorTarget> discriminatorTargets(const Discriminator& discriminator) {
  std::vector<DiscriminatorTarget> targets;
  const Components* components = componentsOf(discriminator);
  if (components == nullptr) return targets;
  if (!discriminator.mapping().empty()) {
    for (const auto& [value, target] : discriminator.mapping()) {
      const Schema* schema = mappingTarget(discriminator, target);
      // The name is present whenever mappingTarget has found a schema, as it looks the schema up
      // by that name.
      if (schema != nullptr) targets.push_back({value, *mappingTargetName(target), schema});
    }
    // A mapping rules out the search below even if none of its targets was found.
    return targets;
  }
  const Schema* owner = ownerOf(discriminator);
  // The search by allOf is for an owner without oneOf or anyOf: if Cat's allOf refers to the owner
  // Pet, the value "Cat" selects Cat.
  if (owner == nullptr || hasAlternatives(discriminator)) return targets;
  for (const auto& [name, slot] : components->schemas()) {
    const auto* schema = dynamic_cast<const Schema*>(slot.get());
    if (schema != nullptr && extendsThroughReference(*schema, *owner)) targets.push_back({name, name, schema});
  }
  return targets;
}

}  // namespace zarvane::openapi
