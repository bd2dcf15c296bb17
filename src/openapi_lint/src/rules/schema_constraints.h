#pragma once

#include <set>

#include "openapi/src/schema.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks schemas to bound what they accept, for a chosen set of types: numbers on both
// sides, strings in length or form, arrays and objects in size. An unbounded input is an
// open door for oversized requests.
class SchemaConstraints : public Rule {
 public:
  static constexpr const char* Id = "schema-constraints";
  explicit SchemaConstraints(Severity severity) : Rule(Id, severity) {}

  // An object whose boolean members "integer", "number", "string", "array" and "object"
  // name the types checked; the types named true replace the ones checked before.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;
  // Null and boolean schemas are never checked.
  bool shouldCheck(const openapi::Schema& schema, openapi::SchemaType type) const;

 private:
  std::set<openapi::SchemaType> types = {openapi::SchemaType::Number, openapi::SchemaType::Integer,
                                         openapi::SchemaType::String, openapi::SchemaType::Array,
                                         openapi::SchemaType::Object};
};

}  // namespace zarvane::openapi_lint
