#pragma once
#include <string>

#include "openapi/src/node.h"

namespace number {
class Number;
}
namespace zarvane::openapi {
struct OpenAPIReadResult;
}

namespace zarvane::jv_generator {

// A schema the generator cannot serve. The node is the schema concerned; a part raises it
// without one and the part factory fills in the schema it was building. The member, when
// there is one, is the keyword of the schema whose value is at fault.
class SchemaError : public openapi::NodeError {
 public:
  explicit SchemaError(const std::string& message, const openapi::Node* node = nullptr, std::string member = {})
      : openapi::NodeError(message), node_(node), member_(std::move(member)) {}
  const openapi::Node* node() const { return node_; }
  const std::string& member() const { return member_; }

 private:
  const openapi::Node* node_;
  std::string member_;
};

// The value of a schema's keyword as a double; SchemaError "Number is out of range" naming
// the keyword where no double holds it (1e400).
double doubleOf(const number::Number& value, const openapi::Node* schema, std::string keyword);

// The message followed by " at " and the JSON Pointer of the schema in the document it
// was read from, where the schema has one.
std::string describeError(const SchemaError& error, const openapi::OpenAPIReadResult& source);

}  // namespace zarvane::jv_generator
