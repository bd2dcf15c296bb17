/*
 * Holds what the command words share: a parser made from the word, and lookups on it that have
 * meaning only once the command line is parsed.
 */
#include "cli/src/command.h"

#include "cli/src/parser.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

Command::Command(const std::string& word) : parser(makeParser(word, "")) {}

Command::~Command() = default;

bool Command::used() const { return parser->parsed(); }

std::optional<std::string> Command::presentValue(const std::string& optionName) const {
  // The qualifier is needed: a bare presentValue would find this one-argument member and not
  // compile.
  return cli::presentValue(*parser, optionName);
}

std::optional<const jv::JV*> Command::loadConfigSection(ConfigFile& config,
                                                        openapi::SchemaFormatRegistry* formats) const {
  const std::optional<std::string> path = presentValue("--config");
  if (!path) return std::nullopt;
  return loadConfigFile(config, *path, parser->get_name(), formats);
}

}  // namespace zarvane::cli
