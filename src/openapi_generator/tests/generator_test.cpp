/*
 * Runs a Generator on a small document with a plugin that logs its calls, and checks the order of
 * the phases, the wording of errors and what reaches the file system. The fixture keeps the
 * document and configuration as real files in a temporary folder, while output goes to a file
 * system in memory that the tests inspect after the run. Tests steer a run through the plugin's
 * hooks, which can read the configuration, look up nodes, name files or fail after writing.
 * Several tests run the same generator repeatedly, so settings carry over from one run to the next
 * unless a test resets them.
 */
#include "openapi_generator/src/generator.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"
#include "jv/src/jv.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator/src/output_path.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator {
namespace {

const char* const petsDocument = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
paths:
  /pets:
    get: {summary: List, responses: {'200': {description: ok}}}
)";

// Logs what the run asks of it; each phase can be given work to do.
class RecordingPlugin : public Plugin {
 public:
  using Plugin::Plugin;

  void setOption(const std::string& name, const std::string& value) override {
    log += "option " + name + "=" + value + "\n";
    // The base class must still receive the option, as outputPath(), packageName() and
    // packageVersion() are read back from it.
    Plugin::setOption(name, value);
  }
  void setConfig(const jv::JV* config) override {
    log += "setConfig\n";
    if (readConfig) readConfig(config);
  }
  void setDefaultConfig() override { log += "setDefaultConfig\n"; }
  void configureSelf() override { log += "configureSelf\n"; }
  void configureParts() override { log += "configureParts\n"; }
  void collectData() override {
    log += "collectData\n";
    if (collect) collect(context);
  }
  void generateCode() override {
    log += "generateCode\n";
    // Names computed from the document replace whatever list the test had set in written.
    if (nameFiles) written = nameFiles(*document);
    for (const std::string& name : written) {
      context.fs().mkdirp(name);
      context.fs().write(name, "text of " + name);
    }
    // Thrown after the writes, so that a failing run has output to discard.
    if (failAfterWriting) throw std::runtime_error("Function already exists getPet");
  }

  std::string log;
  std::function<void(const jv::JV*)> readConfig;
  std::function<void(Context&)> collect;
  std::vector<std::string> written;
  std::function<std::vector<std::string>(const openapi::OpenAPI&)> nameFiles;
  bool failAfterWriting = false;
};

