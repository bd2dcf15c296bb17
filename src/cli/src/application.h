#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/src/terminal_text.h"

namespace CLI {
class App;
}

namespace zarvane::cli {

class Command;

// The program: the top-level parser, the commands hung under it, and the trace of the run,
// open from construction to destruction.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void setUp();
  // Parses the command line and runs the command it names; the result is the exit status.
  long run(int argc, const char* const* argv);
  // The exit status of a run that an error ended: that of the command being parsed or run.
  long failureStatus() const;

 private:
  // Standard output and standard error escape the controls of every text they print, from
  // set-up until the application is gone (declared first: they go last).
  std::optional<terminal::TerminalTextScope> outputText;
  std::optional<terminal::TerminalTextScope> errorText;
  std::shared_ptr<CLI::App> parser;
  std::vector<std::unique_ptr<Command>> commands;
};

}  // namespace zarvane::cli
