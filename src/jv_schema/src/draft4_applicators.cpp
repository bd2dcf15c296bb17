/*
 * Applies the subschemas of array and object keywords to the items, the members or the whole of a
 * value. Constructors compile the subschemas while the schema is read; validate() later runs them
 * against a value, and a failing part adds an issue without stopping its siblings. Keywords that
 * depend on each other sit in one group, which fixes their order. "items" leaves its count as an
 * annotation on the array, and "additionalItems" starts from it; "additionalProperties" asks the
 * other two property keywords which names they claim. The groups also mark what they covered when
 * the result counts evaluation.
 */
#include "jv_schema/src/draft4_applicators.h"

#include <variant>

#include "foundation/src/strings.h"
#include "jv_schema/src/draft4_assertions.h"

namespace zarvane::jv::schema::draft4 {
namespace {

std::string invalidProperty(const std::string& name) { return "property " + name + " is invalid"; }

// A member name so long that the pattern gives up on it counts as not matched.
bool matchesName(const EcmaScriptRegex& expression, const std::string& name) {
  try {
    return expression.search(name);
  } catch (const PatternTooComplexError&) {
    return false;
  }
}

}  // namespace

void ItemsCountAnnotation::set(JVValidationResult& result, const JV* array, std::uint64_t count) {
  result.addAnnotation(array, "itemsCount", std::make_unique<ItemsCountAnnotation>(count));
}

ItemsKeyword::ItemsKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value) {
  switch (kindOf(value)) {
    case JV::Type::Boolean:
    case JV::Type::Object:
      // The single schema is compiled as the keyword's own value, while the schemas of a list are
      // each compiled under their index as a further path segment.
      schemas.push_back(std::make_unique<JVSchema>(context, value));
      oneForAll = true;
      break;
    case JV::Type::Array:
      for (std::size_t i = 0; i < value->size(); ++i)
        schemas.push_back(compileSubSchema(context, elementAt(value, i), std::to_string(i)));
      break;
    default:
      throw JVError("items must be an object or an array", value);
  }
}

bool ItemsKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Array) return true;
  bool valid = true;
  std::size_t count = value->size();
  if (oneForAll) {
    valid = validateItemRange(
        "items", value, 0, count, [&](std::size_t) -> const JVSchema& { return *schemas.front(); }, result);
  } else {
    // The smaller of both sizes keeps schemas[i] in range and leaves the rest to
    // "additionalItems": 2 schemas and 5 items give 2, 3 schemas and 1 item give 1.
    count = std::min(count, schemas.size());
    valid = validateItemRange(
        "items", value, 0, count, [&](std::size_t i) -> const JVSchema& { return *schemas[i]; }, result);
  }
  // Set even when an item failed, because the group runs "additionalItems" regardless and it needs
  // to know where to start.
  ItemsCountAnnotation::set(result, value, count);
  return valid;
}

// Continues where "items" stopped: a count of 2 on an array of 5 checks items 2, 3 and 4. When one
// schema served all items the count equals the size and the range is empty. The kind of the value
// is not checked here, so the caller must already know that it is an array.
bool AdditionalItemsKeyword::validate(const JV* value, JVValidationResult& result) const {
  const auto* covered = dynamic_cast<const ItemsCountAnnotation*>(result.findAnnotation(value, "itemsCount"));
  const std::size_t from = covered ? static_cast<std::size_t>(covered->count) : 0;
  return validateItemRange(
      "additionalItems", value, from, value->size(), [&](std::size_t) -> const JVSchema& { return *schema; },
      result);
}

void ItemsKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                    const JV* schemaObject) {
  if (schemaObject->hasProperty("items") || schemaObject->hasProperty("additionalItems"))
    keywords.push_back(std::make_unique<ItemsKeywordGroup>(context, schemaObject));
}

ItemsKeywordGroup::ItemsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject) {
  // Separate blocks end the "items" segment before "additionalItems" is compiled, so that the two
  // do not nest in the schema path.
  if (const JV* member = schemaObject->property("items")) {
    ContextPushHelper segment(context, "items");
    items = std::make_unique<ItemsKeyword>(context, member);
  }
  if (const JV* member = schemaObject->property("additionalItems")) {
    ContextPushHelper segment(context, "additionalItems");
    additionalItems = std::make_unique<AdditionalItemsKeyword>(context, member);
  }
}

ItemsKeywordGroup::~ItemsKeywordGroup() { additionalItems.reset(); }

