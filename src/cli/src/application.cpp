#include "cli/src/application.h"

#include "cli/src/command.h"
#include "cli/src/commands/credits_command.h"
#include "cli/src/commands/diff_command.h"
#include "cli/src/commands/format_command.h"
#include "cli/src/commands/generate_command.h"
#include "cli/src/commands/i18n_command.h"
#include "cli/src/commands/license_command.h"
#include "cli/src/commands/lint_command.h"
#include "cli/src/commands/server_command.h"
#include "cli/src/parser.h"
#include "foundation/src/telemetry.h"
#include "foundation/src/term_color_setter.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <iostream>

namespace zarvane::cli {

Application::Application() : parser(makeParser("zarvane", "")) { telemetry::init(".zarvane.telemetry"); }

Application::~Application() {
  try {
    telemetry::shutDown();
  } catch (...) {
    // A trace that cannot be closed must not turn a finished run into a failure.
  }
}

void Application::setUp() {
  std::ios_base::sync_with_stdio(false);
  outputText.emplace(std::cout);
  errorText.emplace(std::cerr);
  terminal::enableColors(std::cout, terminal::colorsWanted(STDOUT_FILENO));
  terminal::enableColors(std::cerr, terminal::colorsWanted(STDERR_FILENO));
  commands.push_back(std::make_unique<CreditsCommand>());
  commands.push_back(std::make_unique<FormatCommand>());
  commands.push_back(std::make_unique<LicenseCommand>());
  commands.push_back(std::make_unique<LintCommand>());
  commands.push_back(std::make_unique<DiffCommand>());
  commands.push_back(std::make_unique<GenerateCommand>());
  commands.push_back(std::make_unique<I18NCommand>());
  commands.push_back(std::make_unique<ServerCommand>());
  for (const auto& command : commands) command->setUp(*parser);
}

long Application::run(int argc, const char* const* argv) {
  try {
    parser->parse(argc, argv);
  } catch (const CLI::Success& request) {
    // Help and version go to standard output; every other parse error reaches main.
    return parser->exit(request, std::cout, std::cout);
  } catch (const CLI::ArgumentMismatch& missingValue) {
    // An option without its value is a usage error on every command: the run cannot begin.
    std::cerr << missingValue.what() << std::endl;
    return couldNotRunStatus;
  }
  for (const auto& command : commands) {
    if (command->used()) return command->execute();
  }
  std::cerr << parser->help();
  return -1;
}

long Application::failureStatus() const {
  // A command's parser counts as used as soon as its word was met, so a bad option of a
  // command gets that command's status too.
  for (const auto& command : commands) {
    if (command->used()) return command->failureStatus();
  }
  return 1;
}

}  // namespace zarvane::cli
