// Objects named by references are read once and shared, wherever they stand and however
// often and deep they are named; nesting past the reader's limit is refused where it
// passes it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader.h"
#include "openapi/tests/reader_test_support.h"

namespace zarvane::openapi {
namespace {

// A document of levels callbacks (or headers) under home, one a line, each but the last
// naming the next fanOut times; the first is named from an operation on the first line.
struct Nested {
  std::string_view home;  // "components/callbacks", "x-callbacks" or "components/headers"
  std::size_t levels;
  std::size_t fanOut;
  // Back to the first instead of nothing, at the last level.
  bool cycle = false;

  bool ofHeaders() const { return home.ends_with("headers"); }
  std::string reference(std::size_t level) const {
    return fmt::format(R"({{"$ref": "#/{}/L{:05}"}})", home, level % levels);
  }
  std::string entries(std::size_t level) const {
    if (level + 1 == levels && !cycle) return "";
    std::string entries;
    for (std::size_t branch = 0; branch < fanOut; ++branch) {
      entries += fmt::format(R"({}"n{}": {})", branch == 0 ? "" : ", ", branch, reference(level + 1));
    }
    return entries;
  }
  std::string member(std::size_t level) const {
    if (ofHeaders()) {
      return fmt::format(R"("L{:05}": {{"content": {{"text/plain": {{"encoding": {{"e": {{"headers": {{{}}}}}}}}}}}}})", level,
                         entries(level));
    }
    return fmt::format(R"("L{:05}": {{"{{$url}}": {{"post": {{"callbacks": {{{}}}}}}}}})", level, entries(level));
  }
  std::string text() const {
    const std::string first =
        ofHeaders() ? fmt::format(R"("responses": {{"200": {{"description": "d", "headers": {{"h": {}}}}}}})", reference(0))
                    : fmt::format(R"("callbacks": {{"first": {}}})", reference(0));
    std::string text = fmt::format(R"({{"openapi": "3.1.0", "paths": {{"/s": {{"post": {{{}}}}}}},)", first) + "\n";
    const std::size_t slash = home.find('/');
    text += slash == std::string_view::npos ? fmt::format(R"("{}": {{)", home)
                                            : fmt::format(R"("{}": {{"{}": {{)", home.substr(0, slash), home.substr(slash + 1));
    for (std::size_t level = 0; level < levels; ++level) {
      text += "\n" + member(level) + (level + 1 < levels ? "," : "");
    }
    return text + (slash == std::string_view::npos ? "}}" : "}}}");
  }
  // The place of the first reference on the line of level: line, column.
  std::string placeOfReferenceIn(std::size_t level) const {
    const std::string line = member(level);
    return fmt::format("({}, {})", level + 3, line.find(R"({"$ref")") + 1);
  }
};

class Counter : public NodeVisitHandler {
 public:
  void handle(const Callback*) override { ++callbacks; }
  void handle(const Header*) override { ++headers; }
  void handle(const Operation*) override { ++operations; }
  std::size_t callbacks = 0, headers = 0, operations = 0;
};

// Two references a level over 40 levels: read per use, the last level alone would be read
// 2^40 times. Read once, each level is one node, whether it is a component or stands
// elsewhere, named before it is read or after.
TEST(ReaderSharedReferences, AFanOfReferencesReadsEachLevelOnce) {
  constexpr std::size_t levels = 40;
  for (std::string_view home : {"components/callbacks", "x-callbacks", "components/headers"}) {
    SCOPED_TRACE(home);
    const Nested nested{home, levels, 2};
    auto result = readJson(nested.text());
    EXPECT_EQ(issuesOf(*result), std::vector<std::string>{});
    Counter counter;
    visitNodes(result->api.get(), counter);
    if (nested.ofHeaders()) {
      EXPECT_EQ(counter.headers, levels);
    } else {
      EXPECT_EQ(counter.callbacks, levels);
      EXPECT_EQ(counter.operations, levels + 1);
    }
  }
}

// As deep as the limit is read; one level more is refused at the reference that goes past it,
// and so is a chain of thousands, without a walk as deep as the chain. A cycle nests no
// deeper than its length.
TEST(ReaderSharedReferences, NestingPastTheLimitIsRefusedWhereItPassesIt) {
  constexpr std::size_t limit = maxReferenceNesting;
  const std::string deeper = fmt::format("nest deeper than {} levels", limit);
  struct Case {
    Nested nested;
    std::vector<std::string> issues;
  };
  const Nested components{"components/callbacks", limit + 1, 1};
  const Nested elsewhere{"x-callbacks", limit + 1, 1};
  const Nested thousands{"components/callbacks", 4000, 1};
  for (const auto& [nested, issues] : std::vector<Case>{
           {{"components/callbacks", limit, 1}, {}},
           {{"x-callbacks", limit, 1}, {}},
           {{"components/callbacks", limit, 2, true}, {}},
           {components, {"Callbacks " + deeper + " at " + components.placeOfReferenceIn(limit - 1)}},
           {elsewhere,
            {fmt::format("References {}: #/x-callbacks/L{:05} at {}", deeper, limit, elsewhere.placeOfReferenceIn(limit - 1))}},
           {thousands, {"Callbacks " + deeper + " at " + thousands.placeOfReferenceIn(limit - 1)}},
           {{"components/callbacks", 4000, 1, true}, {"Callbacks " + deeper + " at " + thousands.placeOfReferenceIn(limit - 1)}},
       }) {
    SCOPED_TRACE(fmt::format("{} levels in {}{}", nested.levels, nested.home, nested.cycle ? ", a cycle" : ""));
    // Past the limit even a read that tolerates problems refuses the document, one line an issue.
    std::vector<std::string> refusal;
    try {
      EXPECT_EQ(issuesOf(*readJson(nested.text())), std::vector<std::string>{});
    } catch (const std::runtime_error& error) {
      std::istringstream lines(error.what());
      for (std::string line; std::getline(lines, line);) refusal.push_back(line);
    }
    EXPECT_EQ(refusal, issues);
  }
}

}  // namespace
}  // namespace zarvane::openapi
