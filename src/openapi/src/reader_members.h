#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "openapi/src/held_keys.h"
#include "openapi/src/known_members.h"
#include "openapi/src/schema_keyword_groups.h"

namespace zarvane::openapi {

// Every key the readers ask OpenAPI objects other than schemas for: one list for all kinds,
// so that the readers share one kind of member pass.
inline constexpr const auto& objectKeys = heldKeys::everyObjectKind;
using ObjectMembers = KnownMembers<objectKeys>;

// Every keyword the schema reader asks a schema for, in the places of schemaKeywords.
inline constexpr auto schemaKeys = [] {
  std::array<std::string_view, schemaKeywords.size()> keys;
  for (std::size_t place = 0; place < keys.size(); ++place) {
    keys[place] = schemaKeywords[place].text;
  }
  return keys;
}();
using SchemaMembers = KnownMembers<schemaKeys>;

}  // namespace zarvane::openapi
