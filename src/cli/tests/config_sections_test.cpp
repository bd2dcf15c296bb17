#include "cli/src/config_file.h"

#include "openapi/src/schema_format.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace zarvane::cli {
namespace {

namespace fs = std::filesystem;

// A configuration file in a folder of its own, named c.yaml as the messages show it.
class ConfigSections : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("zarvane-config-sections-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // What the command says of the file as it loads it (empty when it is accepted): "lint" and
  // "diff" read the custom formats into their registry, "format" and "generate" into none.
  static std::string refusalBy(const std::string& command) {
    const bool takesFormats = command == "lint" || command == "diff";
    openapi::SchemaFormatRegistry formats;
    ConfigFile config;
    try {
      loadConfigFile(config, "c.yaml", command, takesFormats ? &formats : nullptr);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  // What the shared reader says of the text, as "lint" loads it.
  static std::string refusalOfReader(const std::string& text) {
    std::ofstream("c.yaml", std::ios::binary) << text;
    return refusalBy("lint");
  }

  // What every command says of the text, after checking that each says the same.
  static std::string refusal(const std::string& text) {
    const std::string message = refusalOfReader(text);
    for (const char* command : {"diff", "format", "generate"}) {
      EXPECT_EQ(refusalBy(command), message) << command << " on\n" << text;
    }
    return message;
  }

  fs::path folder;
  fs::path previous;
};

// The text of a file setting the value at the path (its keys from the root) and nothing else.
std::string configurationWith(const std::vector<std::string>& path, const std::string& value) {
  std::string text = "version: '1.0'\n";
  for (std::size_t depth = 0; depth < path.size(); ++depth) {
    text += std::string(2 * depth, ' ') + path[depth] + ":";
    text += depth + 1 == path.size() ? " " + value + "\n" : "\n";
  }
  return text;
}

std::string pointerOf(const std::vector<std::string>& path) {
  std::string pointer;
  for (const std::string& key : path) pointer += "/" + key;
  return pointer;
}

// The keys a section's reader names when it refuses an unknown one, or none when the value
// at the path is not a section of known keys.
std::vector<std::string> knownKeys(const std::string& message, const std::vector<std::string>& path) {
  const std::string unknown = "(" + pointerOf(path) + "/zz): Unknown key 'zz' in ";
  const std::size_t start = message.find(unknown);
  const std::size_t list = message.find("; the keys are ", start);
  if (start == std::string::npos || list == std::string::npos) return {};
  std::string words = std::regex_replace(message.substr(list + 15), std::regex(" and "), ", ");
  std::vector<std::string> keys;
  for (std::size_t begin = 0; begin <= words.size();) {
    const std::size_t end = std::min(words.find(", ", begin), words.size());
    keys.push_back(words.substr(begin, end - begin));
    begin = end + 2;
  }
  return keys;
}

// Every key every reader knows, found through the readers' own refusals of an unknown key:
// a value of the wrong kind under any of them is refused at its line and column, naming the
// key in its pointer, by the reader every command loads the file with (the tests below check
// that the commands agree).
TEST_F(ConfigSections, EveryKeyOfTheWrongKindIsRefusedAtItsPlace) {
  std::vector<std::vector<std::string>> sections{{"openapi"}, {"commands"}};
  std::size_t keysSeen = 0;
  while (!sections.empty()) {
    const std::vector<std::string> section = sections.back();
    sections.pop_back();
    ASSERT_LE(section.size(), 8u) << "sections nest no deeper";
    const std::vector<std::string> keys =
        knownKeys(refusalOfReader(configurationWith(section, "{zz: 1}")), section);
    if (keys.empty()) continue;
    for (const std::string& key : keys) {
      std::vector<std::string> path = section;
      path.push_back(key);
      SCOPED_TRACE(pointerOf(path));
      ++keysSeen;
      sections.push_back(path);
      const std::string message = refusalOfReader(configurationWith(path, "[[]]"));
      const std::string place = "Invalid configuration file c.yaml at line " + std::to_string(path.size() + 1) +
                                ", column ";
      EXPECT_THAT(message, ::testing::StartsWith(place));
      EXPECT_THAT(message, ::testing::HasSubstr(" (" + pointerOf(path)));
    }
  }
  // The data, documentation site, Spring, diff rules' keys and more: a reader whose refusal
  // stopped naming its keys would take its keys out of this test.
  EXPECT_GT(keysSeen, 700u);
}

// Every setting that takes words says which when it refuses one, at the word's place, alike
// in every command.
TEST_F(ConfigSections, RefusedWordsAreListedWithTheWordsTaken) {
  struct Case {
    std::vector<std::string> path;
    std::string value;
    std::string message;  // after "Invalid configuration file c.yaml at line "
  };
  const std::vector<std::string> spring{"commands", "generate", "server_spring"};
  const std::vector<std::string> site{"commands", "generate", "doc_html"};
  const auto in = [](std::vector<std::string> section, std::initializer_list<std::string> keys) {
    section.insert(section.end(), keys);
    return section;
  };
  for (const auto& [path, value, message] : std::initializer_list<Case>{
           {in(spring, {"controller_grouping"}), "tags",
            "5, column 28 (/commands/generate/server_spring/controller_grouping): Unknown grouping criterium: tags; "
            "the values are tag, extension, url"},
           {in(spring, {"controller_grouping"}), "[tag, 3]",
            "5, column 34 (/commands/generate/server_spring/controller_grouping/1): controller_grouping entries must "
            "be strings; the values are tag, extension, url"},
           {in(spring, {"controller_grouping"}), "{}",
            "5, column 28 (/commands/generate/server_spring/controller_grouping): controller_grouping must be a "
            "string or an array; the values are tag, extension, url"},
           {in(spring, {"action_naming"}), "[id, name]",
            "5, column 27 (/commands/generate/server_spring/action_naming/1): Invalid name source: 'name'; the values "
            "are id, extension, url"},
           {in(spring, {"action_naming"}), "7",
            "5, column 22 (/commands/generate/server_spring/action_naming): Name sources must be a string or an array "
            "thereof; the values are id, extension, url"},
           {in(spring, {"package_name"}), "\"com..x\"",
            "5, column 21 (/commands/generate/server_spring/package_name): Invalid package name: 'com..x'"},
           {in(spring, {"web_package_name_suffix"}), "web.1",
            "5, column 32 (/commands/generate/server_spring/web_package_name_suffix): Invalid package name: 'web.1'"},
           {in(spring, {"domain_package_name_suffix"}), "do-main",
            "5, column 35 (/commands/generate/server_spring/domain_package_name_suffix): Invalid package name: "
            "'do-main'"},
           {in(site, {"operations"}), "page",
            "5, column 19 (/commands/generate/doc_html/operations): Unrecognized operation granularity; the values "
            "are merge, group, separate"},
           {in(site, {"resources"}), "group",
            "5, column 18 (/commands/generate/doc_html/resources): Unrecognized resource granularity; the values are "
            "merge and separate"},
           {in(site, {"sidebar", "operation_item_layout"}), "url",
            "6, column 32 (/commands/generate/doc_html/sidebar/operation_item_layout): Invalid operation item layout; "
            "the values are method_url_summary, url_method_summary, method_url, url_method, summary"},
           {in(site, {"request_code_examples"}), "[curl, wget]",
            "5, column 37 (/commands/generate/doc_html/request_code_examples/1): Invalid request body example "
            "variant; the values are curl and vanilla_js"},
           {{"commands", "diff", "rules", "info", "title"}, "sometimes",
            "6, column 16 (/commands/diff/rules/info/title): Invalid option; the values are none, non_functional, "
            "non_breaking, breaking, nested"},
           {{"commands", "format", "extends"}, "[sorted]",
            "4, column 15 (/commands/format/extends/0): Unknown extends value: sorted; the values are recommended and "
            "original"},
           {{"commands", "format", "openapi", "format"}, "JSON",
            "5, column 15 (/commands/format/openapi/format): Unknown file format: JSON; the values are json and yaml"},
           {{"commands", "format", "openapi", "indent"}, "12",
            "5, column 15 (/commands/format/openapi/indent): Invalid indent size; the values are 0 to 10"},
           {{"commands", "format", "openapi", "property_order"}, "{default: random}",
            "5, column 33 (/commands/format/openapi/property_order/default): Unsupported order shortcut: random; the "
            "values are original and sorted"},
           {{"openapi", "custom_formats"}, "[{name: money, type: text}]",
            "3, column 40 (/openapi/custom_formats/0/type): Invalid schema type: text; the values are null, boolean, "
            "object, array, number, string, integer"},
       }) {
    SCOPED_TRACE(pointerOf(path) + ": " + value);
    EXPECT_THAT(refusal(configurationWith(path, value)),
                ::testing::StartsWith("Invalid configuration file c.yaml at line " + message));
  }
}

// The custom formats are read by one reader in every command: a value of the wrong kind, and
// a name taken already, are refused at their place alike.
TEST_F(ConfigSections, CustomFormatsAreRefusedAtTheirPlace) {
  for (const auto& [formats, message] : std::initializer_list<std::pair<std::string, std::string>>{
           {"abc",
            "3, column 19 (/openapi/custom_formats): An array value is expected for 'custom_formats'."},
           {"[{name: date-time, type: integer}]",
            "3, column 27 (/openapi/custom_formats/0/name): Schema format already exists: date-time"},
           {"[{name: money, type: string}, {name: money, type: number}]",
            "3, column 56 (/openapi/custom_formats/1/name): Schema format already exists: money"}}) {
    SCOPED_TRACE(formats);
    EXPECT_EQ(refusal(configurationWith({"openapi", "custom_formats"}, formats)),
              "Invalid configuration file c.yaml at line " + message);
  }
}

// A copy of the document is written where openapi_schema leads: a name that would leave the
// output folder is refused at its place, by every command, before anything is generated.
TEST_F(ConfigSections, SchemaCopiesStayInsideTheOutputFolder) {
  for (const char* target : {"server_express", "doc_html"}) {
    for (const char* name : {"../../evil.yaml", "api/../../evil.yaml", "/tmp/evil.yaml", "\"\"", "./api.yaml"}) {
      SCOPED_TRACE(std::string(target) + ": " + name);
      const std::string message = refusal(configurationWith({"commands", "generate", target, "openapi_schema"}, name));
      EXPECT_THAT(message, ::testing::StartsWith("Invalid configuration file c.yaml at line 5, column "));
      EXPECT_THAT(message, ::testing::HasSubstr(std::string("(/commands/generate/") + target +
                                                "/openapi_schema): openapi_schema must be a relative path inside the "
                                                "output folder: "));
    }
    for (const char* name : {"api.yaml", "spec/api.yaml", "true", "false"}) {
      SCOPED_TRACE(std::string(target) + ": " + name);
      EXPECT_EQ(refusal(configurationWith({"commands", "generate", target, "openapi_schema"}, name)), "");
    }
  }
}

}  // namespace
}  // namespace zarvane::cli
