#include "cli/src/commands/format_command.h"

#include "foundation/src/telemetry.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

FormatCommand::FormatCommand() : Command("format") {}

void FormatCommand::setUp(CLI::App& parent) {
  parser->description("Format one or more OpenAPI files.");
  parser->add_option("--config", "Path to the configuration file.")->type_name("CONFIG")->expected(0, 1);
  parser->add_option("--output", "Path to the output file or directory.")->type_name("OUTPUT");
  parser->add_option("files", "Path to OpenAPI files to format.")->type_name("FILES")->expected(1, -1)->required();
  parent.add_subcommand(parser);
}

long FormatCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_format");
  ConfigFile config;
  // The configuration is checked before any document would be read.
  loadConfigSection(config, nullptr);
  throw notAvailable();
}

}  // namespace zarvane::cli
