#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "credits": the open-source libraries the program uses.
class CreditsCommand : public Command {
 public:
  CreditsCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
