#pragma once
#include <map>
#include <memory>
#include <string>

#include "jv_schema/src/jv_schema.h"

namespace zarvane::jv::schema {

// The members of a schema object that no draft knows as a keyword and whose values are
// objects. A JSON Pointer in a reference may lead anywhere in a document, so such members
// are compiled as schemas that only references apply; one that does not compile as a
// schema is no target.
class ReferableMembersKeyword : public JVKeyword {
 public:
  // Appends the keyword when at least one such member compiles.
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  bool validate(const JV*, JVValidationResult&) const override { return true; }

 private:
  std::map<std::string, std::unique_ptr<JVSchema>> schemas;
};

}  // namespace zarvane::jv::schema
