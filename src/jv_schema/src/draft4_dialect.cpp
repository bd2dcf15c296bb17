/*
 * Compiles a draft-04 schema object into the keywords that will validate values against it. An
 * IdScope is opened first and lasts until process returns, so sub-schemas compiled on the way see
 * the base URL of the enclosing id. The object is then offered to one keyword class after another,
 * all filling a single list, and that list is handed to the schema at the end.
 */
#include "jv_schema/src/draft4_dialect.h"

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft4_annotations.h"
#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_assertions.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/keyword_runs.h"
#include "jv_schema/src/referable_members.h"
#include "jv_schema/src/schema_url.h"

namespace zarvane::jv::schema {

// An object without the id member pushes nothing and leaves the context null, which is what
// pushed() and the destructor go by.
IdScope::IdScope(const std::shared_ptr<SchemaContext>& context, JVSchema* schema, const JV* schemaObject,
                 const char* idName) {
  const JV* id = schemaObject->property(idName);
  if (!id) return;
  try {
    context->pushBaseUrl(textOf(id));
  } catch (const InvalidUrlError& error) {
    // Turned into a JVError that carries the id member, so the failure is tied to its place in the
    // schema.
    throw JVError(error.what(), id);
  }
  // Set only once the push has succeeded: from here on the destructor owes exactly one popBaseUrl.
  this->context = context.get();
  context->setCurrentResource(schema->startResource());
  context->addSchema(schema);
}

IdScope::~IdScope() {
  if (context) context->popBaseUrl();
}

namespace draft4 {

void Draft4Dialect::process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) {
  IdScope id(context, schema, schemaObject, "id");
  KeywordList keywords;
  RefKeyword::maybeCreate(context, keywords, schemaObject, id.pushed());
  // Has to be read while the list can hold nothing but the reference. For {"$ref":
  // "#/definitions/a", "minimum": 3} it has one entry here, so "minimum" is never compiled and the
  // value 1 is judged by the target alone.
  const bool referenced = !keywords.empty();
  // Beside "$ref" nothing applies, yet references may still point into the definitions.
  DefinitionsKeyword::maybeCreate(context, keywords, schemaObject);
  if (!referenced) {
    // "$schema", "description" and "default" check nothing and leave nothing: not compiled.
    checkMemberKinds(schemaObject, {{"description", JV::Type::String}});
    TitleKeyword::maybeCreate(context, keywords, schemaObject);
    createCombinators(context, keywords, schemaObject);
    TypeKeyword::maybeCreate(context, keywords, schemaObject);
    FormatKeyword::maybeCreate(context, keywords, schemaObject, strictFormat);
    EnumKeyword::maybeCreate(context, keywords, schemaObject);
    MinimumKeyword::maybeCreate(context, keywords, schemaObject);
    MaximumKeyword::maybeCreate(context, keywords, schemaObject);
    MultipleOfKeyword::maybeCreate(context, keywords, schemaObject);
    MinLengthKeyword::maybeCreate(context, keywords, schemaObject);
    MaxLengthKeyword::maybeCreate(context, keywords, schemaObject);
    PatternKeyword::maybeCreate(context, keywords, schemaObject);
    MinItemsKeyword::maybeCreate(context, keywords, schemaObject);
    MaxItemsKeyword::maybeCreate(context, keywords, schemaObject);
    UniqueItemsKeyword::maybeCreate(context, keywords, schemaObject);
    ItemsKeywordGroup::maybeCreate(context, keywords, schemaObject);
    PropertiesKeywordGroup::maybeCreate(context, keywords, schemaObject);
    MinPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
    MaxPropertiesKeyword::maybeCreate(context, keywords, schemaObject);
    RequiredKeyword::maybeCreate(context, keywords, schemaObject);
    DependenciesKeyword::maybeCreate(context, keywords, schemaObject);
  }
  ReferableMembersKeyword::maybeCreate(context, keywords, schemaObject);
  setKeywords(schema, keywords);
}

JVSchema* Draft4Dialect::metaSchema() { return loadBuiltInSchema(draft4DialectId); }

}  // namespace draft4
}  // namespace zarvane::jv::schema
