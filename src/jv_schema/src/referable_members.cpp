/*
 * Compiles the object members of a schema that no draft knows as keywords, so that a reference can
 * lead into them. Each candidate is first compiled in a throwaway context, and only one that
 * succeeds is compiled again into the shared context, where it is registered and kept by the
 * keyword.
 */
#include "jv_schema/src/referable_members.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "jv_schema/src/schema_context.h"
#include "jv_schema/src/value_access.h"

namespace zarvane::jv::schema {
namespace {

// Every keyword of draft-04 to 2020-12, sorted.
constexpr std::array<std::string_view, 63> keywordNames{
    "$anchor", "$comment", "$defs", "$dynamicAnchor", "$dynamicRef", "$id", "$recursiveAnchor", "$recursiveRef",
    "$ref", "$schema", "$vocabulary", "additionalItems", "additionalProperties", "allOf", "anyOf", "const",
    "contains", "contentEncoding", "contentMediaType", "contentSchema", "default", "definitions", "dependencies",
    "dependentRequired", "dependentSchemas", "deprecated", "description", "else", "enum", "examples",
    "exclusiveMaximum", "exclusiveMinimum", "format", "id", "if", "items", "maxContains", "maxItems", "maxLength",
    "maxProperties", "maximum", "minContains", "minItems", "minLength", "minProperties", "minimum", "multipleOf",
    "not", "oneOf", "pattern", "patternProperties", "prefixItems", "properties", "propertyNames", "readOnly",
    "required", "then", "title", "type", "unevaluatedItems", "unevaluatedProperties", "uniqueItems", "writeOnly"};

// The binary search needs the names in byte order, where capitals precede small letters:
// "maxProperties" stands before "maximum". A new name must go in its sorted place and the array's
// size must grow with it.
bool isKeyword(std::string_view name) {
  return std::binary_search(keywordNames.begin(), keywordNames.end(), name);
}

}  // namespace

void ReferableMembersKeyword::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                          const JV* schemaObject) {
  std::unique_ptr<ReferableMembersKeyword> keyword;
  forEachMember(schemaObject, [&](const std::string& name, const JV* member) {
    if (kindOf(member) != JV::Type::Object || isKeyword(name)) return;
    // Tried in a context of its own first: a schema that fails half-way would leave the
    // parts it registered behind in the shared context.
    try {
      // Starting from the same base URL and dialect makes the trial read the member as the shared
      // context would.
      JVSchema trial(std::make_shared<SchemaContext>(context->currentBaseUrl(), context->dialectId()), member);
    } catch (const std::exception&) {  // not a schema: nothing to refer to
      return;
    }
    if (!keyword) keyword = std::make_unique<ReferableMembersKeyword>();
    // The member's name is its path segment, so "#/shared" reaches a member "shared" of the root
    // schema. The map owns the schemas, while the context holds bare pointers to them.
    keyword->schemas.emplace(name, compileSubSchema(context, member, name));
  });
  if (keyword) keywords.push_back(std::move(keyword));
}

}  // namespace zarvane::jv::schema
