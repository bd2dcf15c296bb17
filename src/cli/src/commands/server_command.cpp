/*
 * Registers the "server" word under the parent parser; running it opens a trace span and returns
 * status 0 straight away.
 */
#include "cli/src/commands/server_command.h"

#include "foundation/src/telemetry.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

ServerCommand::ServerCommand() : Command("server") {}

void ServerCommand::setUp(CLI::App& parent) {
  parser->description("Starts mock server.");
  parent.add_subcommand(parser);
}

long ServerCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_server");
  return 0;
}

}  // namespace zarvane::cli
