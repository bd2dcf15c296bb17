#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "lint": checks OpenAPI documents against the configured rules. Exit status 0 when no
// error-severity finding remains, 1 when one does, 2 when the run could not do its job.
class LintCommand : public Command {
 public:
  LintCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
  long failureStatus() const override { return couldNotRunStatus; }
};

}  // namespace zarvane::cli
