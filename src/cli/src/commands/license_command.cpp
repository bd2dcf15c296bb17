/*
 * Prints licence information to standard output in one of three forms. --list gives the library
 * names and wins over --library, which gives the texts of one library; with neither, the product's
 * own licence is printed.
 */
#include "cli/src/commands/license_command.h"

#include "cli/src/dependencies.h"
#include "foundation/src/telemetry.h"

#include <CLI/CLI.hpp>
#include <fmt/ostream.h>

#include <iostream>

namespace zarvane::cli {
namespace {

constexpr std::size_t lineWidth = 80;
// Passed to unindent for every text, so dependency and product licences have to be stored with the
// same indentation.
constexpr unsigned long storedIndent = 8;

void printNames() {
  fmt::print(std::cout, "Zarvane uses the following open-source libraries:\n\n");
  std::string line;
  for (const Dependency& dependency : get3rdPartyDependencies()) {
    // The 2 is for the ", " separator: after 70 characters a name of 8 still fits, one of 9 starts
    // the next line.
    if (line.size() + dependency.name.size() + 2 <= lineWidth) {
      if (!line.empty()) line += ", ";
      line += dependency.name;
      continue;
    }
    if (!line.empty()) line += ", ";
    fmt::print(std::cout, "{0}\n", line);
    line = dependency.name;
  }
  // The loop prints a line only when the next name does not fit, so the last one is still pending
  // here.
  fmt::print(std::cout, "{0}\n\n", line);
}

}  // namespace

LicenseCommand::LicenseCommand() : Command("license") {}

void LicenseCommand::setUp(CLI::App& parent) {
  parser->description("Show licenses of 3rd party libraries used in this project.");
  parser->add_flag("--list")->description("List all 3rd party libraries used in this project.");
  parser->add_option("--library", "Name of the library to show license for.")->type_name("TEXT");
  parent.add_subcommand(parser);
}

long LicenseCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_license");
  if (parser->count("--list") > 0) {
    printNames();
    return 0;
  }
  if (std::optional<std::string> library = presentValue("--library")) {
    for (const Dependency& dependency : get3rdPartyDependencies()) {
      // The name must match exactly, including case.
      if (dependency.name != *library) continue;
      fmt::print(std::cout, "{0}{1}\n\n", unindent(dependency.license, storedIndent),
                 unindent(dependency.license2, storedIndent));
      return 0;
    }
    fmt::print(std::cerr, "No library with name {0} found.\n", *library);
    return 1;
  }
  fmt::print(std::cout, "{0}\n\n", unindent(productLicense(), storedIndent));
  return 0;
}

}  // namespace zarvane::cli
