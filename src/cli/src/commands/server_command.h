#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "server": reserved for the mock server; it only opens its trace span.
class ServerCommand : public Command {
 public:
  ServerCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
