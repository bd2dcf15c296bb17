#include "openapi/src/members_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi {
namespace {

// The members a range visits, in its order.
template <typename Members>
std::vector<std::pair<std::string, const jv::JV*>> visitedBy(const Members& members) {
  std::vector<std::pair<std::string, const jv::JV*>> visited;
  for (const auto& [key, value] : members) {
    visited.emplace_back(key, value.get());
  }
  return visited;
}

// Reading ahead changes nothing of what is visited: the members of objects read from text,
// whose values lie in reading order, and of objects built in another order, whose do not.
TEST(MembersAhead, VisitsTheMembersInKeyOrderLikeTheObject) {
  for (std::string_view text : {R"({})", R"({"a": 1})", R"({"c": {"x": [1, 2]}, "a": "text", "b": {}, "": null})",
                                R"({"b": {"deep": {"deeper": {"deepest": 1}}}, "a": [{}, {}], "b2": 2})"}) {
    SCOPED_TRACE(text);
    auto doc = jv::readString(text, FileFormat::JSON);
    const jv::JVObject& object = doc->root()->object();
    EXPECT_EQ(visitedBy(MembersAhead(object)), visitedBy(object));
  }
  jv::JV built(jv::JV::Object);
  for (std::string_view key : {"m", "z", "a", "q"}) {
    built.setObjectProperty(key)->setStringProperty("k", std::string(key));
  }
  built.removeProperty("z");
  EXPECT_EQ(visitedBy(MembersAhead(built.object())), visitedBy(built.object()));
}

// A long map whose members' values are far apart and out of order, past the stretch asked
// for at once, is visited whole.
TEST(MembersAhead, VisitsLongMapsWithLargeValues) {
  std::string text = "{";
  for (int index = 0; index < 50; ++index) {
    text +=
        (index == 0 ? "\"" : ", \"") + std::to_string(49 - index) + "\": [\"" + std::string(index * 800, 'x') + "\"]";
  }
  text += "}";
  auto doc = jv::readString(text, FileFormat::JSON);
  const jv::JVObject& object = doc->root()->object();
  EXPECT_EQ(visitedBy(MembersAhead(object)), visitedBy(object));
  EXPECT_EQ(visitedBy(object).size(), 50U);
}

}  // namespace
}  // namespace zarvane::openapi
