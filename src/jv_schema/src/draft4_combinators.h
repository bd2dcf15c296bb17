#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft4 {

// "$ref": the value against the schema found by URL at validation time, so that a
// reference may point to a schema compiled after it, or to itself. The same class serves
// "$dynamicRef" and "$recursiveRef", whose target may move to the outermost matching
// resource of the dynamic scope.
class RefKeyword : public JVKeyword {
 public:
  enum class Kind { Static, Dynamic, Recursive };

  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject, bool siblingIdIgnored, Kind kind = Kind::Static);
  RefKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value, bool siblingIdIgnored, Kind kind);
  bool validate(const JV* value, JVValidationResult& result) const override;
  // A static reference's target tells; a dynamic one's depends on the validation under way.
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;

 private:
  static const char* keywordOf(Kind kind);
  const char* referenceKeyword() const { return keywordOf(kind); }
  const JVSchema* dynamicTarget(const JVSchema* found, const JVValidationResult& result) const;

  std::string url;  // resolved; the text as written when it is no URL reference
  bool isUrl = true;
  Kind kind;
  std::string anchor;  // of a dynamic reference whose fragment is a plain name
  const SchemaContext* context;
  // Found on first use: the schemas of a context no longer change once compiled.
  mutable const JVSchema* target = nullptr;
};

// The sub-schemas of an object member, by member name.
class SchemaMapKeyword : public JVKeyword {
 public:
  SchemaMapKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);

 protected:
  std::map<std::string, std::unique_ptr<JVSchema>> schemas;
};

// Schemas that are only checked when something refers to them ("definitions", "$defs").
template <const char* Name>
class DefinitionsKeywordOf : public UniformKeyword<DefinitionsKeywordOf<Name>, SchemaMapKeyword> {
 public:
  static constexpr const char* name = Name;
  using UniformKeyword<DefinitionsKeywordOf, SchemaMapKeyword>::UniformKeyword;
  bool validate(const JV*, JVValidationResult&) const override { return true; }
};

inline constexpr char definitionsName[] = "definitions";
using DefinitionsKeyword = DefinitionsKeywordOf<definitionsName>;

// The sub-schemas of an array member, one per element under the segment of its index.
// A scalar or an empty object gives none; an object with members is refused.
std::vector<std::unique_ptr<JVSchema>> compileSchemaList(const std::shared_ptr<SchemaContext>& context,
                                                         const JV* value);

class SchemaListKeyword : public JVKeyword {
 public:
  SchemaListKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);

 protected:
  std::vector<std::unique_ptr<JVSchema>> schemas;
};

class AllOfKeyword : public UniformKeyword<AllOfKeyword, SchemaListKeyword> {
 public:
  static constexpr const char* name = "allOf";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;
};

class AnyOfKeyword : public UniformKeyword<AnyOfKeyword, SchemaListKeyword> {
 public:
  static constexpr const char* name = "anyOf";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;
};

class OneOfKeyword : public UniformKeyword<OneOfKeyword, SchemaListKeyword> {
 public:
  static constexpr const char* name = "oneOf";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;
};

class NotKeyword : public UniformKeyword<NotKeyword, SubSchemaKeyword> {
 public:
  static constexpr const char* name = "not";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

}  // namespace zarvane::jv::schema::draft4
