#include "jv_schema/src/draft4_combinators.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "jv_schema/src/schema_url.h"

namespace zarvane::jv::schema::draft4 {

void RefKeyword::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                             const JV* schemaObject, bool siblingIdIgnored, Kind kind) {
  if (const JV* member = schemaObject->property(keywordOf(kind)))
    keywords.push_back(std::make_unique<RefKeyword>(context, member, siblingIdIgnored, kind));
}

RefKeyword::RefKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value, bool siblingIdIgnored, Kind kind)
    : kind(kind), context(context.get()) {
  const std::string& text = textOf(value);
  if (std::size_t hash = text.find('#'); kind == Kind::Dynamic && hash != std::string::npos &&
                                         hash + 1 < text.size() && text[hash + 1] != '/')
    anchor = text.substr(hash + 1);
  try {
    url = resolveReference(text, *context, siblingIdIgnored);
  } catch (const InvalidUrlError&) {
    url = text;
    isUrl = false;
  }
}

bool RefKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (!isUrl) {
    result.addIssue(referenceKeyword(), "Invalid reference: " + url, value);
    return false;
  }
  if (!target) {
    try {
      target = context->findSchema(url, true);
    } catch (const std::exception& error) {  // a built-in document that cannot be compiled
      result.addIssue(referenceKeyword(), "Cannot resolve reference: " + url + ": " + error.what(), value);
      return false;
    }
  }
  if (!target) {
    result.addIssue(referenceKeyword(), "Cannot resolve reference: " + url, value);
    return false;
  }
  const JVSchema* applied = kind == Kind::Static ? target : dynamicTarget(target, result);
  // Only the sample generator's checks remember passes: every other validation goes straight on.
  if (!result.remembersPasses) return applied->validate(value, result);
  if (result.passedBefore(applied, value)) return true;
  if (!applied->validate(value, result)) return false;
  result.notePass(applied, value);
  return true;
}

KindRefusal RefKeyword::kindRefusal(const JV* value, bool members, unsigned steps) const {
  if (kind != Kind::Static || !isUrl || steps == 0) return KindRefusal::None;
  if (!target) {
    try {
      target = context->findSchema(url, true);
    } catch (const std::exception&) {  // validation tells of it
      return KindRefusal::None;
    }
  }
  return target ? target->kindRefusal(value, members, steps - 1) : KindRefusal::None;
}

const JVSchema* RefKeyword::dynamicTarget(const JVSchema* found, const JVValidationResult& result) const {
  const SchemaResource* resource = found->resource();
  if (!resource) return found;
  if (kind == Kind::Dynamic) {
    // Only a reference that lands on a dynamic anchor looks for the outermost one of
    // that name.
    auto own = resource->dynamicAnchors.find(anchor);
    if (anchor.empty() || own == resource->dynamicAnchors.end() || own->second != found) return found;
    for (const SchemaResource* outer : result.dynamicScope()) {
      auto anchored = outer->dynamicAnchors.find(anchor);
      if (anchored != outer->dynamicAnchors.end()) return anchored->second;
    }
    return found;
  }
  if (resource->root != found || !resource->recursiveAnchor) return found;
  for (const SchemaResource* outer : result.dynamicScope())
    if (outer->recursiveAnchor) return outer->root;
  return found;
}

SchemaMapKeyword::SchemaMapKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value) {
  if (kindOf(value) != JV::Type::Object) throw std::bad_variant_access();
  forEachMember(value, [&](const std::string& name, const JV* member) {
    schemas.emplace(name, compileSubSchema(context, member, name));
  });
}

std::vector<std::unique_ptr<JVSchema>> compileSchemaList(const std::shared_ptr<SchemaContext>& context,
                                                         const JV* value) {
  std::vector<std::unique_ptr<JVSchema>> schemas;
  switch (kindOf(value)) {
    case JV::Type::Array:
      schemas.reserve(value->size());
      for (std::size_t i = 0; i < value->size(); ++i)
        schemas.push_back(compileSubSchema(context, elementAt(value, i), std::to_string(i)));
      break;
    case JV::Type::Object:
      if (value->size() != 0) throw std::bad_variant_access();
      break;
    default:
      break;
  }
  return schemas;
}

SchemaListKeyword::SchemaListKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value)
    : schemas(compileSchemaList(context, value)) {}

const char* RefKeyword::keywordOf(Kind kind) {
  return kind == Kind::Static ? "$ref" : kind == Kind::Dynamic ? "$dynamicRef" : "$recursiveRef";
}

bool AllOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  for (const auto& schema : schemas) {
    if (!schema->validate(value, result)) {
      result.addIssue(name, "Value does not match every schema of allOf", value);
      return false;
    }
  }
  return true;
}

