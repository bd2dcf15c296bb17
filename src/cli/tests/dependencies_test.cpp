/*
 * Checks that unindent strips a fixed number of spaces after each line break, and that the stored
 * licence texts open with such an indentation.
 */
#include "cli/src/dependencies.h"

#include <gtest/gtest.h>

#include <set>

namespace zarvane::cli {
namespace {

TEST(Unindent, RemovesTheStoredIndentationOnly) {
  struct Case {
    std::string_view in;
    unsigned long count;
    std::string_view out;
  };
  // A line with fewer spaces than the count keeps them all, as the one with "seven" does, and
  // spaces that follow no line break stay.
  for (auto [in, count, out] : std::initializer_list<Case>{
           {"\n        one\n        two\n    ", 8, "\none\ntwo\n    "},
           {"\n            deeper", 8, "\n    deeper"},
           {"\n\n        after an empty line", 8, "\n\nafter an empty line"},
           {"\n       seven", 8, "\n       seven"},
           {"no line break        ", 8, "no line break        "},
           {"\n  \n  x", 2, "\n\nx"},
           {"\n  x", 0, "\n  x"},
           {"", 8, ""}}) {
    SCOPED_TRACE(in);
    EXPECT_EQ(unindent(in, count), out);
  }
}

TEST(Dependencies, EveryLibraryCarriesItsLicenceInTheStoredLayout) {
  std::set<std::string_view> names;
  for (const Dependency& dependency : get3rdPartyDependencies()) {
    SCOPED_TRACE(dependency.name);
    EXPECT_TRUE(names.insert(dependency.name).second) << "listed twice";
    EXPECT_FALSE(dependency.url.empty());
    EXPECT_FALSE(dependency.description.empty());
    ASSERT_GT(dependency.license.size(), 100u);
    // Nine characters are the line break and eight spaces, the amount most cases above remove.
    EXPECT_EQ(dependency.license.substr(0, 9), "\n        ");
  }
  EXPECT_EQ(productLicense().substr(0, 9), "\n        ");
}

}  // namespace
}  // namespace zarvane::cli