bool ItemsKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  // With "additionalItems" alone the group exists and its schema is compiled, but there is no
  // "items" to be additional to, so any array passes.
  if (kindOf(value) != JV::Type::Array || !items) return true;
  bool valid = items->validate(value, result);
  if (!valid) result.addIssue("items", itemMismatch, value);
  if (result.countsEvaluation()) {
    const auto* covered = dynamic_cast<const ItemsCountAnnotation*>(result.findAnnotation(value, "itemsCount"));
    // "additionalItems" reaches to the end of the array, so its presence covers everything;
    // otherwise only what "items" counted is covered. For a list of 2 schemas and 5 items the
    // marked range is [0, 5) with it and [0, 2) without. The annotation has to be read after
    // items->validate(), which sets it.
    const std::size_t count = additionalItems ? value->size() : covered ? static_cast<std::size_t>(covered->count) : 0;
    result.markEvaluated(EvaluationMarks::ofItems(result, value), 0, count, value->size());
  }
  if (additionalItems && !additionalItems->validate(value, result)) {
    result.addIssue("additionalItems", itemMismatch, value);
    return false;
  }
  return valid;
}

PropertiesKeyword::PropertiesKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& name, const JV* member) {
    schemas.emplace(name, compileSubSchema(context, member, name));
  });
}

bool PropertiesKeyword::validate(const JV* value, JVValidationResult& result) const {
  // Both sides are in byte order of the names: one merging walk finds the pairs.
  bool valid = true;
  // With schemas for "a" and "c" and members "b" and "c", "a" is passed over as absent, "b" as
  // having no schema, and then "c" meets "c" and is validated. Absent members are no failure here;
  // that is the business of "required". The walk would miss pairs if either container were not
  // sorted by name.
  const JVObject& members = value->object();
  auto member = members.begin();
  for (auto entry = schemas.begin(); entry != schemas.end() && member != members.end();) {
    const int order = entry->first.compare(member->first);
    if (order < 0) {
      ++entry;
    } else if (order > 0) {
      ++member;
    } else {
      if (!entry->second->validate(member->second.get(), result)) {
        result.addIssue("properties", invalidProperty(entry->first), value);
        valid = false;
      }
      ++entry;
      ++member;
    }
  }
  return valid;
}

EcmaScriptRegex createEcmaScriptRegex(const std::string& pattern, const JV* value) {
  // Works on a copy, since the substitution is plain text replacement: "^\p{Letter}+$" is compiled
  // as "^[A-Za-z]+$".
  std::string rewritten = pattern;
  zarvane::replace(rewritten, "\\p{Letter}", "[A-Za-z]");
  zarvane::replace(rewritten, "\\p{digit}", "[0-9]");
  return compilePattern(rewritten, value);
}

PatternPropertiesKeyword::PatternPropertiesKeyword(const std::shared_ptr<SchemaContext>& context,
                                                   const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& pattern, const JV* member) {
    // The pattern is a member name and has no JV of its own, so an invalid one is reported at the
    // schema that belongs to it.
    auto expression = createEcmaScriptRegex(pattern, member);
    schemas.emplace_back(std::move(expression), compileSubSchema(context, member, pattern));
  });
}

KindRefusal PropertiesKeyword::kindRefusal(const JV* value, bool members, unsigned steps) const {
  // Without members the question is about the value itself, on which this keyword has no opinion.
  if (!members || kindOf(value) != JV::Type::Object) return KindRefusal::None;
  KindRefusal plainest = KindRefusal::None;
  for (const auto& [name, member] : value->object()) {
    auto entry = schemas.find(name);
    if (entry == schemas.end()) continue;
    // Each member is asked twice: first as a value in its own right, then through its own members.
    // If "type" admits only "a" and holds "b", the first question settles it with OtherValue. If
    // "meta" holds such a "type", the refusal comes from the second question and is passed up as
    // DeeperValue.
    if (entry->second->kindRefusal(member.get(), false, steps) == KindRefusal::OtherValue) return KindRefusal::OtherValue;
    const KindRefusal deeper = entry->second->kindRefusal(member.get(), true, steps);
    // The loop goes on after a deeper refusal, because a later member may still give the stronger
    // OtherValue. A MissingMember from below is dropped.
    if (deeper == KindRefusal::OtherValue || deeper == KindRefusal::DeeperValue) plainest = KindRefusal::DeeperValue;
  }
  return plainest;
}

bool PatternPropertiesKeyword::validate(const JV* value, JVValidationResult& result) const {
  bool valid = true;
  for (const auto& [expression, schema] : schemas) {
    // A member matching several patterns has to satisfy the schema of each, and may get an issue
    // from each. The init captures are needed because C++17 lambdas cannot capture structured
    // bindings by name.
    forEachMember(value, [&, &expression = expression, &schema = schema](const std::string& name, const JV* member) {
      if (matchesName(expression, name) && !schema->validate(member, result)) {
        result.addIssue("patternProperties", invalidProperty(name), value);
        valid = false;
      }
    });
  }
  return valid;
}

