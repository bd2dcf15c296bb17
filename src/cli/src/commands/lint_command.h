#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "lint": checks OpenAPI documents against the configured rules.
class LintCommand : public Command {
 public:
  LintCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
