#include "jv_schema/src/draft2019_09_keywords.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "jv_schema/src/draft4_assertions.h"

namespace zarvane::jv::schema::draft2019_09 {

EvaluatedIndicesAnnotation* EvaluatedIndicesAnnotation::get(JVValidationResult& result, const JV* array) {
  return dynamic_cast<EvaluatedIndicesAnnotation*>(result.findAnnotation(array, "unevaluatedIndices"));
}

EvaluatedIndicesAnnotation* EvaluatedIndicesAnnotation::set(JVValidationResult& result, const JV* array) {
  auto annotation = std::make_unique<EvaluatedIndicesAnnotation>();
  EvaluatedIndicesAnnotation* stored = annotation.get();
  result.addAnnotation(array, "unevaluatedIndices", std::move(annotation));
  return stored;
}

void EvaluatedIndicesAnnotation::addRange(std::uint64_t from, std::uint64_t to) {
  if (from >= to) return;
  if (evaluated.size() < to) evaluated.resize(to, false);
  std::fill(evaluated.begin() + static_cast<std::ptrdiff_t>(from), evaluated.begin() + static_cast<std::ptrdiff_t>(to),
            true);
}

EvaluatedPropertiesAnnotation& EvaluatedPropertiesAnnotation::of(JVValidationResult& result, const JV* object) {
  if (auto* found = dynamic_cast<EvaluatedPropertiesAnnotation*>(result.findAnnotation(object, "evaluatedProperties")))
    return *found;
  auto annotation = std::make_unique<EvaluatedPropertiesAnnotation>();
  EvaluatedPropertiesAnnotation& stored = *annotation;
  result.addAnnotation(object, "evaluatedProperties", std::move(annotation));
  return stored;
}

void EvaluatedPropertiesAnnotation::add(std::size_t position, std::size_t memberCount) {
  if (evaluated.size() < memberCount) evaluated.resize(memberCount, false);
  evaluated[position] = true;
}

void PropertiesKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                         const JV* schemaObject) {
  if (schemaObject->hasProperty("properties") || schemaObject->hasProperty("patternProperties") ||
      schemaObject->hasProperty("additionalProperties"))
    keywords.push_back(std::make_unique<PropertiesKeywordGroup>(context, schemaObject));
}

bool PropertiesKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  const bool valid = draft4::PropertiesKeywordGroup::validate(value, result);
  EvaluatedPropertiesAnnotation& evaluated = EvaluatedPropertiesAnnotation::of(result, value);
  std::size_t position = 0;
  forEachMember(value, [&](const std::string& name, const JV*) {
    if (additionalProperties || claims(name)) evaluated.add(position, value->size());
    ++position;
  });
  return valid;
}

bool UnevaluatedPropertiesKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  EvaluatedPropertiesAnnotation& evaluated = EvaluatedPropertiesAnnotation::of(result, value);
  bool valid = true;
  std::size_t position = 0;
  forEachMember(value, [&](const std::string& name, const JV* member) {
    if (!evaluated.contains(position)) {
      if (!schema->validate(member, result)) {
        result.addIssue("property " + name + " is invalid", value);
        valid = false;
      }
      evaluated.add(position, value->size());
    }
    ++position;
  });
  return valid;
}

void ItemsKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                    const JV* schemaObject) {
  if (schemaObject->hasProperty("items") || schemaObject->hasProperty("additionalItems"))
    keywords.push_back(std::make_unique<ItemsKeywordGroup>(context, schemaObject));
}

bool ItemsKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Array) return true;
  EvaluatedIndicesAnnotation::set(result, value);
  const bool valid = draft4::ItemsKeywordGroup::validate(value, result);
  if (items) {
    const auto* covered =
        dynamic_cast<const draft4::ItemsCountAnnotation*>(result.findAnnotation(value, "itemsCount"));
    const std::uint64_t count = covered ? covered->count : 0;
    if (auto* evaluated = EvaluatedIndicesAnnotation::get(result, value)) evaluated->addRange(0, additionalItems ? value->size() : count);
  }
  return valid;
}

bool UnevaluatedItemsKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Array) return true;
  const EvaluatedIndicesAnnotation* evaluated = EvaluatedIndicesAnnotation::get(result, value);
  bool valid = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    if (evaluated && evaluated->contains(i)) continue;
    const JV* item = elementAt(value, i);
    if (!schema->validate(item, result)) {
      result.addIssue(draft4::itemMismatch, item);
      valid = false;
    }
  }
  return valid;
}

DependentRequiredKeyword::DependentRequiredKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& name, const JV* names) {
    if (kindOf(names) != JV::Type::Array) throw JVError("dependentRequired must be an array", names);
    std::vector<std::string> list = draft4::readNames(names, "dependentRequired array must contain only strings");
    required[name].insert(list.begin(), list.end());
  });
}

bool DependentRequiredKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = true;
  for (const auto& [name, names] : required) {
    if (!value->hasProperty(name)) continue;
    for (const std::string& dependency : names) {
      if (!value->hasProperty(dependency)) {
        result.addIssue("property " + dependency + " is required", value);
        valid = false;
      }
    }
  }
  return valid;
}

namespace {

// A letter, then letters, digits, "-", "_", ":" or ".".
bool isAnchorName(const std::string& name) {
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  return !name.empty() && isLetter(name.front()) &&
         std::all_of(name.begin() + 1, name.end(), [&](char c) {
           return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
         });
}

}  // namespace

void registerAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject) {
  const JV* anchor = schemaObject->property("$anchor");
  if (anchor && isAnchorName(textOf(anchor))) context.addSchema(schema, textOf(anchor));
}

void registerRecursiveAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject) {
  const JV* anchor = schemaObject->property("$recursiveAnchor");
  if (!anchor) return;
  if (kindOf(anchor) != JV::Type::Boolean && kindOf(anchor) != JV::Type::String)
    throw JVError("recursiveAnchor must be a boolean or a string", anchor);
  SchemaResource* resource = context.currentResource();
  if (kindOf(anchor) == JV::Type::Boolean && booleanOf(anchor) && resource && resource->root == schema)
    resource->recursiveAnchor = true;
}

void checkInertMembers(const JV* schemaObject) {
  if (const JV* vocabulary = schemaObject->property("$vocabulary")) {
    if (kindOf(vocabulary) != JV::Type::Object) throw std::bad_variant_access();
    forEachMember(vocabulary, [](const std::string&, const JV* used) {
      if (kindOf(used) != JV::Type::Boolean) throw JVError("vocabulary must be a boolean", used);
    });
  }
  if (const JV* deprecated = schemaObject->property("deprecated");
      deprecated && kindOf(deprecated) != JV::Type::Boolean)
    throw JVError("deprecated must be a boolean", deprecated);
}

}  // namespace zarvane::jv::schema::draft2019_09
