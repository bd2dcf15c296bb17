#pragma once
#include <memory>

#include "jv_schema/src/jv_schema.h"

// Runs of keywords that several dialects compile in the same order.
namespace zarvane::jv::schema {

// "allOf", "anyOf", "oneOf", "not": every draft.
void createCombinators(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                       const JV* schemaObject);

// "type", "format", "const", "enum", the four numeric bounds, "multipleOf", "minLength",
// "maxLength", "pattern": draft-06 and later.
void createValueAssertions(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                           const JV* schemaObject, bool strictFormat);

// "minProperties", "maxProperties", "required", "propertyNames": draft-07 and later.
void createObjectAssertions(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                            const JV* schemaObject);

// "dependentSchemas", "dependentRequired", "dependencies", "unevaluatedItems",
// "unevaluatedProperties": 2019-09 and later.
void createDependentKeywords(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                             const JV* schemaObject);

// The kinds of "description", "$comment", "examples", "readOnly" and "writeOnly",
// which are not compiled: draft-07 and later.
void checkAnnotationKinds(const JV* schemaObject);

}  // namespace zarvane::jv::schema
