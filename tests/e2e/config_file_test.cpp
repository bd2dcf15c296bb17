#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using ConfigFileRun = ZarvaneRun;

namespace {

struct ConfigCase {
  const char* fileName;
  const char* text;
  const char* message;
};

}  // namespace

TEST_F(ConfigFileRun, BadConfigurationFilesEndTheRunWithTheirMessage) {
  for (const auto& [fileName, text, message] : std::initializer_list<ConfigCase>{
           {"config.yaml", "version: 1.0\n",
            "Invalid configuration file config.yaml at line 1, column 10: A string value is expected for 'version'."},
           {"config.yml", "", "Invalid configuration file config.yml: Missing configuration version."},
           {"config.json", "{\"version\": 1.0}",
            "Invalid configuration file config.json at line 1, column 13: A string value is expected for 'version'."},
           {"config.json", "{\"commands\": {}}",
            "Invalid configuration file config.json at line 1, column 1: Missing configuration version."},
           {"config.json", "[\"1.0\"]",
            "Invalid configuration file config.json at line 1, column 1: Missing configuration version."},
           {"config.yaml", "version: '1.00'\n",
            "Invalid configuration file config.yaml at line 1, column 10: Unsupported configuration version: '1.00'."},
           {"config.json", "{\"version\": \"2.0\"}",
            "Invalid configuration file config.json at line 1, column 13: Unsupported configuration version: '2.0'."},
           {"config.yaml", "version: '1.0'\ncommands:\n  lint:\n    - rule\n",
            "Invalid configuration file config.yaml at line 4, column 5: An object is expected for 'lint'"},
           {"config.json", "{\"version\": \"1.0\", \"openapi\": {\"custom_formats\": {}}}",
            "Invalid configuration file config.json at line 1, column 50: "
            "An array value is expected for '/openapi/custom_formats'."},
           // A built-in format declared again with its own type is taken; with another it conflicts.
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {name: date-time, type: integer}\n",
            "Invalid configuration file config.yaml at line 4, column 5: Schema format already exists: date-time"},
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {type: string}\n",
            "Invalid configuration file config.yaml at line 4, column 7 (/openapi/custom_formats/0): "
            "Required property 'name' is missing."},
           {"config.txt", "{\"version\": \"1.0\"}", "Unsupported file format: config.txt"}}) {
    SCOPED_TRACE(text);
    writeFile(fileName, text);
    const RunResult result = run({"lint", "--config", fileName, "api.yaml"});
    EXPECT_EQ(result.err, std::string(message) + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 2);
    std::filesystem::remove(workDir / fileName);
  }
}

TEST_F(ConfigFileRun, ReaderErrorsNameTheFile) {
  writeFile("broken.json", "{\"version\": \"1.0\",}");
  for (const char* fileName : {"missing.json", "broken.json"}) {
    SCOPED_TRACE(fileName);
    // diff could not run: the reason on standard error, status 2.
    const RunResult result = run({"diff", "--config", fileName, "a.yaml", "b.yaml"});
    EXPECT_THAT(result.err, ::testing::HasSubstr(fileName));
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    EXPECT_EQ(result.status, 2);
  }
}

TEST_F(ConfigFileRun, EachCommandChecksOnlyWhatItReads) {
  // "format" reads no custom formats, and only its own section.
  writeFile("config.json",
            R"({"version": "1.0", "openapi": {"custom_formats": {}}, "commands": {"lint": []}})");
  EXPECT_EQ(run({"format", "--config", "config.json", "api.yaml"}).err, "Cannot open file: api.yaml\n");
  EXPECT_EQ(run({"diff", "--config", "config.json", "a.yaml", "b.yaml"}).err,
            "Invalid configuration file config.json at line 1, column 50: "
            "An array value is expected for '/openapi/custom_formats'.\n");
}

TEST_F(ConfigFileRun, AGoodOrAbsentConfigurationLetsTheCommandGoOn) {
  writeFile("config.json", R"({"version": "1.0", "commands": {"lint": {"rules": {}}}})");
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"lint", "--config", "config.json", "api.yaml"},
                                                                     {"lint", "api.yaml", "--config"}}) {
    SCOPED_TRACE(arguments.size());
    // Past the configuration, the command goes on to read its document.
    EXPECT_EQ(run(arguments).err, "Cannot open file: api.yaml\n");
  }
}

namespace {

const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info:\n"
    "  title: Pets\n"
    "  version: 1.0.0\n"
    "paths: {}\n";

// The configuration example of the README, as it stands there.
std::string readmeConfiguration() {
  std::ifstream in(std::filesystem::path(ZARVANE_SOURCE_DIR) / "README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t section = readme.find("## The configuration file");
  const std::size_t start = readme.find("```yaml\n", section);
  const std::size_t end = readme.find("```", start + 8);
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos) return "";
  return readme.substr(start + 8, end - start - 8);
}

}  // namespace

TEST_F(ConfigFileRun, TheReadmeExampleConfiguresFormat) {
  const std::string configuration = readmeConfiguration();
  ASSERT_THAT(configuration, ::testing::HasSubstr("format:"));
  writeFile("zarvane.yaml", configuration);
  writeFile("pets.yaml", petsYaml);
  const RunResult result = run({"format", "--config", "zarvane.yaml", "pets.yaml"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("pets.yaml"), petsYaml);
}

// A mistake in the "format" section is reported at its place in the configuration file,
// and the document is left as it was.
TEST_F(ConfigFileRun, FormatSectionErrorsNameTheFileAndPlace) {
  for (const auto& [fileName, text, message] : std::initializer_list<ConfigCase>{
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format: {indent: 2}\n",
            "Invalid configuration file zarvane.yaml at line 3, column 11 (/commands/format): "
            "Required property 'openapi' is missing."},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi:\n      indent: 2.5\n",
            "Invalid configuration file zarvane.yaml at line 5, column 7 (/commands/format/openapi): "
            "An integer value is expected for 'indent'."},
           // A width no double holds is out of range like any other.
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    arazzo:\n      indent: 1e400\n",
            "Invalid configuration file zarvane.yaml at line 5, column 15 (/commands/format/arazzo/indent): "
            "Invalid indent size"},
           {"zarvane.json", R"({"version": "1.0", "commands": {"format": {"openapi": {"indent": "4"}}}})",
            "Invalid configuration file zarvane.json at line 1, column 55 (/commands/format/openapi): "
            "An integer value is expected for 'indent'."},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    openapi: {format: JSON}\n",
            "Invalid configuration file zarvane.yaml at line 4, column 23 (/commands/format/openapi/format): "
            "Unknown file format: JSON"},
           {"zarvane.yaml",
            "version: '1.0'\ncommands:\n  format:\n    openapi:\n      property_order: {infos: sorted}\n",
            "Invalid configuration file zarvane.yaml at line 5, column 31 "
            "(/commands/format/openapi/property_order/infos): Unknown configuration key: infos"},
           {"zarvane.yaml", "version: '1.0'\ncommands:\n  format:\n    extends: recommended\n",
            "Invalid configuration file zarvane.yaml at line 4, column 5 (/commands/format): "
            "An array value is expected for 'extends'."}}) {
    SCOPED_TRACE(text);
    writeFile(fileName, text);
    writeFile("pets.yaml", petsYaml);
    const RunResult result = run({"format", "--config", fileName, "pets.yaml"});
    EXPECT_EQ(result.err, std::string(message) + "\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("pets.yaml"), petsYaml);
  }
}
