#pragma once
#include <memory>

#include "jv_schema/src/jv_schema.h"
#include "jv_schema/src/schema_context.h"
#include "jv_schema/src/value_access.h"

namespace zarvane::jv::schema {

// The creation shared by the keywords that read one member: when the schema object has
// the member `Derived::name`, the keyword is constructed from the context and the member's
// value with that name as one more path segment, and appended to the list.
template <class Derived, class Base = JVKeyword>
class UniformKeyword : public Base {
 public:
  using Base::Base;

  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject) {
    const JV* member = schemaObject->property(Derived::name);
    if (!member) return;
    ContextPushHelper segment(context, Derived::name);
    keywords.push_back(std::make_unique<Derived>(context, member));
  }
};

// A keyword whose member is one sub-schema, compiled at the keyword's own path.
class SubSchemaKeyword : public JVKeyword {
 public:
  SubSchemaKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value)
      : schema(std::make_unique<JVSchema>(context, value)) {}

 protected:
  std::unique_ptr<JVSchema> schema;
};

}  // namespace zarvane::jv::schema
