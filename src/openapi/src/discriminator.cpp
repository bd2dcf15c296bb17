#include "openapi/src/discriminator.h"

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

Discriminator::Discriminator(Node* parent, std::string propertyName)
    : Node(parent, NodeType::Discriminator), propertyName_(std::move(propertyName)) {}

Discriminator::~Discriminator() = default;

std::unique_ptr<Discriminator> Discriminator::create(Node* parent, std::string propertyName) {
  return std::make_unique<Discriminator>(parent, std::move(propertyName));
}

void Discriminator::setMapping(std::string_view value, std::string target) {
  touch();
  auto [place, added] = mapping_.try_emplace(value, std::move(target));
  if (!added) {
    place->second = std::move(target);
  }
}

void Discriminator::removeMapping(std::string_view value) { touch(); eraseKey(mapping_, value); }

std::optional<std::string> mappingTargetPointer(std::string_view target) {
  if (target.find_first_of("#/") == std::string_view::npos) {
    std::string pointer = "/components/schemas";
    jv::appendPointerToken(pointer, target);
    return pointer;
  }
  return jv::fragmentPointer(target);
}

}  // namespace zarvane::openapi
