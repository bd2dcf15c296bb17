#include "openapi_diff/src/discriminator_targets.h"

#include <algorithm>
#include <optional>

#include "jv/src/jv.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/node_map.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::openapi_diff {

namespace {

const openapi::Schema* ownerOf(const openapi::Discriminator& discriminator) {
  return dynamic_cast<const openapi::Schema*>(discriminator.parent());
}

// The value an alternative, read as the merge of itself and its allOf members, requires the
// property to hold when it allows one value alone; null otherwise.
const jv::JV* requiredSingleValue(const openapi::Schema& alternative, std::string_view property) {
  openapi::JointSchemas joints;
  const openapi::MergedSchema merged(alternative, joints);
  if (merged.falsy || std::ranges::find(merged.required, property) == merged.required.end()) return nullptr;
  const auto described =
      std::ranges::find_if(merged.properties, [&](const auto& entry) { return entry.first == property; });
  if (described == merged.properties.end() || described->second == nullptr) return nullptr;
  // A property that several members describe is a joint schema of theirs: its values are
  // those every member allows.
  const openapi::MergedSchema values(*described->second, joints);
  if (values.falsy || values.enumValues.size() != 1) return nullptr;
  const jv::JV* value = values.enumValues.front();
  return value->type() == jv::JV::Type::String ? value : nullptr;
}

// The schema that one written as a "$ref" and nothing beside it (an alias) stands for: the
// schema the chain of such references leads to. Any other schema stands for itself.
const openapi::Schema* aliasedSchema(const openapi::Schema* schema) {
  std::vector<const openapi::Schema*> met;
  while (schema != nullptr && schema->allOfNodes().size() == 1 && SchemaVersion::keywordsGiven(*schema) == 0) {
    const openapi::Schema* target = schema->ownReferenceTarget();
    if (target == nullptr || std::ranges::find(met, schema) != met.end()) break;
    met.push_back(schema);
    schema = target;
  }
  return schema;
}

// Whether two schemas are one, or aliases of one: an alternative written as an alias selects
// the values of the schema a mapping names, and the other way round.
bool sameSchema(const openapi::Schema* one, const openapi::Schema* other) {
  return one == other || (one != nullptr && other != nullptr && aliasedSchema(one) == aliasedSchema(other));
}

// The oneOf and anyOf alternatives of the discriminator's schema, resolved; null for one that
// is no schema.
std::vector<const openapi::Schema*> alternativesOf(const openapi::Discriminator& discriminator) {
  std::vector<const openapi::Schema*> alternatives;
  const openapi::Schema* owner = ownerOf(discriminator);
  if (owner == nullptr) return alternatives;
  for (const openapi::NodeList* list : {&owner->oneOfNodes(), &owner->anyOfNodes()}) {
    for (const auto& slot : *list) alternatives.push_back(openapi::resolveAs<const openapi::Schema>(slot.get()));
  }
  return alternatives;
}

}  // namespace

bool isAlternative(const openapi::Discriminator& discriminator, const openapi::Schema* target) {
  const std::vector<const openapi::Schema*> alternatives = alternativesOf(discriminator);
  return std::ranges::find(alternatives, target) != alternatives.end();
}

bool mapsAsAlternativesDo(const openapi::Discriminator& discriminator, std::string_view value,
                          std::string_view target) {
  const openapi::Schema* selected = openapi::mappingTarget(discriminator, target);
  const auto isSelected = [&](const openapi::Schema* alternative) { return sameSchema(alternative, selected); };
  if (selected == nullptr || std::ranges::none_of(alternativesOf(discriminator), isSelected)) return false;
  const jv::JV* required = requiredSingleValue(*selected, discriminator.propertyName());
  return required != nullptr && required->string() == value;
}

bool selectsAsAlternativesDo(const openapi::Discriminator& discriminator) {
  const std::vector<const openapi::Schema*> alternatives = alternativesOf(discriminator);
  const openapi::Components* components = openapi::componentsOf(discriminator);
  if (alternatives.empty() || components == nullptr) return false;
  const auto selects = [&](const openapi::Schema* alternative) {
    const jv::JV* value = alternative != nullptr ? requiredSingleValue(*alternative, discriminator.propertyName())
                                                 : nullptr;
    if (value == nullptr) return false;
    const auto entry = discriminator.mapping().find(value->string());
    if (entry == discriminator.mapping().end()) {
      return sameSchema(openapi::findResolved<openapi::Schema>(components->schemas(), value->string()), alternative);
    }
    return sameSchema(openapi::mappingTarget(discriminator, entry->second), alternative);
  };
  return std::ranges::all_of(alternatives, selects) &&
         std::ranges::all_of(discriminator.mapping(), [&](const auto& entry) {
           return mapsAsAlternativesDo(discriminator, entry.first, entry.second);
         });
}

std::vector<const openapi::Schema*> selectingSchemas(const openapi::Schema& schema) {
  std::vector<const openapi::Schema*> selecting;
  const bool component = isComponent(&schema);
  for (const auto& entry : schema.allOfNodes()) {
    if (entry->nodeType() != openapi::NodeType::Reference) continue;
    const auto* base = openapi::resolveAs<openapi::Schema>(entry.get());
    const openapi::Discriminator* discriminator = base != nullptr ? base->discriminator() : nullptr;
    if (discriminator == nullptr) continue;
    bool selected = component && discriminator->mapping().empty() && !openapi::hasAlternatives(*discriminator);
    for (const auto& [value, target] : discriminator->mapping()) {
      selected = selected || openapi::mappingTarget(*discriminator, target) == &schema;
    }
    if (selected) selecting.push_back(base);
  }
  return selecting;
}

}  // namespace zarvane::openapi_diff
