#include "cli/src/config_sections.h"

#include "cli/src/config_file.h"

#include "arazzo_format/src/formatter.h"
#include "asyncapi_format/src/formatter.h"
#include "jv/src/known_keys.h"
#include "openapi_diff/src/differ.h"
#include "openapi_format/src/formatter.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_data/src/plugin.h"
#include "openapi_generator_doc_html/src/plugin.h"
#include "openapi_generator_server_express/src/plugin.h"
#include "openapi_generator_server_spring/src/plugin.h"
#include "openapi_lint/src/linter.h"

#include <array>
#include <memory>
#include <sstream>
#include <string_view>

namespace zarvane::cli {
namespace {

namespace gen = openapi_generator;

// The targets of "generate" that read a section of their own.
constexpr std::array<std::string_view, 4> generateTargets{"data", "doc_html", "server_express", "server_spring"};

// The sections of "lint", "diff" and "format", read by their engines as the commands read them.
void checkCommandSections(const ConfigFile& config) {
  std::ostringstream unused;
  config.reportErrorsOf([&] {
    openapi_lint::Linter(unused).setConfig(config.commandConfig("lint"));
    openapi_diff::Differ(unused).setConfig(config.commandConfig("diff"));
    // In the order "format" reads them, so that the same mistake comes first.
    const jv::JV* format = config.commandConfig("format");
    arazzo_format::Formatter().setConfig(format);
    asyncapi_format::Formatter().setConfig(format);
    openapi_format::Formatter().setConfig(format);
  });
}

// The sections of the generators and the custom formats, read as a run of "generate" reads them.
void checkGenerateSections(const ConfigFile& config) {
  config.reportErrorsOf([&] {
    if (const jv::JV* section = config.commandConfig("generate")) {
      jv::requireKnownKeys(*section, generateTargets, "the generate section");
    }
  });
  gen::Generator generator;
  generator.setConfigFilePath(config.path());
  generator.addPlugin(std::make_unique<gen::data::Plugin>(generator));
  generator.addPlugin(std::make_unique<gen::doc_html::Plugin>(generator));
  generator.addPlugin(std::make_unique<gen::server_express::Plugin>(generator));
  generator.addPlugin(std::make_unique<gen::server_spring::Plugin>(generator));
  generator.configure(config.root());
}

}  // namespace

void checkEverySection(const ConfigFile& config) {
  checkCommandSections(config);
  checkGenerateSections(config);
}

}  // namespace zarvane::cli
