/*
 * Validates constants, numeric limits, "contains" with its bounds, and property names. Each check
 * either passes or adds issues to the shared result and returns false; limits, "contains" and
 * property names let values of other kinds pass. The "contains" group tries its sub-schema on
 * every element, records the matching indices as an annotation, and then weighs their count
 * against the bounds.
 */
#include "jv_schema/src/draft6_keywords.h"

#include "jv_schema/src/draft4_applicators.h"

namespace zarvane::jv::schema::draft6 {

bool ConstKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (expected->equalCoalesceInt(*value)) return true;
  result.addIssue(name, "value does not match const", value);
  return false;
}

// The comparison gives -1, 0 or 1, which selects bit 0, 1 or 2 of accepted. With accepted 6 and
// bound 3, the value 3 gives 0, so bit 1 is tested and it passes; the value 2 gives -1, and bit 0
// is not set, so it fails. The range test also keeps the shift count from going negative.
bool NumberLimitKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Number) return true;
  const int order = numberOf(value).compare(bound);
  if (order >= -1 && order <= 1 && (accepted & (1u << (order + 1))) != 0) return true;
  result.addIssue(keyword, issueMessage, value);
  return false;
}

void ContainsAnnotation::set(JVValidationResult& result, const JV* array, std::vector<std::uint64_t>&& indices) {
  result.addAnnotation(array, "contains", std::make_unique<ContainsAnnotation>(std::move(indices)));
}

namespace {

// An absent member gives no bound, which differs from a bound of zero: zero is accepted, and only
// negative numbers are refused.
std::optional<number::Number> readContainsBound(const std::shared_ptr<SchemaContext>& context,
                                                const JV* schemaObject, const char* name,
                                                const char* negativeMessage) {
  const JV* member = schemaObject->property(name);
  if (!member) return std::nullopt;
  ContextPushHelper segment(context, name);
  const number::Number& bound = numberOf(member);
  if (bound.compare(0LL) < 0) throw JVError(negativeMessage, member);
  return bound;
}

}  // namespace

// A bound without "contains" still creates the group, so a negative one is refused at compile
// time, though validate then lets every value pass.
void ContainsKeywordGroup::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                       const JV* schemaObject, bool marksMatches) {
  if (schemaObject->hasProperty("contains") || schemaObject->hasProperty("minContains") ||
      schemaObject->hasProperty("maxContains"))
    keywords.push_back(std::make_unique<ContainsKeywordGroup>(context, schemaObject, marksMatches));
}

ContainsKeywordGroup::ContainsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject,
                                           bool marksMatches)
    : marksMatches(marksMatches) {
  if (const JV* member = schemaObject->property("contains")) {
    ContextPushHelper segment(context, "contains");
    contains = std::make_unique<JVSchema>(context, member);
  }
  minContains = readContainsBound(context, schemaObject, "minContains", "minContains value cannot be negative");
  maxContains = readContainsBound(context, schemaObject, "maxContains", "maxContains value cannot be negative");
}

// Tries every element without stopping at the first match, since the bounds and the annotation
// need all of them. Issues added here are provisional: validate drops them if the array passes
// after all.
std::size_t ContainsKeywordGroup::countMatches(const JV* array, JVValidationResult& result) const {
  std::vector<std::uint64_t> matched;
  for (std::size_t i = 0; i < array->size(); ++i) {
    BranchTrial trial(result);
    if (trial.run(*contains, elementAt(array, i))) matched.push_back(i);
  }
  // Taken before the indices are moved into the annotation, after which the vector no longer holds
  // them.
  const std::size_t count = matched.size();
  if (count == 0) result.addIssue("contains", draft4::itemMismatch, array);
  if (marksMatches && result.countsEvaluation()) {
    EvaluationMarks& marks = EvaluationMarks::ofItems(result, array);
    // Marks the half-open range from i to i + 1, that is, just the matching element.
    for (std::uint64_t i : matched) result.markEvaluated(marks, i, i + 1, array->size());
  }
  ContainsAnnotation::set(result, array, std::move(matched));
  return count;
}

bool ContainsKeywordGroup::validate(const JV* value, JVValidationResult& result) const {
  if (!contains || kindOf(value) != JV::Type::Array) return true;
  const std::size_t mark = result.issueMark();
  const auto count = static_cast<unsigned long long>(countMatches(value, result));
  bool valid = count != 0;
  if (minContains) {
    // An explicit minimum replaces the default of one match. With minContains 0 and no match the
    // comparison gives 0, so the array passes and the issue from countMatches is dropped below;
    // with minContains 2 and one match it gives 1, and the array fails.
    valid = minContains->compare(count) != 1;
    if (!valid) result.addIssue("minContains", "array does not contain enough items matching schema", value);
  }
  if (!valid) result.addIssue("contains", draft4::itemMismatch, value);
  // Tested whatever the minimum decided, so an array can be reported against both bounds.
  if (maxContains && maxContains->compare(count) < 0) {
    result.addIssue("maxContains", "array contains too many items matching schema", value);
    result.addIssue("contains", draft4::itemMismatch, value);
    valid = false;
  }
  // The items that did not match explain nothing when the array passes.
  if (valid) result.dropIssuesFrom(mark);
  return valid;
}

bool PropertyNamesKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool valid = true;
  // One JV is reused for all names, so an issue still pointing at it would show the next key after
  // the next setString. That is why issues are moved to the object within each turn.
  JV name;
  forEachMember(value, [&](const std::string& key, const JV*) {
    name.setString(key);
    // Taken anew for each name, so only this name's issues are moved. The loop goes on after a bad
    // name, and each one gets its own issue.
    const std::size_t mark = result.issueMark();
    const bool nameValid = schema->validate(&name, result);
    result.moveIssuesFrom(mark, &name, value);  // the name is gone once this returns
    if (!nameValid) {
      result.addIssue(PropertyNamesKeyword::name, "property name " + key + " is invalid", value);
      valid = false;
    }
  });
  return valid;
}

}  // namespace zarvane::jv::schema::draft6
