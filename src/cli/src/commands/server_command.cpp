#include "cli/src/commands/server_command.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

ServerCommand::ServerCommand() : Command("server") {}

void ServerCommand::setUp(CLI::App& parent) {
  parser->description("Starts mock server.");
  parent.add_subcommand(parser);
}

long ServerCommand::execute() { return 0; }

}  // namespace zarvane::cli
