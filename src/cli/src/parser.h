#pragma once

#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace zarvane::cli {

// A parser with the -h/--help and -v/--version flags every parser of the program carries
// (the version is the program's, whichever command it follows); its help lists sub-commands
// sorted by their words.
std::shared_ptr<CLI::App> makeParser(const std::string& name, const std::string& description);

// The value of an option that takes one value; none when it was not given, or given the
// empty text.
std::optional<std::string> presentValue(const CLI::App& parser, const std::string& optionName);

}  // namespace zarvane::cli
