/*
 * Compiles one draft 2019-09 schema object into a list of keyword checks and attaches the list to
 * its schema. The id scope is opened first, then each call looks at the members it handles and
 * either appends to the list, registers an anchor or only checks a member's kind. Many keyword
 * classes are taken over from drafts 4, 6 and 7.
 */
#include "jv_schema/src/draft2019_09_dialect.h"

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft2019_09_keywords.h"
#include "jv_schema/src/draft4_annotations.h"
#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_assertions.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/keyword_runs.h"
#include "jv_schema/src/referable_members.h"
#include "jv_schema/src/draft4_dialect.h"
#include "jv_schema/src/draft6_keywords.h"
#include "jv_schema/src/draft7_keywords.h"

namespace zarvane::jv::schema::draft2019_09 {

// "$schema", "description", "$comment", "default", "examples", "readOnly", "writeOnly",
// "$vocabulary" and "deprecated" check nothing and leave nothing: they are not compiled.
void Draft201909Dialect::process(std::shared_ptr<SchemaContext> context, JVSchema* schema,
                                 const JV* schemaObject) {
  using namespace draft4;
  using namespace draft6;
  using namespace draft7;
  // Has to precede the reference and anchor calls and stay alive through them: "$ref" resolves
  // against this object's "$id", and registerAnchor files the schema under the current base.
  IdScope id(context, schema, schemaObject, "$id");
  KeywordList keywords;
  // "$ref" is one keyword among the others, resolved against the object's own "$id".
  RefKeyword::maybeCreate(context, keywords, schemaObject, false);
  TitleKeyword::maybeCreate(context, keywords, schemaObject);
  checkAnnotationKinds(schemaObject);
  DefsKeyword::maybeCreate(context, keywords, schemaObject);
  // Adds no keyword; it may set a flag on the current schema resource, which "$recursiveRef"
  // depends on.
  registerRecursiveAnchor(*context, schema, schemaObject);
  RefKeyword::maybeCreate(context, keywords, schemaObject, false, RefKeyword::Kind::Recursive);
  registerAnchor(*context, schema, schemaObject);
  checkInertMembers(schemaObject);
  createCombinators(context, keywords, schemaObject);
  ConditionalKeywordGroup::maybeCreate(context, keywords, schemaObject);
  createValueAssertions(context, keywords, schemaObject, strictFormat);
  ContentKeywordGroup::maybeCreate(context, keywords, schemaObject, true);
  MinItemsKeyword::maybeCreate(context, keywords, schemaObject);
  MaxItemsKeyword::maybeCreate(context, keywords, schemaObject);
  UniqueItemsKeyword::maybeCreate(context, keywords, schemaObject);
  // Qualified to pin the draft 4 group, whatever the using-directives above bring in. Draft
  // 2020-12 has its own group, built around "prefixItems".
  draft4::ItemsKeywordGroup::maybeCreate(context, keywords, schemaObject);
  ContainsKeywordGroup::maybeCreate(context, keywords, schemaObject);
  draft4::PropertiesKeywordGroup::maybeCreate(context, keywords, schemaObject);
  createObjectAssertions(context, keywords, schemaObject);
  createDependentKeywords(context, keywords, schemaObject);
  ReferableMembersKeyword::maybeCreate(context, keywords, schemaObject);
  // Reached only if no call above threw, so a half-built list is not attached.
  setKeywords(schema, keywords);
}

JVSchema* Draft201909Dialect::metaSchema() { return loadBuiltInSchema(draft2019_09DialectId); }

}  // namespace zarvane::jv::schema::draft2019_09
