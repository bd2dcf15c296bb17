#pragma once

#include "cli/src/command.h"

namespace zarvane::cli {

// "i18n": extracts the translatable texts of an OpenAPI document.
class I18NCommand : public Command {
 public:
  I18NCommand();
  void setUp(CLI::App& parent) override;
  long execute() override;
};

}  // namespace zarvane::cli
