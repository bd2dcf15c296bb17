#include "openapi_lint/src/referenced_components.h"

#include <string_view>
#include <vector>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"

namespace zarvane::openapi_lint {

namespace {

using Components = std::unordered_set<std::string>;

// The component whose value holds the pointer's target, if the target is in one.
void addComponentAt(std::string_view pointer, Components& components) {
  constexpr std::string_view prefix = "/components/";
  if (!pointer.starts_with(prefix)) return;
  const std::size_t kindEnd = pointer.find('/', prefix.size());
  if (kindEnd == std::string_view::npos) return;
  components.emplace(pointer.substr(0, pointer.find('/', kindEnd + 1)));
}

// A reference into another document names nothing of this one.
void addReference(std::string_view reference, Components& components) {
  if (const auto pointer = jv::fragmentPointer(reference)) addComponentAt(*pointer, components);
}

void addMapping(const jv::JV& mapping, Components& components) {
  for (const auto& [key, target] : mapping.object()) {
    if (target->type() != jv::JV::Type::String) continue;
    if (const auto pointer = openapi::mappingTargetPointer(target->string())) addComponentAt(*pointer, components);
  }
}

}  // namespace

Components referencedComponents(const jv::JV& root) {
  Components components;
  // Depth first with a stack of its own: documents nest as deep as their authors like.
  std::vector<const jv::JV*> pending{&root};
  while (!pending.empty()) {
    const jv::JV* value = pending.back();
    pending.pop_back();
    if (value->type() == jv::JV::Type::Array) {
      for (const auto& element : value->array()) pending.push_back(element.get());
      continue;
    }
    if (value->type() != jv::JV::Type::Object) continue;
    for (const auto& [key, member] : value->object()) {
      if (key == "$ref" && member->type() == jv::JV::Type::String) {
        addReference(member->string(), components);
      } else if (key == "discriminator" && member->type() == jv::JV::Type::Object) {
        const jv::JV* mapping = member->property("mapping");
        if (mapping != nullptr && mapping->type() == jv::JV::Type::Object) addMapping(*mapping, components);
      }
      pending.push_back(member.get());
    }
  }
  return components;
}

}  // namespace zarvane::openapi_lint
