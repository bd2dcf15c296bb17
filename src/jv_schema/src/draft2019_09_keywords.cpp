/*
 * Implements the keywords and anchors that draft 2019-09 adds. The two unevaluated checks share
 * evaluation marks, held in the validation result, with the other keywords: they skip what is
 * already marked, validate the rest and then mark everything. The dependency check works on name
 * sets read at construction, while the anchor and inert-member functions run during compilation
 * and produce no keyword.
 */
#include "jv_schema/src/draft2019_09_keywords.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "jv_schema/src/draft4_assertions.h"

namespace zarvane::jv::schema::draft2019_09 {

bool UnevaluatedPropertiesKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  EvaluationMarks& marks = EvaluationMarks::ofProperties(result, value);
  bool valid = true;
  std::size_t position = 0;
  // Marks are kept by member position, not by name, so the counter must advance for skipped
  // members too. With members a, b, c and position 0 already marked, only b and c meet the
  // sub-schema.
  forEachMember(value, [&](const std::string& name, const JV* member) {
    if (!result.evaluatedHere(marks, position) && !schema->validate(member, result)) {
      // The class qualifier is needed because the lambda's own name parameter hides the keyword's
      // name.
      result.addIssue(UnevaluatedPropertiesKeyword::name, "property " + name + " is invalid", value);
      valid = false;
    }
    ++position;
  });
  // The full range is marked even when a member failed, so the result of this check does not
  // affect what counts as evaluated.
  result.markEvaluated(marks, 0, value->size(), value->size());
  return valid;
}

bool UnevaluatedItemsKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Array) return true;
  EvaluationMarks& marks = EvaluationMarks::ofItems(result, value);
  bool valid = true;
  for (std::size_t i = 0; i < value->size(); ++i) {
    if (result.evaluatedHere(marks, i)) continue;
    const JV* item = elementAt(value, i);
    if (!schema->validate(item, result)) {
      result.addIssue(name, draft4::itemMismatch, item);
      valid = false;
    }
  }
  result.markEvaluated(marks, 0, value->size(), value->size());
  return valid;
}

// A value that is not an object raises std::bad_variant_access, while a bad entry inside it raises
// JVError, so callers have to expect both.
DependentRequiredKeyword::DependentRequiredKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& name, const JV* names) {
    if (kindOf(names) != JV::Type::Array) throw JVError("dependentRequired must be an array", names);
    std::vector<std::string> list = draft4::readNames(names, "dependentRequired array must contain only strings");
    // The set folds repeated names, so ["b", "b"] reports a missing b once. An empty array leaves
    // an entry that requires nothing.
    required[name].insert(list.begin(), list.end());
  });
}

bool DependentRequiredKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = true;
  // Goes on after a failure so that each missing name gets its own issue. If "card" requires
  // "addr" and "zip", an object with "card" and "zip" yields one issue, for "addr".
  for (const auto& [name, names] : required) {
    if (!value->hasProperty(name)) continue;
    for (const std::string& dependency : names) {
      if (!value->hasProperty(dependency)) {
        result.addIssue(DependentRequiredKeyword::name, "property " + dependency + " is required", value);
        valid = false;
      }
    }
  }
  return valid;
}

namespace {

// A letter, then letters, digits, "-", "_", ":" or ".".
bool isAnchorName(const std::string& name) {
  // The cast matters: passing a negative char to isalpha is undefined behaviour.
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // The empty test comes first because front() and begin() + 1 need at least one character. "a-1"
  // passes, "1a" and "_a" do not.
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
  // A string passes the kind check but has no effect, and so does true on a schema that is not the
  // root of its resource.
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
