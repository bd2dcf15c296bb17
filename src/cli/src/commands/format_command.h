#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "format": rewrites OpenAPI, Arazzo and AsyncAPI documents in the configured layout.
class FormatCommand : public Command {
 public:
  FormatCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
