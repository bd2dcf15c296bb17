#pragma once

#include "cli/src/config_file.h"

#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace zarvane::cli {

// The exit status of a command that could not do its job (a file it cannot read, a bad
// configuration), as opposed to 1, the findings a gate acts on, of "lint" and "diff".
constexpr long couldNotRunStatus = 2;

// One command word of the program: it describes its arguments on its own parser, which
// `setUp` hangs under the top-level parser, and `execute` runs it after parsing.
class Command {
 public:
  explicit Command(const std::string& word);
  virtual ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  virtual void setUp(CLI::App& parent) = 0;
  // Runs the command; the result is the exit status of the process.
  virtual long execute() = 0;
  // The exit status when the command fails with an error (its command line included):
  // 1, unless the command's status 1 already means something else.
  virtual long failureStatus() const { return 1; }

  bool used() const;

 protected:
  // The value of an option that takes one value; none when it was not given, or given
  // the empty text.
  std::optional<std::string> presentValue(const std::string& optionName) const;
  // Loads the configuration file named by "--config" and returns the command's section
  // (null when the file has none); no value when no file was named, and the engine then
  // takes its built-in defaults.
  // The custom formats go to `formats` (null for a command that uses none).
  std::optional<const jv::JV*> loadConfigSection(ConfigFile& config, openapi::SchemaFormatRegistry* formats) const;

  std::shared_ptr<CLI::App> parser;
};

}  // namespace zarvane::cli
