/*
 * Builds CLI11 parsers that share one help formatter and one version flag, and reads back options
 * that hold a single value.
 */
#include "cli/src/parser.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace zarvane::cli {
namespace {

constexpr const char* programVersion = "0.8.2";

// Sub-commands are registered in set-up order but listed by word, so that help reads
// alphabetically whatever order the commands are created in.
class SortedSubcommandsFormatter : public CLI::Formatter {
 public:
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
    // The empty filter selects every registered sub-command; the overload without an argument
    // would return just those parsed from the command line.
    std::vector<const CLI::App*> subcommands = app->get_subcommands({});
    if (mode == CLI::AppFormatMode::All || subcommands.empty()) return Formatter::make_subcommands(app, mode);
    std::sort(subcommands.begin(), subcommands.end(),
              [](const CLI::App* left, const CLI::App* right) { return left->get_name() < right->get_name(); });
    // One heading covers the whole list, taken from the first sub-command by name, so differing
    // groups would not be shown apart.
    std::string text = "\n" + subcommands.front()->get_group() + ":\n";
    for (const CLI::App* subcommand : subcommands) text += make_subcommand(subcommand);
    return text;
  }
};

}  // namespace

std::shared_ptr<CLI::App> makeParser(const std::string& name, const std::string& description) {
  static const auto formatter = std::make_shared<SortedSubcommandsFormatter>();
  auto parser = std::make_shared<CLI::App>(description, name);
  parser->formatter(formatter);
  parser->set_version_flag("-v,--version", programVersion);
  return parser;
}

std::optional<std::string> presentValue(const CLI::App& parser, const std::string& optionName) {
  // get_option throws for a name the parser does not define, so an empty result does not hide a
  // misspelt option name.
  const CLI::results_t& results = parser.get_option(optionName)->results();
  if (results.empty() || results.back().empty()) return std::nullopt;
  return results.back();
}

}  // namespace zarvane::cli
