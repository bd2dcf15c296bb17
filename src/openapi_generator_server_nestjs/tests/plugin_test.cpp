#include "openapi_generator_server_nestjs/src/plugin.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"

namespace zarvane::openapi_generator::server_nestjs {
namespace {

// Fails the run after the plugins before it have written their files.
class FailingPlugin : public openapi_generator::Plugin {
 public:
  using openapi_generator::Plugin::Plugin;
  void generateCode() override { throw std::runtime_error("later plugin failed"); }
};

TEST(NestJsRun, WritesThroughTheRunsStagingSoAFailedRunWritesNothing) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-nestjs-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "api.yaml") << "openapi: 3.1.0\ninfo: {title: T, version: '1'}\n"
                                     "paths: {/a: {get: {responses: {'200': {description: ok}}}}}\n";
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "succeeding");
    Generator generator;
    auto memory = std::make_unique<MemoryFileSystem>();
    const MemoryFileSystem* files = memory.get();
    generator.setFS(std::move(memory));
    generator.setInputPath((dir / "api.yaml").string());
    generator.addPlugin(std::make_unique<Plugin>(generator))->setOutputPath("out");
    if (fails) generator.addPlugin(std::make_unique<FailingPlugin>(generator));
    if (fails) {
      EXPECT_THROW(generator.run(), std::runtime_error);
      EXPECT_EQ(files->files(), std::set<std::string>{});
    } else {
      generator.run();
      EXPECT_EQ(files->files(), (std::set<std::string>{"out/src/default/default.controller.ts",
                                                         "out/src/default/default.module.ts"}));
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_nestjs