bool PatternPropertiesKeyword::validatesProperty(const std::string& name) const {
  for (const auto& entry : schemas)
    if (matchesName(entry.first, name)) return true;
  return false;
}

void PropertiesKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                         const JV* schemaObject) {
  if (schemaObject->hasProperty("properties") || schemaObject->hasProperty("patternProperties") ||
      schemaObject->hasProperty("additionalProperties"))
    keywords.push_back(std::make_unique<PropertiesKeywordGroup>(context, schemaObject));
}

PropertiesKeywordGroup::PropertiesKeywordGroup(const std::shared_ptr<SchemaContext>& context,
                                               const JV* schemaObject) {
  if (const JV* member = schemaObject->property("properties")) {
    ContextPushHelper segment(context, "properties");
    properties = std::make_unique<PropertiesKeyword>(context, member);
  }
  if (const JV* member = schemaObject->property("patternProperties")) {
    ContextPushHelper segment(context, "patternProperties");
    patternProperties = std::make_unique<PatternPropertiesKeyword>(context, member);
  }
  if (const JV* member = schemaObject->property("additionalProperties")) {
    ContextPushHelper segment(context, "additionalProperties");
    additionalProperties = std::make_unique<JVSchema>(context, member);
  }
}

// Goes by the name alone, not by the outcome: a member that failed its "properties" schema is
// still claimed and is not tried against "additionalProperties".
bool PropertiesKeywordGroup::claims(const std::string& name) const {
  return (properties && properties->validatesProperty(name)) ||
         (patternProperties && patternProperties->validatesProperty(name));
}

bool PropertiesKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = !properties || properties->validate(value, result);
  // &= evaluates its right side even when valid is already false, so that pattern issues are
  // reported next to those of "properties"; && would skip them.
  if (patternProperties) valid &= patternProperties->validate(value, result);
  if (additionalProperties) {
    forEachMember(value, [&](const std::string& name, const JV* member) {
      if (claims(name) || additionalProperties->validate(member, result)) return;
      result.addIssue("additionalProperties", invalidProperty(name), value);
      valid = false;
    });
  }
  if (result.countsEvaluation()) {
    EvaluationMarks& marks = EvaluationMarks::ofProperties(result, value);
    // Marks are ranges of positions in the order in which forEachMember visits the members, so
    // position must advance for unclaimed ones too. With members "a", "b", "c" and only "b"
    // claimed, just [1, 2) is marked; "additionalProperties" gets all three marked.
    std::size_t position = 0;
    forEachMember(value, [&](const std::string& name, const JV*) {
      if (additionalProperties || claims(name)) result.markEvaluated(marks, position, position + 1, value->size());
      ++position;
    });
  }
  return valid;
}

DependenciesKeyword::DependenciesKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& name, const JV* member) {
    // An array lists the names that must accompany the member; anything else is compiled as a
    // schema for the whole object.
    if (kindOf(member) != JV::Type::Array) {
      schemaDependencies.emplace(name, compileSubSchema(context, member, name));
      return;
    }
    propertyDependencies[name] = readNames(member, "dependency array must contain only strings");
  });
}

bool validateDependentSchemas(std::string_view keyword, const std::map<std::string, std::unique_ptr<JVSchema>>& schemas,
                              const JV* value, JVValidationResult& result) {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = true;
  for (const auto& [name, schema] : schemas) {
    // The name is only the trigger: the schema gets the object, not the member, and is not run
    // when the member is absent.
    if (value->hasProperty(name) && !schema->validate(value, result)) {
      result.addIssue(keyword, invalidProperty(name), value);
      valid = false;
    }
  }
  return valid;
}

bool DependenciesKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = validateDependentSchemas(name, schemaDependencies, value, result);
  for (const auto& [name, required] : propertyDependencies) {
    if (!value->hasProperty(name)) continue;
    for (const std::string& dependency : required) {
      if (!value->hasProperty(dependency)) {
        // Qualified because the loop's own name, the member that has the dependency, hides the
        // keyword's name. For "card" requiring "address", an object with just "card" gets an
        // issue, and an empty one passes.
        result.addIssue(DependenciesKeyword::name, "required property " + dependency + " is missing", value);
        valid = false;
      }
    }
  }
  return valid;
}

}  // namespace zarvane::jv::schema::draft4
