#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/src/ecma_script_regex.h"
#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft4 {

inline constexpr const char* itemMismatch = "array item does not match schema";

// How many leading items of an array "items" covered, for "additionalItems".
class ItemsCountAnnotation : public JVAnnotation {
 public:
  explicit ItemsCountAnnotation(std::uint64_t count) : count(count) {}
  static void set(JVValidationResult& result, const JV* array, std::uint64_t count);

  std::uint64_t count;
};

class ItemsKeyword : public JVKeyword {
 public:
  ItemsKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::vector<std::unique_ptr<JVSchema>> schemas;
  bool oneForAll = false;
};

class AdditionalItemsKeyword : public SubSchemaKeyword {
 public:
  using SubSchemaKeyword::SubSchemaKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

// "items" with "additionalItems", which checks the items that "items" left.
class ItemsKeywordGroup : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  ItemsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject);
  ~ItemsKeywordGroup() override;
  bool validate(const JV* value, JVValidationResult& result) const override;

 protected:
  std::unique_ptr<ItemsKeyword> items;
  std::unique_ptr<AdditionalItemsKeyword> additionalItems;
};

class PropertiesKeyword : public JVKeyword {
 public:
  PropertiesKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;
  // The one value a member's schema admits, refused by the member, refuses the value; one that
  // a member's member refuses, at any depth, refuses it less plainly than a missing member
  // does (an event told apart by a "const" inside its "meta"); a member's required ones do not.
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;
  bool validatesProperty(const std::string& name) const { return schemas.count(name) != 0; }

 private:
  std::map<std::string, std::unique_ptr<JVSchema>> schemas;
};

class PatternPropertiesKeyword : public JVKeyword {
 public:
  PatternPropertiesKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;
  bool validatesProperty(const std::string& name) const;

 private:
  std::vector<std::pair<EcmaScriptRegex, std::unique_ptr<JVSchema>>> schemas;
};

// "properties", "patternProperties" and "additionalProperties", which checks the members
// that neither of the others claims.
class PropertiesKeywordGroup : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  PropertiesKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject);
  bool validate(const JV* value, JVValidationResult& result) const override;
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override {
    return properties ? properties->kindRefusal(value, members, steps) : KindRefusal::None;
  }

 protected:
  // Whether "properties" or "patternProperties" has a schema for the name.
  bool claims(const std::string& name) const;

  std::unique_ptr<PropertiesKeyword> properties;
  std::unique_ptr<PatternPropertiesKeyword> patternProperties;
  std::unique_ptr<JVSchema> additionalProperties;
};

// Validates the whole object against the schema of each member name it has.
bool validateDependentSchemas(std::string_view keyword, const std::map<std::string, std::unique_ptr<JVSchema>>& schemas,
                              const JV* value, JVValidationResult& result);

// Validates items[from, to) of an array, item i against schemaOf(i), without stopping;
// each failing item gets an issue at its own position.
template <class SchemaOf>
bool validateItemRange(std::string_view keyword, const JV* array, std::size_t from, std::size_t to,
                       SchemaOf&& schemaOf, JVValidationResult& result) {
  bool valid = true;
  for (std::size_t i = from; i < to; ++i) {
    const JV* item = elementAt(array, i);
    if (!schemaOf(i).validate(item, result)) {
      result.addIssue(keyword, itemMismatch, item);
      valid = false;
    }
  }
  return valid;
}

class DependenciesKeyword : public UniformKeyword<DependenciesKeyword> {
 public:
  static constexpr const char* name = "dependencies";
  DependenciesKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::map<std::string, std::unique_ptr<JVSchema>> schemaDependencies;
  std::map<std::string, std::vector<std::string>> propertyDependencies;
};

// A patternProperties pattern, with the Unicode classes that schemas commonly use
// spelled out for the matcher.
EcmaScriptRegex createEcmaScriptRegex(const std::string& pattern, const JV* value);

}  // namespace zarvane::jv::schema::draft4
