#pragma once
#include <memory>
#include <variant>
#include <vector>

#include "jv_schema/src/jv_validation_result.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::jv::schema {

class SchemaContext;
class JVSchema;

// One compiled keyword (or group of keywords that depend on one another).
class JVKeyword {
 public:
  virtual ~JVKeyword() = default;
  virtual bool validate(const JV* value, JVValidationResult& result) const = 0;
};

using KeywordList = std::vector<std::unique_ptr<JVKeyword>>;

// A compiled JSON Schema: a boolean, or the ordered keywords that the schema object's
// dialect recognised. Compiled once, then validated any number of times.
class JVSchema {
 public:
  // A root schema with a new context, holding true until load() compiles a value into it.
  JVSchema();
  explicit JVSchema(const JV* schema);
  // A sub-schema sharing its parent's context.
  JVSchema(std::shared_ptr<SchemaContext> context, const JV* schema);
  ~JVSchema();
  JVSchema(const JVSchema&) = delete;
  JVSchema& operator=(const JVSchema&) = delete;

  void load(const JV* schema);

  bool validate(const JV* value, JVValidationResult& result) const;
  bool validate(const JVDoc* document, JVValidationResult& result) const;

  // Installs the keywords compiled by a dialect; an empty list makes the schema true.
  void setKeywords(KeywordList&& keywords);

 private:
  std::shared_ptr<SchemaContext> context;
  std::variant<bool, KeywordList> body;
};

// Compiles `value` as a sub-schema with one more path segment, so that it is registered
// under its place below the current base URL.
std::unique_ptr<JVSchema> compileSubSchema(const std::shared_ptr<SchemaContext>& context, const JV* value,
                                           const std::string& segment);

}  // namespace zarvane::jv::schema
