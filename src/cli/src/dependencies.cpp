/*
 * Supplies the third-party libraries and the program's own terms, with the texts looked up by name
 * in the cli resources. They are handed out as stored, indentation included, so unindent has to be
 * applied to get plain text.
 */
#include "cli/src/dependencies.h"

#include "cli_resources.h"

namespace zarvane::cli {

const std::vector<Dependency>& get3rdPartyDependencies() {
  using resources::cli;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Dependency> dependencies{
      {"Boost (URL, Regex)", "https://www.boost.org",
       "Libraries for parsing and building URLs and for regular expressions. Zarvane uses Boost.URL in many "
       "places, most notably for validating URLs, and Boost.Regex to match the patterns in documents.",
       cli("boost.txt"), {}},
      {"CLI11", "https://github.com/CLIUtils/CLI11", "Command line parser for C++11 and beyond.", cli("cli11.txt"),
       {}},
      {"{fmt}", "https://fmt.dev", "C++ formatting library.", cli("fmt.txt"), {}},
      {"GoogleTest", "https://github.com/google/googletest",
       "C++ testing and mocking library. Uses for all core modules.", cli("googletest.txt"), {}},
      {"HunSpell", "https://hunspell.github.io", "C++ spell checking library", cli("hunspell1.txt"),
       cli("hunspell2.txt")},
      {"LibBF", "https://bellard.org/libbf/",
       "C library for arbitrary precision arithmetic. I rewrote most of it in modern C++.", cli("libbf.txt"), {}},
      {"MD4C", "https://github.com/mity/md4c", "C library for parsing and building Markdown documents.",
       cli("md4c.txt"), {}},
      {"nlohmann-json", "https://json.nlohmann.me", "JSON for Modern C++.", cli("nlohmann_json.txt"), {}},
      {"utfcpp", "https://github.com/nemtrif/utfcpp", "Fast C++ library for iterating over UTF strings.",
       cli("utfcpp.txt"), {}},
      {"yajl", "https://lloyd.github.io/yajl/",
       "JSON parser and emitter. I rewrote the library in C++ and adapted it to use our custom JSON model.",
       cli("yajl.txt"), {}},
      {"libyaml", "https://pyyaml.org/wiki/LibYAML", "A C library for parsing and emitting YAML.", cli("libyaml.txt"),
       {}},
  };
  return dependencies;
}

std::string_view productLicense() { return resources::cli("zarvane.txt"); }

// With a count of 8, a line indented by ten spaces keeps two, while one indented by six keeps all
// six. The first line has no break before it and is copied as it is.
std::string unindent(std::string_view text, unsigned long count) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    result += text[index];
    if (text[index] != '\n') continue;
    std::size_t spaces = 0;
    while (spaces < count && index + 1 + spaces < text.size() && text[index + 1 + spaces] == ' ') ++spaces;
    // The break is already copied. Adding count puts index on the last space to drop, and the
    // loop's own increment then moves to the first character kept.
    if (spaces == count) index += count;
  }
  return result;
}

}  // namespace zarvane::cli
