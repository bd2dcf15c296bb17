/*
 * Reads typed settings out of a node's extension object. The getters pass through required or
 * optional to setting, which takes the object from root, finds the pointer in it and checks the
 * type, so they can read the value without a check of their own. The overloads taking text build a
 * JVPointer and hand on to the others; where one setting is read often, a kept pointer saves
 * building it again.
 */
#include "openapi/src/extension_accessors.h"

#include "jv/src/jv.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/node.h"

namespace zarvane::openapi::extensions {

namespace {

// The setting of the given kind, or null when absent; a setting of another kind raises the
// required or the optional getter's message.
const jv::JV* setting(const Node* node, const jv::JVPointer& pointer, jv::JV::Type type, const char* kind,
                      bool required) {
  // A root that is no object raises here, so the optional getters raise for it too.
  const jv::JV* object = root(node);
  // Null both when the node has no such extension and when the pointer finds nothing in it.
  const jv::JV* value = object ? object->find(pointer) : nullptr;
  if (value && value->type() == type) {
    return value;
  }
  if (required) {
    throw ExtensionError("Extension '" + pointer.string() + "' is not present or does not represent a " + kind);
  }
  // A value of another kind is an error even for an optional setting: with {"limit": "5"}, reading
  // /limit as an optional number raises, while an absent /limit gives null.
  if (value) {
    throw ExtensionError("Extension '" + pointer.string() + "' does not represent a " + kind);
  }
  return nullptr;
}

const jv::JV* required(const Node* node, const jv::JVPointer& pointer, jv::JV::Type type, const char* kind) {
  return setting(node, pointer, type, kind, true);
}

const jv::JV* optional(const Node* node, const jv::JVPointer& pointer, jv::JV::Type type, const char* kind) {
  return setting(node, pointer, type, kind, false);
}

}  // namespace

const std::string& rootKey() {
  static const std::string key = "x-zarvane";
  return key;
}

const jv::JV* root(const Node* node) {
  const jv::JV* object = node->extension(rootKey());
  if (object && object->type() != jv::JV::Type::Object) {
    throw ExtensionError("Extension root is not an object");
  }
  return object;
}

bool booleanExtension(const Node* node, const jv::JVPointer& pointer) {
  // required raises rather than give null, so its result is used at once.
  return required(node, pointer, jv::JV::Type::Boolean, "boolean")->boolean();
}

bool booleanExtension(const Node* node, std::string_view pointer) {
  return booleanExtension(node, jv::JVPointer(pointer));
}

// The reference leads into the node's own extension value and must not outlive it; the optional
// getter returns a copy instead.
const std::string& stringExtension(const Node* node, const jv::JVPointer& pointer) {
  return required(node, pointer, jv::JV::Type::String, "string")->string();
}

const std::string& stringExtension(const Node* node, std::string_view pointer) {
  return stringExtension(node, jv::JVPointer(pointer));
}

const number::Number& numericExtension(const Node* node, const jv::JVPointer& pointer) {
  return required(node, pointer, jv::JV::Type::Number, "number")->number();
}

const number::Number& numericExtension(const Node* node, std::string_view pointer) {
  return numericExtension(node, jv::JVPointer(pointer));
}

std::optional<bool> optionalBooleanExtension(const Node* node, const jv::JVPointer& pointer) {
  const jv::JV* value = optional(node, pointer, jv::JV::Type::Boolean, "boolean");
  // A setting of false comes back as an optional holding false, distinct from none.
  return value ? std::optional<bool>(value->boolean()) : std::nullopt;
}

std::optional<bool> optionalBooleanExtension(const Node* node, std::string_view pointer) {
  return optionalBooleanExtension(node, jv::JVPointer(pointer));
}

std::optional<std::string> optionalStringExtension(const Node* node, const jv::JVPointer& pointer) {
  const jv::JV* value = optional(node, pointer, jv::JV::Type::String, "string");
  return value ? std::optional<std::string>(value->string()) : std::nullopt;
}

std::optional<std::string> optionalStringExtension(const Node* node, std::string_view pointer) {
  return optionalStringExtension(node, jv::JVPointer(pointer));
}

std::optional<number::Number> optionalNumericExtension(const Node* node, const jv::JVPointer& pointer) {
  const jv::JV* value = optional(node, pointer, jv::JV::Type::Number, "number");
  return value ? std::optional<number::Number>(value->number()) : std::nullopt;
}

std::optional<number::Number> optionalNumericExtension(const Node* node, std::string_view pointer) {
  return optionalNumericExtension(node, jv::JVPointer(pointer));
}

}  // namespace zarvane::openapi::extensions
