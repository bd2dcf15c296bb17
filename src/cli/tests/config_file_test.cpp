/*
 * Exercises ConfigFile through its stream loader, comparing messages and positions of refused
 * documents and the sections handed out by accepted ones. Nothing here goes through
 * reportErrorsOf, so the expected messages are the bare ones.
 */
#include "cli/src/config_file.h"

#include "jv/src/jv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zarvane::cli {
namespace {

void load(ConfigFile& config, const std::string& text, FileFormat format = FileFormat::JSON) {
  std::istringstream in(text);
  config.load(in, format);
}

TEST(ConfigFile, VersionErrorsPointAtTheOffendingValue) {
  struct Case {
    std::string text;
    FileFormat format;
    std::string message;
    Pos pos;
  };
  // Lines and columns count from 1 and point at the value, not its key: in the first case the
  // quote opening "2.0" is the 13th character. The empty YAML text has no root, hence the invalid
  // position.
  for (const auto& [text, format, message, pos] : std::initializer_list<Case>{
           {"{\"version\": \"2.0\"}", FileFormat::JSON, "Unsupported configuration version: '2.0'.", {1, 13}},
           {"\n  {\"version\": 1.0}", FileFormat::JSON, "A string value is expected for 'version'.", {2, 15}},
           {"{}", FileFormat::JSON, "Missing configuration version.", {1, 1}},
           {"commands: {}\nversion: '1.1'\n", FileFormat::YAML, "Unsupported configuration version: '1.1'.", {2, 10}},
           {"", FileFormat::YAML, "Missing configuration version.", Pos::invalid()}}) {
    SCOPED_TRACE(text);
    ConfigFile config;
    try {
      load(config, text, format);
      ADD_FAILURE() << "accepted";
    } catch (const ConfigFileError& error) {
      EXPECT_EQ(error.what(), message);
      EXPECT_EQ(error.pos, pos);
    }
  }
}

TEST(ConfigFile, HandsOutSectionsAndCustomFormats) {
  ConfigFile config;
  load(config,
      R"({"version": "1.0", "openapi": {"custom_formats": [{"name": "money", "type": "string"}]},
          "commands": {"lint": {"rules": {}}}})");
  ASSERT_NE(config.formatRegistryConfig(), nullptr);
  EXPECT_EQ(config.formatRegistryConfig()->size(), 1u);
  ASSERT_NE(config.commandConfig("lint"), nullptr);
  EXPECT_TRUE(config.commandConfig("lint")->hasProperty("rules"));
  EXPECT_EQ(config.commandConfig("diff"), nullptr);
  // Loading again into the same object must drop the first document, custom formats included.
  load(config, R"({"version": "1.0"})");
  EXPECT_EQ(config.formatRegistryConfig(), nullptr);
}

TEST(ConfigFile, SectionsOfTheWrongKindAreRejected) {
  ConfigFile config;
  // The load itself succeeds, since checkKeys looks at the names under "commands" and not at their
  // values; commandConfig is what refuses the list.
  load(config, "{\"version\": \"1.0\",\n \"commands\": {\"lint\": []}}");
  try {
    config.commandConfig("lint");
    ADD_FAILURE() << "accepted";
  } catch (const jv::JVError& error) {
    EXPECT_STREQ(error.what(), "An object is expected for 'lint'");
    // Stops the test here when the error names no value, before the next line dereferences it.
    ASSERT_NE(error.node, nullptr);
    EXPECT_EQ(error.node->pos, (Pos{2, 23}));
  }
}

}  // namespace
}  // namespace zarvane::cli
