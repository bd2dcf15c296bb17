#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft2019_09 {

// "unevaluatedProperties": the members that no keyword of this schema (or of the
// sub-schemas it applied in place and that passed) has evaluated, against the
// sub-schema; they count as evaluated afterwards.
class UnevaluatedPropertiesKeyword : public UniformKeyword<UnevaluatedPropertiesKeyword, SubSchemaKeyword> {
 public:
  static constexpr const char* name = "unevaluatedProperties";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

inline constexpr char defsName[] = "$defs";
using DefsKeyword = draft4::DefinitionsKeywordOf<defsName>;

// "unevaluatedItems": the items that no keyword has evaluated against the sub-schema;
// they count as evaluated afterwards.
class UnevaluatedItemsKeyword : public UniformKeyword<UnevaluatedItemsKeyword, SubSchemaKeyword> {
 public:
  static constexpr const char* name = "unevaluatedItems";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

class DependentSchemasKeyword : public UniformKeyword<DependentSchemasKeyword, draft4::SchemaMapKeyword> {
 public:
  static constexpr const char* name = "dependentSchemas";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override {
    return draft4::validateDependentSchemas(name, schemas, value, result);
  }
};

class DependentRequiredKeyword : public UniformKeyword<DependentRequiredKeyword> {
 public:
  static constexpr const char* name = "dependentRequired";
  DependentRequiredKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::map<std::string, std::set<std::string>> required;
};

// "$anchor": registers the schema under the current base with the anchor as fragment,
// when the name is a valid anchor name; anything else registers nothing.
void registerAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject);

// "$recursiveAnchor" true on the root of a schema resource makes "$recursiveRef" look
// for the outermost such resource of the dynamic scope.
void registerRecursiveAnchor(SchemaContext& context, JVSchema* schema, const JV* schemaObject);

// The members that check nothing ("$vocabulary", "deprecated") are not compiled, but
// must have their kinds.
void checkInertMembers(const JV* schemaObject);

}  // namespace zarvane::jv::schema::draft2019_09