// Gives each test its own temporary folder, generator and plugin. The generator owns the file
// system and the plugin; files and plugin are borrowed pointers, good only while it keeps them.
class GeneratorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-generator-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern itself, so the folder's name can be taken from
    // pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    write("pets.yaml", petsDocument);
    generator.setInputPath((dir / "pets.yaml").string());
    auto memory = std::make_unique<MemoryFileSystem>();
    // The pointer has to be taken before the move below empties memory.
    files = memory.get();
    generator.setFS(std::move(memory));
    plugin = static_cast<RecordingPlugin*>(generator.addPlugin(std::make_unique<RecordingPlugin>(generator)));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a run
  // reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // The path stays set on the generator, so later runs of the same test read this file again.
  void useConfig(const std::string& text) {
    write("config.yaml", text);
    generator.setConfigFilePath((dir / "config.yaml").string());
  }
  // Returns the message of the error that ended the run, or an empty string when it succeeded.
  std::string runError() {
    try {
      generator.run();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  std::filesystem::path dir;
  Generator generator;
  MemoryFileSystem* files = nullptr;
  RecordingPlugin* plugin = nullptr;
};

TEST_F(GeneratorRun, ConfiguresThePluginThenRunsItsPhasesInOrder) {
  plugin->setOutputPath("out");
  generator.run();
  EXPECT_EQ(plugin->log,
            "option outputPath=out\nsetDefaultConfig\nconfigureSelf\nconfigureParts\ncollectData\ngenerateCode\n");
  EXPECT_EQ(plugin->outputPath(), "out");

  // The next run has a configuration file, so setConfig is expected in place of setDefaultConfig.
  // The option line does not return, since options are logged when they are set, not when a run
  // starts.
  plugin->log.clear();
  useConfig("commands: {}\n");
  generator.run();
  EXPECT_EQ(plugin->log, "setConfig\nconfigureSelf\nconfigureParts\ncollectData\ngenerateCode\n");
}

TEST_F(GeneratorRun, ConfigurationErrorsNameTheLineOfTheValue) {
  struct Case {
    std::string config;
    std::function<void(const jv::JV*)> readConfig;
    std::string message;
  };
  const auto throwAt = [](const char* pointer) {
    return [pointer](const jv::JV* config) { throw ConfigError("Invalid name source: 'ID'", config->find(pointer)); };
  };
  // Columns count from 1 and point at the value: in "      names: ID" six spaces, "names:" and a
  // space take 13 columns, so ID is at column 14. A pointer that finds nothing, or an error that
  // is no ConfigError, leaves the message without a position. In the last row the plugin reads
  // nothing, so the error comes from the generator's own reading of custom_formats.
  for (const auto& [config, readConfig, message] : std::vector<Case>{
           {"commands:\n  generate:\n    x:\n      names: ID\n",
            throwAt("/commands/generate/x/names"),
            " at line 4, column 14 (/commands/generate/x/names): Invalid name source: 'ID'"},
           {"commands: {}\n", throwAt("/absent"), ": Invalid name source: 'ID'"},
           {"commands:\n  generate: {x: 3}\n",
            [](const jv::JV* config) { config->find("/commands/generate")->optionalStringProperty("x"); },
            // At the member of the wrong kind, not the object that holds it.
            " at line 2, column 17 (/commands/generate/x): A string value is expected for 'x'."},
           {"commands: {}\n", [](const jv::JV*) { throw std::runtime_error("plain"); }, ": plain"},
           {"openapi:\n  custom_formats: {name: ts}\n", nullptr,
            " at line 2, column 19 (/openapi/custom_formats): An array value is expected for 'custom_formats'."},
       }) {
    SCOPED_TRACE(message);
    useConfig(config);
    plugin->readConfig = readConfig;
    plugin->log.clear();
    EXPECT_EQ(runError(), "Invalid configuration file " + (dir / "config.yaml").string() + message);
    EXPECT_EQ(plugin->log.find("configureSelf"), std::string::npos) << "nothing runs after a configuration error";
  }
}

TEST_F(GeneratorRun, ReadingErrorsOfTheFilesKeepTheirOwnWording) {
  generator.setConfigFilePath((dir / "missing.yaml").string());
  // Compares the start only, as the rest of the message depends on the temporary folder.
  EXPECT_EQ(runError().rfind("Cannot open file: ", 0), 0u);

  useConfig("openapi:\n  custom_formats: [{name: stamp, type: string}]\n");
  write("pets.yaml", std::string(petsDocument) +
                         "components: {schemas: {S: {type: string, format: stamp}, T: {type: string, format: nope}}}\n");
  // The format stamp is declared in the configuration and nope is not, so the error must mention
  // nope alone. This shows that the custom formats are in force before the document is checked.
  const std::string error = runError();
  EXPECT_NE(error.find("nope"), std::string::npos) << error;
  EXPECT_EQ(error.find("stamp"), std::string::npos) << error;
  // The log covers both runs: the missing file stopped the first before setConfig, and the bad
  // document stopped the second right after it.
  EXPECT_EQ(plugin->log, "setConfig\n");
}

TEST_F(GeneratorRun, TheDocumentLookupsServeWhileItRuns) {
  plugin->collect = [](Context& context) {
    // In a JSON pointer ~1 stands for a slash within a key, so this reaches the path /pets and its
    // get.
    const openapi::Node* operation = context.findNode("/paths/~1pets/get");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(context.nodePos(operation, {}).line, 5);
    EXPECT_EQ(context.translationKey(operation, "summary"), "/paths/~1pets/get/summary");
    EXPECT_EQ(context.nodePointer(operation), "/paths/~1pets/get");
    EXPECT_EQ(context.findNode("/paths/~1toys"), nullptr);
  };
  generator.run();
  // Calling an empty std::function throws bad_function_call: the lookup must be cleared once the
  // run ends, when the document it serves is no longer in use.
  EXPECT_THROW(generator.findNode("/paths/~1pets/get"), std::bad_function_call);

  plugin->failAfterWriting = true;
  EXPECT_NE(runError(), "");
  EXPECT_THROW(generator.findNode("/paths/~1pets/get"), std::bad_function_call) << "gone after a failed run too";
}

TEST_F(GeneratorRun, FilesReachTheFileSystemOnlyWhenTheRunSucceeds) {
  plugin->setOutputPath("out");
  plugin->written = {"out/src/index.ts", "out/package.json"};
  plugin->failAfterWriting = true;
  EXPECT_EQ(runError(), "Function already exists getPet");
  // Both files had been written when the plugin threw, yet neither they nor their folders may show
  // up in the target.
  EXPECT_TRUE(files->files().empty());
  EXPECT_TRUE(files->directories().empty());

  plugin->failAfterWriting = false;
  generator.run();
  EXPECT_EQ(files->files(), (std::set<std::string>{"out/package.json", "out/src/index.ts"}));
  EXPECT_EQ(files->read("out/src/index.ts"), "text of out/src/index.ts");
}

TEST_F(GeneratorRun, NoFileLandsOutsideTheOutputFolder) {
  plugin->setOutputPath("out");
  // "outside/a.ts" begins with the letters of "out", so comparing plain prefixes would let it
  // through. "out//a.ts" is refused for its empty component, although it starts below the folder.
  for (const std::string hostile : {"out/../escaped.ts", "/tmp/escaped.ts", "outside/a.ts", "out//a.ts"}) {
    SCOPED_TRACE(hostile);
    // An acceptable file comes first, so the check below also proves that a refusal drops what was
    // written before it.
    plugin->written = {"out/fine.ts", hostile};
    EXPECT_EQ(runError(), "Refusing to write outside the output folder: \"" + hostile + "\"");
    EXPECT_TRUE(files->files().empty());
  }
}

// A generator that names a file after each tag, as module folders are named.
TEST_F(GeneratorRun, HostileNamesInTheDocumentNeverPlaceAFile) {
  plugin->setOutputPath("out");
  plugin->nameFiles = [this](const openapi::OpenAPI& document) {
    std::vector<std::string> names;
    for (const auto& tag : document.tags()) names.push_back(joinOutputPath(plugin->outputPath(), tag->name() + ".ts"));
    return names;
  };
  struct Case {
    std::string tag, error;
  };
  for (const auto& [tag, error] : std::vector<Case>{
           {"../escaped", "\"../escaped.ts\""},
           {"/etc/cron.d/job", "\"/etc/cron.d/job.ts\""},
           {"a/../../b", "\"a/../../b.ts\""},
           {"\\0hidden", "\"\\u0000hidden.ts\""},
           {"a//b", "\"a//b.ts\""}}) {
    SCOPED_TRACE(tag);
    write("pets.yaml", std::string(petsDocument) + "tags: [{name: pets}, {name: \"" + tag + "\"}]\n");
    EXPECT_EQ(runError(), "Refusing to write outside the output folder: " + error);
    EXPECT_TRUE(files->files().empty());
  }
  // A slash inside a name is allowed and makes a subfolder, and an empty name gives just ".ts".
  // Both stay under out, so the run succeeds.
  write("pets.yaml", std::string(petsDocument) + "tags: [{name: pets}, {name: 'a/b'}, {name: ''}]\n");
  generator.run();
  EXPECT_EQ(files->files(), (std::set<std::string>{"out/.ts", "out/a/b.ts", "out/pets.ts"}));
}

TEST_F(GeneratorRun, UnknownOptionsAreIgnored) {
  plugin->setOption("colour", "blue");
  plugin->setPackageName("pets");
  plugin->setPackageVersion("2.0.0");
  EXPECT_EQ(plugin->packageName(), "pets");
  EXPECT_EQ(plugin->packageVersion(), "2.0.0");
  // The package setters pass through setOption under these names, which is why they appear in the
  // log without a run.
  EXPECT_EQ(plugin->log, "option colour=blue\noption packageName=pets\noption packageVersion=2.0.0\n");
}

}  // namespace
}  // namespace zarvane::openapi_generator
