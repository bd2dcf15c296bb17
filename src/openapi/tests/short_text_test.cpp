#include "openapi/src/short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvane::openapi {
namespace {

// For texts of every size up to past the word-load sizes, a text equals itself and differs
// from one changed in any single byte or one byte longer, and every byte counts in the hash.
TEST(ShortText, EveryByteCountsInComparisonAndHash) {
  for (std::size_t size = 0; size <= 40; ++size) {
    const std::string text(size, 'a');
    SCOPED_TRACE(size);
    EXPECT_TRUE(sameShortText(text, std::string(size, 'a')));
    EXPECT_FALSE(sameShortText(text, text + "a"));
    for (std::size_t place = 0; place < size; ++place) {
      std::string changed = text;
      changed[place] = '\xe1';
      EXPECT_FALSE(sameShortText(text, changed)) << place;
      EXPECT_NE(hashShortText(text), hashShortText(changed)) << place;
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi
