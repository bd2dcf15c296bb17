#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "license": the licence texts of those libraries and the program's own terms.
class LicenseCommand : public Command {
 public:
  LicenseCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
