#pragma once
#include <string>

#include "openapi/src/node.h"

namespace zarvane::openapi {
struct OpenAPIReadResult;
}

namespace zarvane::jv_generator {

// A schema the generator cannot serve. The node is the schema concerned; a part raises it
// without one and the part factory fills in the schema it was building.
class SchemaError : public openapi::NodeError {
 public:
  explicit SchemaError(const std::string& message, const openapi::Node* node = nullptr)
      : openapi::NodeError(message), node_(node) {}
  const openapi::Node* node() const { return node_; }

 private:
  const openapi::Node* node_;
};

// The message followed by " at " and the JSON Pointer of the schema in the document it
// was read from, where the schema has one.
std::string describeError(const SchemaError& error, const openapi::OpenAPIReadResult& source);

}  // namespace zarvane::jv_generator
