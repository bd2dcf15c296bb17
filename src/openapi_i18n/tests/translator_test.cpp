/*
 * Checks the translator's look-up table: texts are found by exact locale and key, later additions
 * replace earlier ones, and malformed locale data is refused with a definite message and a
 * definite state left behind. Both tests feed it JSON through add.
 */
#include "openapi_i18n/src/translator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_i18n {
namespace {

void add(Translator& translator, const std::string& locale, const std::string& json) {
  // The parsed document goes out of scope on return, so the look-ups in the tests rely on the
  // translator holding its own texts.
  const auto doc = jv::readString(json, FileFormat::JSON);
  translator.addTranslations(locale, doc->root());
}

TEST(Translator, LooksUpExactlyTheLocaleAndKey) {
  Translator translator;
  add(translator, "de", R"({"/info/title": "Haustiere", "/info/description": "Alt"})");
  add(translator, "de", R"({"/info/description": "Neu"})");
  add(translator, "fr", R"({"/info/title": "Animaux"})");
  add(translator, "it", R"({})");
  EXPECT_EQ(translator.translate("de", "/info/title"), "Haustiere");
  EXPECT_EQ(translator.translate("de", "/info/description"), "Neu");
  EXPECT_EQ(translator.translate("fr", "/info/title"), "Animaux");
  EXPECT_EQ(translator.translate("fr", "/info/description"), std::nullopt);
  EXPECT_EQ(translator.translate("de", "/info/title/"), std::nullopt);
  EXPECT_EQ(translator.translate("en", "/info/title"), std::nullopt);
  EXPECT_TRUE(translator.hasTranslation("fr", "/info/title"));
  EXPECT_TRUE(translator.hasLocale("it"));
  EXPECT_FALSE(translator.hasLocale("en"));
  // Four texts were added, but the second German description replaced the first, leaving three;
  // "it" is a known locale that adds none.
  EXPECT_EQ(translator.size(), 3u);
}

TEST(Translator, RejectsWhatIsNoText) {
  Translator translator;
  // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the exception
  // and fails if there was none.
  EXPECT_THROW(
      {
        try {
          add(translator, "de", R"(["a"])");
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Invalid locale data");
          throw;
        }
      },
      std::runtime_error);
  try {
    // The bad member is written first but visited second, as "/a" sorts before it; "/c" is not
    // reached.
    add(translator, "de", R"({"/b": 1, "/a": "A", "/c": "C"})");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid literal for key: /b");
  }
  // Members sorting before the bad one stay; the locale is not registered.
  EXPECT_EQ(translator.translate("de", "/a"), "A");
  EXPECT_FALSE(translator.hasTranslation("de", "/c"));
  EXPECT_FALSE(translator.hasLocale("de"));
}

}  // namespace
}  // namespace zarvane::openapi_i18n
