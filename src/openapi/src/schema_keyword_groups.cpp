/*
 * Folds the keywords present in a schema object into a mask of their groups, which has() then
 * tests with one bit operation.
 */
#include "openapi/src/schema_keyword_groups.h"

#include <bit>

#include "jv/src/jv.h"
#include "openapi/src/reader_members.h"

namespace zarvane::openapi {

namespace {

std::uint32_t groupsOf(std::uint64_t presentKeywords, bool unknownKeyword) {
  if (unknownKeyword) {
    return ~0U;
  }
  std::uint32_t groups = 0;
  // Clears the lowest set bit each round: 0b101 visits places 0 and 2, "$ref" and "title", and
  // gives Reference | Title.
  for (; presentKeywords != 0; presentKeywords &= presentKeywords - 1) {
    groups |= static_cast<std::uint32_t>(schemaKeywords[std::countr_zero(presentKeywords)].group);
  }
  return groups;
}

std::uint32_t groupsOf(const SchemaMembers& members) {
  return groupsOf(members.presentKeys(), members.holdsOthers());
}

}  // namespace

SchemaKeywordGroups::SchemaKeywordGroups(const jv::JV& object) : groups_(groupsOf(SchemaMembers(object))) {}

SchemaKeywordGroups::SchemaKeywordGroups(std::uint64_t presentKeywords, bool unknownKeyword)
    : groups_(groupsOf(presentKeywords, unknownKeyword)) {}

}  // namespace zarvane::openapi
