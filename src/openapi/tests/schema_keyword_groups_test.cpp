/*
 * Checks which keyword groups a schema object is reported to hold, by comparing the answer for
 * each group with a hand-written table. Each row's JSON text is parsed, its root object is handed
 * to SchemaKeywordGroups, and has() is then asked about the groups in allGroups one at a time. The
 * match is exact, so a group reported without cause fails the test just as a missing one does.
 */
#include "openapi/src/schema_keyword_groups.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/json_reader.h"

namespace zarvane::openapi {
namespace {

using Group = SchemaKeywordGroup;

// Written out by hand: a group left out of this list is never asked about, so a new enumerator
// must be added here too.
constexpr Group allGroups[] = {Group::Identity,  Group::EnumAndConst, Group::Annotations, Group::Definitions,
                               Group::Numeric,   Group::String,       Group::Array,       Group::Object,
                               Group::Composite, Group::Conditional,  Group::Examples,    Group::Children,
                               Group::Reference, Group::Type,         Group::Title,       Group::Description,
                               Group::Nullable,  Group::Format};

// The schema reader skips a group that is not present, so a group must count as present
// whenever the object holds one of its keywords, and every group for a keyword it does not know.
TEST(SchemaKeywordGroups, NameTheGroupsOfTheMembersAndEveryGroupForAnUnknownKeyword) {
  struct Case {
    std::string_view object;
    std::initializer_list<Group> present;  // empty with every: all of them
    bool every = false;
  };
  // The x-a member adds no group and does not count as unknown. The unknown keyword is tried both
  // before and after a known one, and "Type" shows that matching is case-sensitive.
  for (const auto& [text, present, every] : std::initializer_list<Case>{
           {R"({})", {}},
           {R"({"type": "string", "title": "t", "description": "d", "format": "f", "nullable": true, "x-a": {}})",
            {Group::Type, Group::Title, Group::Description, Group::Format, Group::Nullable}},
           {R"({"$ref": "#/x", "x-a": {}})", {Group::Reference}},
           {R"({"$comment": "c"})", {Group::Identity}},
           {R"({"const": 1})", {Group::EnumAndConst}},
           {R"({"readOnly": true})", {Group::Annotations}},
           {R"({"example": 1})", {Group::Examples}},
           {R"({"definitions": {}})", {Group::Definitions}},
           {R"({"exclusiveMinimum": 1})", {Group::Numeric}},
           {R"({"contentSchema": {}})", {Group::String}},
           {R"({"unevaluatedItems": false, "minItems": 1})", {Group::Array}},
           {R"({"properties": {}, "unevaluatedProperties": false})", {Group::Object}},
           {R"({"not": {}})", {Group::Composite}},
           {R"({"else": {}})", {Group::Conditional}},
           {R"({"examples": []})", {Group::Examples}},
           {R"({"xml": {}, "type": "object"})", {Group::Children, Group::Type}},
           {R"({"maximum": 1, "pattern": "a"})", {Group::Numeric, Group::String}},
           {R"({"newKeyword": 1, "type": "string"})", {}, true},
           {R"({"type": "string", "newKeyword": 1})", {}, true},
           {R"({"Type": "string"})", {}, true},
       }) {
    SCOPED_TRACE(text);
    auto doc = jv::readJsonText(text);
    const SchemaKeywordGroups groups(*doc->root());
    for (Group group : allGroups) {
      // For maximum with pattern, this ends up true for Numeric and String and false for the other
      // sixteen groups.
      bool expected = every;
      for (Group listed : present) expected = expected || listed == group;
      EXPECT_EQ(groups.has(group), expected) << static_cast<unsigned>(group);
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi
