#include "cli/src/commands/generate_command.h"

#include "cli/src/parser.h"

#include "foundation/src/telemetry.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

namespace zarvane::cli {
namespace {

enum class Argument { Input, Config, Output, PackageName, PackageVersion, Pointer, MimeType, Number, Translations };

struct Leaf {
  const char* word;
  const char* description;
  std::vector<Argument> arguments;
};

struct Group {
  const char* word;
  const char* description;
  std::vector<Leaf> leaves;
};

using enum Argument;

const Leaf dataLeaf{"data", "Generate data from an OpenAPI file.", {Input, Config, Pointer, Output, MimeType, Number}};

const std::vector<Group>& groups() {
  static const std::vector<Group> table{
      {"doc",
       "Generate documentation from an OpenAPI file.",
       {{"html",
         "Generate HTML documentation from an OpenAPI file.",
         {Input, Config, Translations, Output, PackageName, PackageVersion}},
        {"markdown", "Generate Markdown documentation from an OpenAPI file.", {Input, Output}}}},
      {"client",
       "Generate a client from an OpenAPI file.",
       {{"cpp", "Generate a C++ client using the fetch API.", {Input, Output}},
        {"fetch", "Generate a TypeScript client using the fetch API.", {Input, Config, Output}},
        {"python", "Generate a Python client.", {Input, Output}},
        {"swift", "Generate a Swift client.", {Input, Output}},
        {"kotlin", "Generate a Kotlin client.", {Input, Output}},
        {"elixir", "Generate an Elixir client.", {Input, Output}},
        {"rust", "Generate a Rust client.", {Input, Output}}}},
      {"mock",
       "Generate a mock server from an OpenAPI file.",
       {{"miragejs", "Generate a mock server based on Mirage.js.", {Input, Output}},
        {"msw", "Generate a mock server based on MSW.", {Input, Output}}}},
      {"server",
       "Generate a server from an OpenAPI file.",
       {{"cpp", "Generate a C++ server.", {Input, Output}},
        {"nestjs", "Generate a NestJS server.", {Input, Config, Output}},
        {"express", "Generate an Express server.", {Input, Config, Output, PackageName, PackageVersion}},
        {"fastapi", "Generate a FastAPI server.", {Input, Output}},
        {"fastify", "Generate a Fastify server.", {Input, Config, Output}},
        {"csharp", "Generate a C# server.", {Input, Output}},
        {"spring", "Generate a Java Spring server.", {Input, Output, Config, PackageName, PackageVersion}},
        {"elixir", "Generate an Elixir server.", {Input, Output}},
        {"rust", "Generate a Rust server.", {Input, Output}},
        {"rails", "Generate a Rails server.", {Input, Output}},
        {"go", "Generate a Go server.", {Input, Output}},
        {"php", "Generate a PHP server.", {Input, Output}}}}};
  return table;
}

CLI::Option* addOption(CLI::App& leaf, const std::string& names, const std::string& help, const char* metavar) {
  return leaf.add_option(names, CLI::callback_t{}, help)->type_name(metavar);
}

// "data" words two help texts for its single output file.
void addArgument(CLI::App& leaf, Argument argument, bool isData) {
  switch (argument) {
    case Input:
      addOption(leaf, "file", isData ? "Path to the OpenAPI spec." : "Path to the OpenAPI file.", "INPUT")->required();
      return;
    case Config:
      addOption(leaf, "-c,--config", "Path to the configuration file.", "CONFIG")->expected(0, 1);
      return;
    case Output:
      addOption(leaf, "-o,--output", isData ? "Path to the output file." : "Path to the output directory.", "OUTPUT");
      return;
    case PackageName:
      addOption(leaf, "--package-name", "Name of the generated package.", "PACKAGE_NAME")->expected(0, 1);
      return;
    case PackageVersion:
      addOption(leaf, "--package-version", "Version of the generated package.", "PACKAGE_VERSION")->expected(0, 1);
      return;
    case Pointer:
      addOption(leaf, "-p,--pointer", "JSON Pointer to the schema.", "POINTER");
      return;
    case MimeType:
      addOption(leaf, "-m,--mime-type", "MIME type of the output.", "MIME_TYPE")->expected(0, 1);
      return;
    case Number:
      addOption(leaf, "-n,--number", "Number of items to generate.", "NUMBER")->expected(0, 1);
      return;
    case Translations:
      addOption(leaf, "--i18n", "Localization file as 'locale=filename'", "LOCALE=FILE")->expected(0, -1)->take_all();
      return;
  }
}

std::shared_ptr<CLI::App> makeLeaf(const Leaf& leaf) {
  auto leafParser = makeParser(leaf.word, leaf.description, "1.0");
  for (Argument argument : leaf.arguments) addArgument(*leafParser, argument, &leaf == &dataLeaf);
  return leafParser;
}

}  // namespace

GenerateCommand::GenerateCommand() : Command("generate") {}

void GenerateCommand::setUp(CLI::App& parent) {
  parser->description("Generate code and documentation from an OpenAPI file.");
  parser->add_subcommand(makeLeaf(dataLeaf));
  for (const Group& group : groups()) {
    auto groupParser = makeParser(group.word, group.description, "1.0");
    for (const Leaf& leaf : group.leaves) groupParser->add_subcommand(makeLeaf(leaf));
    parser->add_subcommand(groupParser);
  }
  parent.add_subcommand(parser);
}

long GenerateCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_generate");
  const CLI::App* used = parser.get();
  while (!used->get_subcommands().empty()) used = used->get_subcommands().front();
  // A command line that stops before a target selects no generator: as with no command at
  // all, the help of where it stopped goes to standard error.
  if (!used->get_subcommands({}).empty()) {
    // The top-level parser's help follows the words used and names the whole path.
    const CLI::App* top = parser.get();
    while (top->get_parent()) top = top->get_parent();
    std::cerr << top->help();
    return -1;
  }
  throw notAvailable();
}

}  // namespace zarvane::cli
