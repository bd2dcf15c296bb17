/*
 * Compiles one draft 7 schema object into an ordered keyword list and gives access to the built-in
 * meta-schema. The "$id" scope opens first, then "$ref" decides whether the ordinary keywords are
 * compiled at all, and the finished list is handed to the schema. JVSchema::validate runs that
 * list in order and stops at the first failure, so the order of the calls also decides which
 * failure gets reported.
 */
#include "jv_schema/src/draft7_dialect.h"

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft4_annotations.h"
#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_assertions.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/keyword_runs.h"
#include "jv_schema/src/referable_members.h"
#include "jv_schema/src/draft4_dialect.h"
#include "jv_schema/src/draft6_keywords.h"
#include "jv_schema/src/draft7_keywords.h"

namespace zarvane::jv::schema::draft7 {

// "$schema", "description", "$comment", "default", "examples", "readOnly" and
// "writeOnly" check nothing and leave nothing: they are not compiled.

void Draft7Dialect::process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) {
  using namespace draft4;
  using namespace draft6;
  IdScope id(context, schema, schemaObject, "$id");
  KeywordList keywords;
  RefKeyword::maybeCreate(context, keywords, schemaObject, id.pushed());
  // Must be read before the definitions are added: at this point the list can only hold what
  // RefKeyword put there.
  const bool referenced = !keywords.empty();
  // Beside "$ref" nothing applies, yet references may still point into the definitions.
  DefinitionsKeyword::maybeCreate(context, keywords, schemaObject);
  if (!referenced) {
    TitleKeyword::maybeCreate(context, keywords, schemaObject);
    checkAnnotationKinds(schemaObject);
    createCombinators(context, keywords, schemaObject);
    ConditionalKeywordGroup::maybeCreate(context, keywords, schemaObject);
    createValueAssertions(context, keywords, schemaObject, strictFormat);
    // With false the group really checks content, and "contentSchema" is not compiled.
    ContentKeywordGroup::maybeCreate(context, keywords, schemaObject, false);
    MinItemsKeyword::maybeCreate(context, keywords, schemaObject);
    MaxItemsKeyword::maybeCreate(context, keywords, schemaObject);
    UniqueItemsKeyword::maybeCreate(context, keywords, schemaObject);
    ContainsKeywordGroup::maybeCreate(context, keywords, schemaObject);
    ItemsKeywordGroup::maybeCreate(context, keywords, schemaObject);
    PropertiesKeywordGroup::maybeCreate(context, keywords, schemaObject);
    createObjectAssertions(context, keywords, schemaObject);
    DependenciesKeyword::maybeCreate(context, keywords, schemaObject);
  }
  ReferableMembersKeyword::maybeCreate(context, keywords, schemaObject);
  // A list that is still empty, as for the schema {}, makes the schema accept every value.
  setKeywords(schema, keywords);
}

JVSchema* Draft7Dialect::metaSchema() { return loadBuiltInSchema(draft7DialectId); }

}  // namespace zarvane::jv::schema::draft7
