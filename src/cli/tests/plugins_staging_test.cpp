// Every plugin that writes files writes them through the run's staging: a run that fails after
// the plugin has written leaves the file system as it was, and a run that succeeds puts the
// files in place. A plugin that kept the context's file system from before the run began
// would write past the staging, and its files would remain.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_client_fetch/src/plugin.h"
#include "openapi_generator_data/src/plugin.h"
#include "openapi_generator_doc_html/src/plugin.h"
#include "openapi_generator_server_express/src/plugin.h"
#include "openapi_generator_server_nestjs/src/plugin.h"
#include "openapi_generator_server_spring/src/plugin.h"

namespace zarvane::cli {
namespace {

namespace gen = openapi_generator;

// Fails the run after the plugins before it have written their files.
class FailingPlugin : public gen::Plugin {
 public:
  using gen::Plugin::Plugin;
  void generateCode() override { throw std::runtime_error("later plugin failed"); }
};

struct WritingPlugin {
  const char* name;
  std::function<std::unique_ptr<gen::Plugin>(gen::Context&)> make;
  const char* output;
};

template <typename Plugin>
std::unique_ptr<gen::Plugin> made(gen::Context& context) {
  return std::make_unique<Plugin>(context);
}

TEST(PluginsStaging, EveryWritingPluginWritesThroughTheRunsStaging) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-staging-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "api.yaml") << "openapi: 3.1.0\ninfo: {title: T, version: '1'}\ntags: [{name: a}]\n"
                                     "paths: {/a: {get: {operationId: getA, tags: [a], responses: {'200': "
                                     "{description: ok, content: {application/json: {schema: "
                                     "{$ref: '#/components/schemas/A'}}}}}}}}\n"
                                     "components: {schemas: {A: {type: object, properties: {id: {type: string}}}}}\n";
  for (const WritingPlugin& plugin : {
           WritingPlugin{"data",
                         [](gen::Context& context) {
                           auto data = std::make_unique<gen::data::Plugin>(context);
                           data->setOption("pointer", "/components/schemas/A");
                           return std::unique_ptr<gen::Plugin>(std::move(data));
                         },
                         "out/a.json"},
           WritingPlugin{"doc html", made<gen::doc_html::Plugin>, "out"},
           WritingPlugin{"client fetch", made<gen::client_fetch::Plugin>, "out"},
           WritingPlugin{"server express", made<gen::server_express::Plugin>, "out"},
           WritingPlugin{"server nestjs", made<gen::server_nestjs::Plugin>, "out"},
           WritingPlugin{"server spring", made<gen::server_spring::Plugin>, "out"},
       }) {
    for (const bool laterPluginFails : {false, true}) {
      SCOPED_TRACE(std::string(plugin.name) + (laterPluginFails ? ", failing" : ", succeeding"));
      gen::Generator generator;
      auto memory = std::make_unique<MemoryFileSystem>();
      const MemoryFileSystem* files = memory.get();
      generator.setFS(std::move(memory));
      generator.setInputPath((dir / "api.yaml").string());
      generator.addPlugin(plugin.make(generator))->setOutputPath(plugin.output);
      if (laterPluginFails) {
        generator.addPlugin(std::make_unique<FailingPlugin>(generator));
        EXPECT_THROW(generator.run(), std::runtime_error);
        EXPECT_TRUE(files->files().empty()) << *files->files().begin() << " was written past the staging";
      } else {
        generator.run();
        EXPECT_FALSE(files->files().empty());
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zarvane::cli
