#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "diff": compares two OpenAPI documents and reports the changes.
class DiffCommand : public Command {
 public:
  DiffCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;

 private:
  // The comparison, or the version update; failures propagate to execute.
  long compare();
};

}  // namespace zarvane::cli
