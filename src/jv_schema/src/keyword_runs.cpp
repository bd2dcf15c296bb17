/*
 * Compiles groups of keywords from a schema object into the caller's keyword list, so that
 * dialects can share them instead of repeating each sequence. Each run hands the same context,
 * list and schema object to one maybeCreate after another, and the sequence of calls is the order
 * in which the keywords are compiled. The last function differs: it takes no list and only checks
 * the kinds of members that are not compiled.
 */
#include "jv_schema/src/keyword_runs.h"

#include "jv_schema/src/draft2019_09_keywords.h"
#include "jv_schema/src/draft4_annotations.h"
#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_assertions.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/draft6_keywords.h"

namespace zarvane::jv::schema {

// All four apply their sub-schemas to the value itself rather than to its members, so by the
// standard what a passing branch evaluates also counts for "unevaluatedProperties" and
// "unevaluatedItems" beside it.
void createCombinators(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                       const JV* schemaObject) {
  draft4::AllOfKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::AnyOfKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::OneOfKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::NotKeyword::maybeCreate(context, keywords, schemaObject);
}

// `strictFormat` reaches only the "format" keyword. The bounds are the draft-06 ones, where an
// exclusive bound is a number of its own and not a flag on "minimum" or "maximum": {"minimum": 1,
// "exclusiveMaximum": 5} admits 1 and refuses 5.
void createValueAssertions(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                           const JV* schemaObject, bool strictFormat) {
  draft4::TypeKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::FormatKeyword::maybeCreate(context, keywords, schemaObject, strictFormat);
  draft6::ConstKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::EnumKeyword::maybeCreate(context, keywords, schemaObject);
  draft6::MinimumKeyword::maybeCreate(context, keywords, schemaObject);
  draft6::MaximumKeyword::maybeCreate(context, keywords, schemaObject);
  draft6::ExclusiveMinimumKeyword::maybeCreate(context, keywords, schemaObject);
  draft6::ExclusiveMaximumKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::MultipleOfKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::MinLengthKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::MaxLengthKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::PatternKeyword::maybeCreate(context, keywords, schemaObject);
}

// By the standard these constrain objects only, so {"required": ["a"]} accepts the number 5.
void createObjectAssertions(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                            const JV* schemaObject) {
  draft4::MinPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::MaxPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::RequiredKeyword::maybeCreate(context, keywords, schemaObject);
  draft6::PropertyNamesKeyword::maybeCreate(context, keywords, schemaObject);
}

// "dependencies" is the older form that 2019-09 split into the two keywords before it. The
// unevaluated pair comes last because it depends on what neighbouring keywords have evaluated,
// "dependentSchemas" among them; for the same reason this run belongs after the combinators and
// the other applicators.
void createDependentKeywords(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                             const JV* schemaObject) {
  draft2019_09::DependentSchemasKeyword::maybeCreate(context, keywords, schemaObject);
  draft2019_09::DependentRequiredKeyword::maybeCreate(context, keywords, schemaObject);
  draft4::DependenciesKeyword::maybeCreate(context, keywords, schemaObject);
  draft2019_09::UnevaluatedItemsKeyword::maybeCreate(context, keywords, schemaObject);
  draft2019_09::UnevaluatedPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
}

void checkAnnotationKinds(const JV* schemaObject) {
  draft4::checkMemberKinds(schemaObject, {{"description", JV::Type::String},
                                          {"$comment", JV::Type::String},
                                          {"examples", JV::Type::Array},
                                          {"readOnly", JV::Type::Boolean},
                                          {"writeOnly", JV::Type::Boolean}});
}

}  // namespace zarvane::jv::schema
