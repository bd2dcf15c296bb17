#pragma once
#include <memory>

#include "jv_schema/src/jv_dialect_registry.h"

namespace zarvane::jv::schema {

// Pushes the base URL that a schema object's id member names, for the time its keywords
// compile, and registers the schema under it as well.
class IdScope {
 public:
  IdScope(const std::shared_ptr<SchemaContext>& context, JVSchema* schema, const JV* schemaObject,
          const char* idName);
  ~IdScope();
  IdScope(const IdScope&) = delete;
  IdScope& operator=(const IdScope&) = delete;

  bool pushed() const { return context != nullptr; }

 private:
  SchemaContext* context = nullptr;
};

namespace draft4 {

class Draft4Dialect : public JVSchemaDialect {
 public:
  using JVSchemaDialect::JVSchemaDialect;
  void process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) override;

  static JVSchema* metaSchema();
};

}  // namespace draft4
}  // namespace zarvane::jv::schema
