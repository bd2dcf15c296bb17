/*
 * Prints the third-party libraries for the credits word: setUp hangs the command's parser under
 * the parent, and execute writes each entry of get3rdPartyDependencies to standard output.
 */
#include "cli/src/commands/credits_command.h"

#include "cli/src/dependencies.h"
#include "foundation/src/telemetry.h"

#include <CLI/CLI.hpp>
#include <fmt/ostream.h>

#include <iostream>

namespace zarvane::cli {

CreditsCommand::CreditsCommand() : Command("credits") {}

void CreditsCommand::setUp(CLI::App& parent) {
  parser->description("Show credits to 3rd party libraries used in this project.");
  parent.add_subcommand(parser);
}

long CreditsCommand::execute() {
  // Held in a named local so that it lasts until the list is printed.
  auto span = telemetry::getSpanScope("cli_command_credits");
  fmt::print(std::cout, "Zarvane uses the following open-source libraries:\n\n");
  for (const Dependency& dependency : get3rdPartyDependencies()) {
    fmt::print(std::cout, "- {0} ({1})\n", dependency.name, dependency.url);
    fmt::print(std::cout, "    {0}\n\n", dependency.description);
  }
  return 0;
}

}  // namespace zarvane::cli
