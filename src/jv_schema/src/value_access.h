#pragma once
#include <cstddef>
#include <string>

#include "jv/src/jv.h"

// Read access to document values as the keywords need it.
namespace zarvane::jv::schema {

inline JV::Type kindOf(const JV* value) { return value->type(); }
inline const std::string& textOf(const JV* value) { return value->string(); }
inline const number::Number& numberOf(const JV* value) { return value->number(); }
inline bool booleanOf(const JV* value) { return value->boolean(); }
inline const JV* elementAt(const JV* array, std::size_t index) { return array->at(index); }

// Calls visit(name, member) for each member of an object, in byte order of the names.
template <class Visit>
void forEachMember(const JV* object, Visit&& visit) {
  for (const auto& [name, member] : object->object()) visit(name, member.get());
}

}  // namespace zarvane::jv::schema
