#include "openapi_generator_server_nestjs/src/plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "foundation/src/memory_file_system.h"
#include "foundation/tests/temporary_directory.h"
#include "openapi_generator/src/generator.h"

namespace zarvane::openapi_generator::server_nestjs {
namespace {

// Fails the run after the plugins before it have written their files.
class FailingPlugin : public openapi_generator::Plugin {
 public:
  using openapi_generator::Plugin::Plugin;
  void generateCode() override { throw std::runtime_error("later plugin failed"); }
};

// A document written to a temporary folder and generated into memory, under out.
class NestJsRun : public TemporaryDirectoryTest {
 protected:
  // The files written; with a failing plugin after the skeleton's, the run must fail.
  std::set<std::string> generate(const std::string& document, bool failing = false) {
    store(path("api.yaml"), document);
    Generator generator;
    auto memory = std::make_unique<MemoryFileSystem>();
    const MemoryFileSystem* files = memory.get();
    generator.setFS(std::move(memory));
    generator.setInputPath(path("api.yaml").string());
    generator.addPlugin(std::make_unique<Plugin>(generator))->setOutputPath("out");
    if (failing) {
      generator.addPlugin(std::make_unique<FailingPlugin>(generator));
      EXPECT_THROW(generator.run(), std::runtime_error);
    } else {
      generator.run();
    }
    return files->files();
  }
};

TEST_F(NestJsRun, WritesThroughTheRunsStagingSoAFailedRunWritesNothing) {
  const std::string document = "openapi: 3.1.0\ninfo: {title: T, version: '1'}\n"
                               "paths: {/a: {get: {responses: {'200': {description: ok}}}}}\n";
  EXPECT_EQ(generate(document, true), std::set<std::string>{});
  EXPECT_EQ(generate(document),
            (std::set<std::string>{"out/src/default/default.controller.ts", "out/src/default/default.module.ts"}));
}

// Tags that meet in one folder name ("a/b" and "a_b", "Pets" and "pets") keep a module each,
// and a tag too long for a file name gives one that fits.
TEST_F(NestJsRun, ModulesWhoseNamesMeetStayApartAndLongNamesFit) {
  const std::string longTag(300, 't');
  std::set<std::string> modules;
  for (const std::string& path : generate("openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths:\n"
                                          "  /a: {get: {tags: [a/b], responses: {'200': {description: ok}}}}\n"
                                          "  /b: {get: {tags: [a_b], responses: {'200': {description: ok}}}}\n"
                                          "  /c: {get: {tags: [Pets], responses: {'200': {description: ok}}}}\n"
                                          "  /d: {get: {tags: [pets], responses: {'200': {description: ok}}}}\n"
                                          "  /e: {get: {tags: [" +
                                          longTag + "], responses: {'200': {description: ok}}}}\n")) {
    const std::string file = std::filesystem::path(path).filename().string();
    EXPECT_LE(file.size(), 255u) << file;
    if (file.ends_with(".module.ts")) modules.insert(file.substr(0, file.size() - 10));
  }
  ASSERT_EQ(modules.size(), 5u);
  EXPECT_TRUE(modules.contains("a_b") && modules.contains("a_b_2") && modules.contains("pets") &&
              modules.contains("pets_2"));
  const std::string fitted = longTag.substr(0, 232) + "_";
  EXPECT_EQ(modules.rbegin()->substr(0, fitted.size()), fitted);
  EXPECT_EQ(modules.rbegin()->size(), 241u);
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_nestjs
