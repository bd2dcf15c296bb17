#pragma once

#include <cstdint>

namespace zarvane::openapi {

class SchemaDialect;

// The keywords that check values or apply subschemas which the dialect's draft does not
// have, as bits by their places in schemaKeywords: "const", "contains" and "propertyNames"
// before draft 6, "if", "then" and "else" before draft 7, "dependentRequired",
// "dependentSchemas", "maxContains", "minContains", "unevaluatedItems" and
// "unevaluatedProperties" before 2019-09, "prefixItems" before 2020-12, and
// "additionalItems" in 2020-12. In a schema of that dialect such a member is no keyword: it
// is not read, and stays in the object as written, as an unknown word does.
std::uint64_t keywordsOutside(const SchemaDialect& dialect);

// Whether "$ref" is one applicator among the others in the dialect's schemas (2019-09 on),
// so that keywords beside it apply together with its target; earlier drafts ignore them.
bool appliesKeywordsBesideReference(const SchemaDialect& dialect);

}  // namespace zarvane::openapi
