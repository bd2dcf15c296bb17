#pragma once
#include <memory>
#include <string>

#include "jv_schema/src/jv_schema.h"

namespace zarvane::jv::schema {

// The meta-schema ids by which "$schema" names the dialects, compared byte for byte.
inline constexpr const char* draft4DialectId = "http://json-schema.org/draft-04/schema#";
inline constexpr const char* draft6DialectId = "http://json-schema.org/draft-06/schema#";
inline constexpr const char* draft7DialectId = "http://json-schema.org/draft-07/schema#";
inline constexpr const char* draft2019_09DialectId = "https://json-schema.org/draft/2019-09/schema";
inline constexpr const char* draft2020_12DialectId = "https://json-schema.org/draft/2020-12/schema";

// Compiles the keywords of one schema object in a draft's fixed order.
class JVSchemaDialect {
 public:
  explicit JVSchemaDialect(bool strictFormat) : strictFormat(strictFormat) {}
  virtual ~JVSchemaDialect() = default;

  virtual void process(std::shared_ptr<SchemaContext> context, JVSchema* schema, const JV* schemaObject) = 0;

 protected:
  void setKeywords(JVSchema* schema, KeywordList& keywords) { schema->setKeywords(std::move(keywords)); }

  bool strictFormat;
};

// The process-wide choice of default dialect and strict-format mode.
class JVDialectRegistry {
 public:
  static JVDialectRegistry& instance();

  std::unique_ptr<JVSchemaDialect> findDialect(const std::string& id) const;
  // The dialect named by a "$schema" member, or the default one when there is none.
  std::unique_ptr<JVSchemaDialect> findDialect(const JV* schemaMember) const;

  const std::string& defaultDialect() const { return defaultDialectId; }
  // Takes a short name ("draft-04" ... "2020-12") or a dialect id.
  void setDefaultDialect(const std::string& name);
  void setStrictFormat(bool strict) { strictFormat = strict; }

 private:
  std::string defaultDialectId = draft2020_12DialectId;
  bool strictFormat = false;
};

}  // namespace zarvane::jv::schema
