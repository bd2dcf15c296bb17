#include "zarvane_run.h"

#include <gmock/gmock.h>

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
           {"config.yaml", "version: 1.0\n", "Missing configuration version."},
           {"config.yml", "", "Missing configuration version."},
           {"config.json", "{\"version\": 1.0}", "Missing configuration version."},
           {"config.json", "{\"commands\": {}}", "Missing configuration version."},
           {"config.json", "[\"1.0\"]", "Missing configuration version."},
           {"config.yaml", "version: '1.00'\n", "Unsupported configuration version: '1.00'."},
           {"config.json", "{\"version\": \"2.0\"}", "Unsupported configuration version: '2.0'."},
           {"config.yaml", "version: '1.0'\ncommands:\n  lint:\n    - rule\n", "An object is expected for 'lint'"},
           {"config.json", "{\"version\": \"1.0\", \"openapi\": {\"custom_formats\": {}}}",
            "An array value is expected for '/openapi/custom_formats'."},
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {name: date-time, type: string}\n",
            "Schema format already exists: date-time"},
           {"config.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {type: string}\n",
            "Required property 'name' is missing."},
           {"config.txt", "{\"version\": \"1.0\"}", "Unsupported file format: config.txt"}}) {
    SCOPED_TRACE(text);
    writeFile(fileName, text);
    const RunResult result = run({"lint", "--config", fileName, "api.yaml"});
    EXPECT_EQ(result.out, std::string(message) + "\n");
    EXPECT_EQ(result.status, 1);
    std::filesystem::remove(workDir / fileName);
  }
}

TEST_F(ConfigFileRun, ReaderErrorsNameTheFile) {
  writeFile("broken.json", "{\"version\": \"1.0\",}");
  for (const char* fileName : {"missing.json", "broken.json"}) {
    SCOPED_TRACE(fileName);
    const RunResult result = run({"diff", "--config", fileName, "a.yaml", "b.yaml"});
    EXPECT_THAT(result.out, ::testing::HasSubstr(fileName));
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line";
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(ConfigFileRun, EachCommandChecksOnlyWhatItReads) {
  // "format" reads no custom formats, and only its own section.
  writeFile("config.json",
            R"({"version": "1.0", "openapi": {"custom_formats": {}}, "commands": {"lint": []}})");
  EXPECT_EQ(run({"format", "--config", "config.json", "api.yaml"}).out, "Cannot open file: api.yaml\n");
  EXPECT_EQ(run({"diff", "--config", "config.json", "a.yaml", "b.yaml"}).out,
            "An array value is expected for '/openapi/custom_formats'.\n");
}

TEST_F(ConfigFileRun, AGoodOrAbsentConfigurationLetsTheCommandGoOn) {
  writeFile("config.json", R"({"version": "1.0", "commands": {"lint": {"rules": {}}}})");
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"lint", "--config", "config.json", "api.yaml"},
                                                                     {"lint", "api.yaml", "--config"}}) {
    SCOPED_TRACE(arguments.size());
    EXPECT_EQ(run(arguments).out, "The lint command is not available yet.\n");
  }
}
