#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "diff": compares two OpenAPI documents and reports the changes.
class DiffCommand : public Command {
 public:
  DiffCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
  // An error means the comparison could not run: neither "clean" nor "breaking".
  long failureStatus() const override { return couldNotRunStatus; }
};

}  // namespace zarvane::cli
