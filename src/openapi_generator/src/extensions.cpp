/*
 * Reads the generator's settings from the extensions of schemas, path items and operations. Each
 * reader hands its key, a pointer within the extension, to an accessor for a string or a boolean.
 */
#include "openapi_generator/src/extensions.h"

#include "jv/src/jv_pointer.h"
#include "openapi/src/extension_accessors.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_generator::extensions {

using openapi::extensions::optionalBooleanExtension;
using openapi::extensions::optionalStringExtension;

const jv::JVPointer& generatedNameKey() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const jv::JVPointer key("/codegen/name");
  return key;
}

const jv::JVPointer& controllerNameKey() {
  static const jv::JVPointer key("/codegen/controller-name");
  return key;
}

const jv::JVPointer& actionNameKey() {
  static const jv::JVPointer key("/codegen/action-name");
  return key;
}

const jv::JVPointer& disabledKey() {
  static const jv::JVPointer key("/codegen/disabled");
  return key;
}

std::optional<std::string> generatedName(const openapi::Schema* schema) {
  return optionalStringExtension(schema, generatedNameKey());
}

std::optional<std::string> controllerName(const openapi::PathItem* pathItem) {
  return optionalStringExtension(pathItem, controllerNameKey());
}

// Looks at the operation alone; falling back to the path item's name is up to the caller.
std::optional<std::string> controllerName(const openapi::Operation* operation) {
  return optionalStringExtension(operation, controllerNameKey());
}

std::optional<std::string> actionName(const openapi::Operation* operation) {
  return optionalStringExtension(operation, actionNameKey());
}

bool disabled(const openapi::PathItem* pathItem) {
  // Without the flag the path item counts as enabled.
  return optionalBooleanExtension(pathItem, disabledKey()).value_or(false);
}

// A path item's flag is not consulted, so callers must check both levels.
bool disabled(const openapi::Operation* operation) {
  return optionalBooleanExtension(operation, disabledKey()).value_or(false);
}

}  // namespace zarvane::openapi_generator::extensions
