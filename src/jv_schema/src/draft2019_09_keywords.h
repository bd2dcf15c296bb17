#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jv_schema/src/draft4_applicators.h"
#include "jv_schema/src/draft4_combinators.h"
#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft2019_09 {

// The items of one array that some keyword has evaluated, for "unevaluatedItems"; one
// flag per index, so that marking and testing stay linear in the array's length.
class EvaluatedIndicesAnnotation : public JVAnnotation {
 public:
  static EvaluatedIndicesAnnotation* get(JVValidationResult& result, const JV* array);
  // Stores a new, empty annotation for the array, replacing an earlier one.
  static EvaluatedIndicesAnnotation* set(JVValidationResult& result, const JV* array);

  void addRange(std::uint64_t from, std::uint64_t to);
  bool contains(std::uint64_t index) const { return index < evaluated.size() && evaluated[index]; }

 private:
  std::vector<bool> evaluated;
};

// The members of one object that some keyword has evaluated, for
// "unevaluatedProperties"; one flag per member, in the object's member order.
class EvaluatedPropertiesAnnotation : public JVAnnotation {
 public:
  // The object's annotation, made empty when there is none yet.
  static EvaluatedPropertiesAnnotation& of(JVValidationResult& result, const JV* object);

  void add(std::size_t position, std::size_t memberCount);
  bool contains(std::size_t position) const { return position < evaluated.size() && evaluated[position]; }

 private:
  std::vector<bool> evaluated;
};

// The draft-04 "properties", "patternProperties" and "additionalProperties", which here
// also mark the members they cover as evaluated.
class PropertiesKeywordGroup : public draft4::PropertiesKeywordGroup {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  using draft4::PropertiesKeywordGroup::PropertiesKeywordGroup;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

// "unevaluatedProperties": the members that no keyword has evaluated against the
// sub-schema; they count as evaluated afterwards.
class UnevaluatedPropertiesKeyword : public UniformKeyword<UnevaluatedPropertiesKeyword, SubSchemaKeyword> {
 public:
  static constexpr const char* name = "unevaluatedProperties";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

inline constexpr char defsName[] = "$defs";
using DefsKeyword = draft4::DefinitionsKeywordOf<defsName>;

// The draft-04 "items" and "additionalItems", which here also mark the items they cover
// as evaluated.
class ItemsKeywordGroup : public draft4::ItemsKeywordGroup {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  using draft4::ItemsKeywordGroup::ItemsKeywordGroup;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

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
    return draft4::validateDependentSchemas(schemas, value, result);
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
