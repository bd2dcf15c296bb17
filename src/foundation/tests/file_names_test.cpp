/*
 * Checks how names are shortened to a limit counted in bytes. A plain cut backs up to the start of
 * a UTF-8 character; fitting a whole name cuts the same way, then adds a tail that keeps long
 * names with a common beginning distinct.
 */
#include "foundation/src/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvane {
namespace {

TEST(FileNames, CutsWhereACharacterStarts) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string cut;
  };
  // "é" is two bytes, "日" three.
  for (const auto& [text, maxBytes, cut] : {Case{"abc", 5, "abc"}, Case{"abc", 2, "ab"}, Case{"a\xC3\xA9z", 2, "a"},
                                            Case{"a\xC3\xA9z", 3, "a\xC3\xA9"}, Case{"\xE6\x97\xA5x", 2, ""},
                                            Case{"\xE6\x97\xA5x", 3, "\xE6\x97\xA5"}}) {
    SCOPED_TRACE(text + " " + std::to_string(maxBytes));
    EXPECT_EQ(cutAtCharacter(text, maxBytes), cut);
  }
}

TEST(FileNames, LongNamesFitAndStayApart) {
  // A name exactly at the limit comes back unchanged, without a tail.
  const std::string fits(255, 'a');
  EXPECT_EQ(fitName(fits, maxFileNameBytes), fits);
  const std::string first = std::string(299, 'a') + "1";
  const std::string second = std::string(299, 'a') + "2";
  for (const std::string& name : {first, second}) {
    const std::string fitted = fitName(name, maxFileNameBytes);
    EXPECT_EQ(fitted.size(), maxFileNameBytes);
    EXPECT_EQ(fitted.substr(0, 246), name.substr(0, 246));
    EXPECT_EQ(fitted[246], '_');
    EXPECT_EQ(fitName(name, maxFileNameBytes), fitted) << "the same name fits alike in every run";
  }
  // The two names differ only in their 300th byte, far beyond the 246 that are kept, so the
  // difference must come from the tail.
  EXPECT_NE(fitName(first, maxFileNameBytes), fitName(second, maxFileNameBytes));
  // A cut never splits a character: after 245 bytes, "é" would cross the 246th.
  const std::string fitted = fitName(std::string(245, 'a') + "\xC3\xA9\xC3\xA9" + std::string(20, 'z'), 255);
  // Bytes 246 and 247 are the first "é", so only 245 bytes are kept. With "_" and the 8 bytes
  // after it that makes 254, one below the limit.
  EXPECT_EQ(fitted.substr(0, 246), std::string(245, 'a') + "_");
  EXPECT_EQ(fitted.size(), 254u);
}

}  // namespace
}  // namespace zarvane
