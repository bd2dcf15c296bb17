#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace zarvane::cli {

// A parser with the -h/--help and -v/--version flags every parser of the program carries;
// its help lists sub-commands sorted by their words.
std::shared_ptr<CLI::App> makeParser(const std::string& name, const std::string& description,
                                     std::string_view version);

}  // namespace zarvane::cli
