#pragma once
#include <memory>
#include <optional>
#include <string>

#include "jv_schema/src/uniform_keyword.h"

namespace zarvane::jv::schema::draft7 {

// "if" with "then" and "else": the outcome of "if" only chooses the branch.
class ConditionalKeywordGroup : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  ConditionalKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject);
  ~ConditionalKeywordGroup() override;
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::unique_ptr<JVSchema> ifSchema;
  std::unique_ptr<JVSchema> thenSchema;
  std::unique_ptr<JVSchema> elseSchema;
};

// "contentEncoding" with "contentMediaType": base64 text must decode, JSON text must
// parse. The later drafts keep the group as an annotation only, and compile (but never
// apply) their "contentSchema".
class ContentKeywordGroup : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject, bool annotationOnly);
  ContentKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject, bool annotationOnly);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::optional<std::string> encoding;
  std::optional<std::string> mediaType;
  bool annotationOnly;
  std::unique_ptr<JVSchema> contentSchema;
};

}  // namespace zarvane::jv::schema::draft7
