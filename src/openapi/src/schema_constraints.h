#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "number/src/number.h"

namespace zarvane::openapi {

class Schema;

// The merged limits of a schema and its "allOf" members.
struct SchemaConstraints {
  std::optional<std::uint64_t> minLength;
  std::optional<std::uint64_t> maxLength;
  // Each pattern once, in the order found; absent when none was found.
  std::optional<std::vector<std::string>> patterns;
  std::optional<number::Limit> minimum;
  std::optional<number::Limit> maximum;
  std::optional<std::uint64_t> minItems;
  std::optional<std::uint64_t> maxItems;
  std::optional<std::uint64_t> minProperties;
  std::optional<std::uint64_t> maxProperties;
};

// Whether the schema may admit null as far as its types, values, members and alternatives tell:
// null is among its types ("nullable": true beside a type, a type list with null), or it states
// no type and lists no values ("enum", "const") or null among them; every schema of its "allOf"
// admits null; and where it has "oneOf" or "anyOf" alternatives one of them does (resolved
// through "$ref"s, nested unions looked into; one no value fits admits none). "nullable": true
// beside no type stands for a null alternative and a listed null, not for the "allOf" members.
// Other keywords ("not", values listed beside a type) are not looked at, so a schema that refuses
// null only through them is taken to admit it. Each schema is looked at once, so recursive
// chains end.
bool isNullable(const Schema* schema);
// The schemas reached from schema through "allOf", schema first, depth-first, each once.
std::vector<const Schema*> allOfClosure(const Schema* schema);
// Whether the schema says nothing but its types: every value of a type it allows (of any
// type, when it states none) fits it.
bool acceptsEveryValueOfItsTypes(const Schema& schema);
// The schema a wrapper stands for: one whose allOf is a single "$ref" and which says nothing
// else of its values, notes alone beside it (a title, a description, examples, a default,
// deprecated, readOnly, writeOnly), the 3.0 way to describe a reference. Null for any other
// schema, and where the "$ref" names none.
const Schema* describedReferenceTarget(const Schema& schema);
// The other alternative of a union of two, one of them null alone ({anyOf: [X, {type: 'null'}]},
// 3.1's way to make X nullable), which says nothing else of its values: a value of it is one of
// X or null. Null for any other schema.
const Schema* nullableAlternative(const Schema& schema);
// The largest "minLength" and the smallest "maxLength" of the schema and its "allOf" members.
std::pair<std::optional<std::uint64_t>, std::optional<std::uint64_t>> lengthConstraints(const Schema* schema);
void patternConstraints(const Schema* schema, SchemaConstraints& constraints);
void rangeConstraints(const Schema* schema, SchemaConstraints& constraints);
// The integers the schema and its "allOf" members list ("enum", "const"), added to `integers`:
// a value must be one of them, whatever the bounds say.
void listedIntegers(const Schema* schema, std::vector<number::Number>& integers);
void itemCountConstraints(const Schema* schema, SchemaConstraints& constraints);
void propertyCountConstraints(const Schema* schema, SchemaConstraints& constraints);
// Fills a fresh record with all of the above.
void collectConstraints(const Schema* schema, SchemaConstraints& constraints);

}  // namespace zarvane::openapi
