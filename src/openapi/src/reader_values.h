#pragma once

#include <string_view>

#include "jv/src/jv.h"

// Tests on document values that every reader of an OpenAPI document makes.
namespace zarvane::openapi {

inline bool isExtensionKey(std::string_view key) { return key.starts_with("x-"); }

// An object with a "$ref" member: a reference, whatever else it holds.
inline bool isReferenceObject(const jv::JV* value) {
  return value->type() == jv::JV::Type::Object && value->hasProperty("$ref");
}

inline bool isObject(const jv::JV* value) { return value->type() == jv::JV::Type::Object; }

}  // namespace zarvane::openapi
