#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "number/src/number.h"

namespace zarvane::jv {
class JV;
class JVPointer;
}  // namespace zarvane::jv

namespace zarvane::openapi {
class Node;
}

// Typed settings of the "x-zarvane" extension object, addressed by JSON Pointer inside it.
namespace zarvane::openapi::extensions {

class ExtensionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const std::string& rootKey();
// The node's "x-zarvane" object, or null; "Extension root is not an object" for another kind.
const jv::JV* root(const Node* node);

// Absent or of another kind: "Extension '{}' is not present or does not represent a ...".
bool booleanExtension(const Node* node, const jv::JVPointer& pointer);
bool booleanExtension(const Node* node, std::string_view pointer);
const std::string& stringExtension(const Node* node, const jv::JVPointer& pointer);
const std::string& stringExtension(const Node* node, std::string_view pointer);
const number::Number& numericExtension(const Node* node, const jv::JVPointer& pointer);
const number::Number& numericExtension(const Node* node, std::string_view pointer);

// None when absent; "Extension '{}' does not represent a ..." for another kind.
std::optional<bool> optionalBooleanExtension(const Node* node, const jv::JVPointer& pointer);
std::optional<bool> optionalBooleanExtension(const Node* node, std::string_view pointer);
std::optional<std::string> optionalStringExtension(const Node* node, const jv::JVPointer& pointer);
std::optional<std::string> optionalStringExtension(const Node* node, std::string_view pointer);
std::optional<number::Number> optionalNumericExtension(const Node* node, const jv::JVPointer& pointer);
std::optional<number::Number> optionalNumericExtension(const Node* node, std::string_view pointer);

}  // namespace zarvane::openapi::extensions
