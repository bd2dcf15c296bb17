#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "generate": builds data, documentation, clients, mock servers and servers from an OpenAPI
// document. Its command line is a tree: the leaf "data", or a group and one of its targets.
class GenerateCommand : public Command {
 public:
  GenerateCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
