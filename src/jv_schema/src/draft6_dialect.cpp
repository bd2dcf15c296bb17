/*
 * Compiles a draft-06 schema object into its keyword list, with "$id" as the member that sets the
 * base URL. The reference is looked for first, since finding one turns off the assertions and
 * applicators further down. Title, definitions and referable members are handled in either case,
 * and the list goes to the schema last.
 */
#include "jv_schema/src/draft6_dialect.h"

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft4_annotations.h"
#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_assertions.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/keyword_runs.h"
#include "jv_schema/src/referable_members.h"
#include "jv_schema/src/draft4_dialect.h"
#include "jv_schema/src/draft6_keywords.h"

namespace zarvane::jv::schema::draft6 {

// "$schema", "description", "default" and "examples" check nothing and leave nothing:
// they are not compiled.

void Draft6Dialect::process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) {
  using namespace draft4;
  // Stays open to the end of the function, as the keywords below compile their sub-schemas under
  // this base URL.
  IdScope id(context, schema, schemaObject, "$id");
  KeywordList keywords;
  RefKeyword::maybeCreate(context, keywords, schemaObject, id.pushed());
  // Must stay ahead of the title: a title already in the list would pass for a reference and
  // switch off every check below.
  const bool referenced = !keywords.empty();
  // Unlike draft-04, "$ref" leaves the annotations and definitions of its object in place.
  TitleKeyword::maybeCreate(context, keywords, schemaObject);
  // Checked beside "$ref" too, so a "description" of the wrong kind is not excused by a reference.
  checkMemberKinds(schemaObject, {{"description", JV::Type::String}, {"examples", JV::Type::Array}});
  DefinitionsKeyword::maybeCreate(context, keywords, schemaObject);
  if (!referenced) {
    createCombinators(context, keywords, schemaObject);
    createValueAssertions(context, keywords, schemaObject, strictFormat);
    MinItemsKeyword::maybeCreate(context, keywords, schemaObject);
    MaxItemsKeyword::maybeCreate(context, keywords, schemaObject);
    UniqueItemsKeyword::maybeCreate(context, keywords, schemaObject);
    // One group serves "contains" and its two bounds, because the bounds only make sense against
    // the number of matches.
    ContainsKeywordGroup::maybeCreate(context, keywords, schemaObject);
    ItemsKeywordGroup::maybeCreate(context, keywords, schemaObject);
    PropertiesKeywordGroup::maybeCreate(context, keywords, schemaObject);
    PropertyNamesKeyword::maybeCreate(context, keywords, schemaObject);
    MinPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
    MaxPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
    RequiredKeyword::maybeCreate(context, keywords, schemaObject);
    DependenciesKeyword::maybeCreate(context, keywords, schemaObject);
  }
  ReferableMembersKeyword::maybeCreate(context, keywords, schemaObject);
  setKeywords(schema, keywords);
}

JVSchema* Draft6Dialect::metaSchema() { return loadBuiltInSchema(draft6DialectId); }

}  // namespace zarvane::jv::schema::draft6