namespace {

// Keeps, of the issues of alternatives that all failed, those of the alternatives the value
// takes: one written for values of another kind (JVSchema::kindRefusal) says nothing of this
// value while another alternative is less plainly so. The issues of the alternatives least
// plainly written for another kind stay, in order. Worked out only once every alternative has
// failed, which a valid document seldom has them do.
class TriedAlternatives {
 public:
  explicit TriedAlternatives(JVValidationResult& result) : result(result), first(result.alternativeMarks.size()) {}
  ~TriedAlternatives() { result.alternativeMarks.resize(first); }
  TriedAlternatives(const TriedAlternatives&) = delete;
  TriedAlternatives& operator=(const TriedAlternatives&) = delete;

  // Before each alternative is tried.
  void trying() { result.alternativeMarks.push_back(result.issueMark()); }

  // Once all of them, the first `schemas` in order, failed on the value.
  void keepThoseTaken(const std::vector<std::unique_ptr<JVSchema>>& schemas, const JV* value) {
    const std::size_t tried = result.alternativeMarks.size() - first;
    std::vector<KindRefusal> refusals;
    refusals.reserve(tried);
    for (std::size_t at = 0; at < tried; ++at) refusals.push_back(schemas[at]->kindRefusal(value));
    const KindRefusal least = *std::min_element(refusals.begin(), refusals.end());
    auto& issues = result.issues;
    auto kept = issues.begin() + static_cast<std::ptrdiff_t>(result.alternativeMarks[first]);
    for (std::size_t at = 0; at < tried; ++at) {
      const auto begin = issues.begin() + static_cast<std::ptrdiff_t>(result.alternativeMarks[first + at]);
      const auto end =
          at + 1 < tried ? issues.begin() + static_cast<std::ptrdiff_t>(result.alternativeMarks[first + at + 1])
                         : issues.end();
      if (refusals[at] != least) continue;
      // Issues that already stand where they are kept are not moved onto themselves.
      kept = kept == begin ? end : std::move(begin, end, kept);
    }
    issues.erase(kept, issues.end());
  }

 private:
  JVValidationResult& result;
  std::size_t first;
};

}  // namespace

KindRefusal AllOfKeyword::kindRefusal(const JV* value, bool members, unsigned steps) const {
  KindRefusal plainest = KindRefusal::None;
  if (steps == 0) return plainest;
  for (const auto& schema : schemas) plainest = std::max(plainest, schema->kindRefusal(value, members, steps - 1));
  return plainest;
}

namespace {

// Alternatives are written for another kind only as plainly as the least plain of them: a
// list of event kinds, each told by a "const", is one kind of value for every event it
// lists, so that of alternatives that nest such lists only the list taking the value speaks.
KindRefusal leastPlainRefusal(const std::vector<std::unique_ptr<JVSchema>>& schemas, const JV* value, bool members,
                              unsigned steps) {
  if (steps == 0 || schemas.empty()) return KindRefusal::None;
  KindRefusal least = KindRefusal::OtherValue;
  for (const auto& schema : schemas) {
    least = std::min(least, schema->kindRefusal(value, members, steps - 1));
    if (least == KindRefusal::None) break;
  }
  return least;
}

}  // namespace

KindRefusal AnyOfKeyword::kindRefusal(const JV* value, bool members, unsigned steps) const {
  return leastPlainRefusal(schemas, value, members, steps);
}

KindRefusal OneOfKeyword::kindRefusal(const JV* value, bool members, unsigned steps) const {
  return leastPlainRefusal(schemas, value, members, steps);
}

bool AnyOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  const std::size_t mark = result.issueMark();
  TriedAlternatives tried(result);
  bool passed = false;
  for (const auto& schema : schemas) {
    tried.trying();
    BranchTrial trial(result);
    if (trial.run(*schema, value)) {
      passed = true;
      // Every passing alternative evaluates, but only marks need the later ones.
      if (!result.countsEvaluation()) break;
    }
  }
  if (passed) {
    result.dropIssuesFrom(mark);  // the failed alternatives did not decide
    return true;
  }
  if (!schemas.empty()) tried.keepThoseTaken(schemas, value);
  result.addIssue(name, "Value matches no schema of anyOf", value);
  return false;
}

bool OneOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  const std::size_t mark = result.issueMark();
  TriedAlternatives tried(result);
  std::size_t passed = 0;
  for (const auto& schema : schemas) {
    tried.trying();
    BranchTrial trial(result);
    if (trial.run(*schema, value)) ++passed;
  }
  // The failed alternatives explain a failure only when none passed.
  if (passed != 0) result.dropIssuesFrom(mark);
  if (passed == 1) return true;
  if (passed == 0 && !schemas.empty()) tried.keepThoseTaken(schemas, value);
  result.addIssue(name, passed == 0 ? "Value matches no schema of oneOf" : "Value matches more than one schema of oneOf",
                  value);
  return false;
}

bool NotKeyword::validate(const JV* value, JVValidationResult& result) const {
  BranchTrial trial(result);
  const bool passed = schema->validate(value, result);
  trial.dropMarks();  // a negation evaluates nothing, whatever its answer
  trial.dropIssues();  // the sub-schema's own findings say nothing about the negation
  if (!passed) return true;
  result.addIssue(name, "Value must not match the schema of not", value);
  return false;
}

}  // namespace zarvane::jv::schema::draft4
