#pragma once

#include <optional>
#include <string>

namespace zarvane::jv {
class JVPointer;
}
namespace zarvane::openapi {
class Operation;
class PathItem;
class Schema;
}  // namespace zarvane::openapi

// The code-generation settings an author puts in a node's "x-zarvane" object. A value of
// the wrong kind raises the extension error of the document model.
namespace zarvane::openapi_generator::extensions {

const jv::JVPointer& generatedNameKey();
const jv::JVPointer& controllerNameKey();
const jv::JVPointer& actionNameKey();
const jv::JVPointer& disabledKey();

// "/codegen/name": the name of a schema's generated type.
std::optional<std::string> generatedName(const openapi::Schema* schema);
// "/codegen/controller-name": the group of an operation, or of every operation of a path item.
std::optional<std::string> controllerName(const openapi::PathItem* pathItem);
std::optional<std::string> controllerName(const openapi::Operation* operation);
// "/codegen/action-name": the name of an operation's generated action.
std::optional<std::string> actionName(const openapi::Operation* operation);
// "/codegen/disabled", false when absent: leaves the operation (every operation of the
// path item) out of generation.
bool disabled(const openapi::PathItem* pathItem);
bool disabled(const openapi::Operation* operation);

}  // namespace zarvane::openapi_generator::extensions
