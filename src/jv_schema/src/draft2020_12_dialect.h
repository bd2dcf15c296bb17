/*
 * Declares the dialect that compiles draft 2020-12 schema objects, driven through the
 * JVSchemaDialect interface, and gives access to its meta-schema.
 */
#pragma once
#include <memory>

#include "jv_schema/src/jv_dialect_registry.h"

namespace zarvane::jv::schema::draft2020_12 {

class Draft202012Dialect : public JVSchemaDialect {
 public:
  using JVSchemaDialect::JVSchemaDialect;
  void process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) override;

  static JVSchema* metaSchema();
};

}  // namespace zarvane::jv::schema::draft2020_12
