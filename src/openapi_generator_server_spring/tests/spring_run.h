#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_server_spring/src/plugin.h"

namespace zarvane::openapi_generator::server_spring {

// One Spring generation over a document (and optionally a configuration) written to a
// temporary folder, its output kept in memory.
class SpringRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-spring-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    restart();
  }
  // A new generator and plugin over an empty output, for the next case of a table.
  void restart() {
    generator = std::make_unique<Generator>();
    auto memory = std::make_unique<MemoryFileSystem>();
    files = memory.get();
    generator->setFS(std::move(memory));
    plugin = generator->addPlugin(std::make_unique<Plugin>(*generator));
    plugin->setOutputPath("out");
    error.clear();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  void useConfig(const std::string& text) {
    write("config.yaml", text);
    generator->setConfigFilePath((dir / "config.yaml").string());
  }
  // The files written, by path under the output folder; the error message of a failed run
  // in error.
  std::map<std::string, std::string> generate(const std::string& document) {
    write("api.yaml", document);
    generator->setInputPath((dir / "api.yaml").string());
    try {
      generator->run();
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    std::map<std::string, std::string> written;
    for (const std::string& path : files->files()) written[path.substr(4)] = files->read(path);
    return written;
  }

  // The issues of the run, each as "line:column message".
  std::vector<std::string> placedIssues() const {
    std::vector<std::string> issues;
    for (const Issue& issue : static_cast<const Plugin*>(plugin)->issues())
      issues.push_back(std::to_string(issue.line) + ":" + std::to_string(issue.column) + " " + issue.message);
    return issues;
  }

  std::filesystem::path dir;
  std::unique_ptr<Generator> generator;
  MemoryFileSystem* files = nullptr;
  openapi_generator::Plugin* plugin = nullptr;
  std::string error;
};

}  // namespace zarvane::openapi_generator::server_spring
