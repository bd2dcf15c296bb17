#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "jv/src/jv.h"

// Tests on document values, and walks over them, that every reader of an OpenAPI document makes.
namespace zarvane::openapi {

inline bool isExtensionKey(std::string_view key) { return key.starts_with("x-"); }

// An object with a "$ref" member: a reference, whatever else it holds. Members come in key
// byte order and few keys sort before "$ref", so the first one mostly tells without a search.
inline bool isReferenceObject(const jv::JV* value) {
  if (value->type() != jv::JV::Type::Object || value->object().empty()) {
    return false;
  }
  const std::string& least = value->object().begin()->first;
  return least == "$ref" || (least < "$ref" && value->object().contains("$ref"));
}

// Walk the members of an object or the elements of an array, asking for the memory of the
// next value while the body reads the one before: a large document's values lie far apart,
// and reading one takes long enough for the next to arrive meanwhile.
template <typename Body>
void forEachMember(const jv::JV* object, Body&& body) {
  const jv::JVObject& members = object->object();
  for (auto member = members.begin(); member != members.end();) {
    auto current = member++;
    if (member != members.end()) {
      __builtin_prefetch(member->second.get());
    }
    body(current->first, current->second.get());
  }
}
template <typename Body>
void forEachElement(const jv::JV* array, Body&& body) {
  const auto& elements = array->array();
  for (std::size_t index = 0; index < elements.size(); ++index) {
    if (index + 1 < elements.size()) {
      __builtin_prefetch(elements[index + 1].get());
    }
    body(elements[index].get());
  }
}

inline bool isObject(const jv::JV* value) { return value->type() == jv::JV::Type::Object; }

}  // namespace zarvane::openapi
