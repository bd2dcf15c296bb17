#include "openapi/src/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvane::openapi {
namespace {

// Every name added is found with its own value through the growths of the table, names
// that differ only in their last letter or their length included, and no other name is.
TEST(NameIndex, FindsEachNameAddedAndNoOther) {
  std::vector<std::string> names;
  for (int index = 0; index < 1000; ++index) {
    names.push_back("Schema" + std::to_string(index));
  }
  names.push_back("");
  std::vector<int> values(names.size());
  NameIndex<int> index;
  EXPECT_EQ(index.find("Schema1"), nullptr);
  for (std::size_t place = 0; place < names.size(); ++place) {
    index.add(names[place], &values[place]);
    EXPECT_EQ(index.find(names[place]), &values[place]);
    EXPECT_EQ(index.find(names[place] + "x"), nullptr);
  }
  for (std::size_t place = 0; place < names.size(); ++place) {
    EXPECT_EQ(index.find(names[place]), &values[place]) << names[place];
  }
  for (const char* absent : {"Schema", "Schema1000", "schema1", "Schema01", " "}) {
    EXPECT_EQ(index.find(absent), nullptr) << absent;
  }
  index.clear();
  EXPECT_EQ(index.find("Schema1"), nullptr);
}

}  // namespace
}  // namespace zarvane::openapi
