#include "openapi/src/reader_values.h"

#include <gtest/gtest.h>

#include <string_view>

#include "jv/src/json_reader.h"
#include "jv/src/jv_doc.h"

namespace zarvane::openapi {
namespace {

// An object is a reference when it has a "$ref" member, whichever keys sort before it
// (the empty key, punctuation, other "$" keywords) or after it.
TEST(ReaderValues, AReferenceIsAnObjectWithARefMember) {
  struct Case {
    std::string_view json;
    bool reference;
  };
  for (auto [json, reference] : std::initializer_list<Case>{
           {R"({"$ref": "#/a"})", true},
           {R"({"$ref": 1, "description": "d"})", true},
           {R"({"": 1, "$ref": "#/a"})", true},
           {R"({"!": 1, "#": 2, "$ref": "#/a"})", true},
           {R"({"$id": "x", "$ref": "#/a"})", true},
           {R"({"$id": "x"})", false},
           {R"({"": 1})", false},
           {R"({"$re": 1, "$refs": 2})", false},
           {R"({"a": 1, "ref": 2})", false},
           {R"({})", false},
           {R"(["$ref"])", false},
           {R"("$ref")", false}}) {
    SCOPED_TRACE(json);
    auto doc = jv::readJsonText(json);
    EXPECT_EQ(isReferenceObject(doc->root()), reference);
  }
}

}  // namespace
}  // namespace zarvane::openapi
