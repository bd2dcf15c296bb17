#include "jv_schema/src/draft4_combinators.h"

#include <variant>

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
  return (kind == Kind::Static ? target : dynamicTarget(target, result))->validate(value, result);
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

bool AnyOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  const std::size_t mark = result.issueMark();
  bool passed = false;
  for (const auto& schema : schemas) {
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
  result.addIssue(name, "Value matches no schema of anyOf", value);
  return false;
}

bool OneOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  const std::size_t mark = result.issueMark();
  std::size_t passed = 0;
  for (const auto& schema : schemas) {
    BranchTrial trial(result);
    if (trial.run(*schema, value)) ++passed;
  }
  // The failed alternatives explain a failure only when none passed.
  if (passed != 0) result.dropIssuesFrom(mark);
  if (passed == 1) return true;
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
