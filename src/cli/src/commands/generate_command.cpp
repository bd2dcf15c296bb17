/*
 * Declares the targets of "generate" as a table and derives the parsers, the help footer and the
 * run itself from it. setUp turns each table entry into a subcommand that has just the options
 * listed for it. execute then follows the parsed subcommands down to a target, and generate finds
 * that target's entry again by name, builds its plugin and hands it the values given. A new target
 * therefore needs only a table entry, while a new kind of option also needs an Argument value, a
 * case in addArgument and a place in generate where its value is read.
 */
#include "cli/src/commands/generate_command.h"

#include "cli/src/config_file.h"
#include "cli/src/parser.h"

#include "foundation/src/assertions.h"
#include "foundation/src/small_object_pool.h"
#include "foundation/src/telemetry.h"
#include "openapi_generator/src/announcing_plugins.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_client_fetch/src/plugin.h"
#include "openapi_generator_data/src/plugin.h"
#include "openapi_generator_doc_html/src/plugin.h"
#include "openapi_generator_server_express/src/plugin.h"
#include "openapi_generator_server_nestjs/src/plugin.h"
#include "openapi_generator_server_spring/src/plugin.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zarvane::cli {
namespace {

// Each value stands for one command-line option. addArgument defines the option for a leaf that
// lists the value, and generate asks for it only on such a leaf.
enum class Argument {
  Input,
  Config,
  Output,
  PackageName,
  PackageVersion,
  Pointer,
  MimeType,
  Number,
  Translations,
  OverwriteChanged
};

using PluginFactory = std::unique_ptr<openapi_generator::Plugin> (*)(openapi_generator::Context&);

// One instantiation per plugin type gives the table a plain function pointer, so no plugin is
// constructed until its target is the one selected.
template <typename Plugin>
std::unique_ptr<openapi_generator::Plugin> make(openapi_generator::Context& context) {
  return std::make_unique<Plugin>(context);
}

// One target that can be run. Its word serves both as the subcommand's name and as the key by
// which leafOf finds the entry after parsing.
struct Leaf {
  const char* word;
  const char* description;
  // Options are added to the parser in this order. Leaving one out removes it from the target's
  // command line, and generate then skips it too.
  std::vector<Argument> arguments;
  PluginFactory makePlugin;
};

// A word such as "client" that selects nothing by itself: execute answers it with help, since only
// its leaves have a plugin.
struct Group {
  const char* word;
  const char* description;
  std::vector<Leaf> leaves;
};

using enum Argument;
namespace gen = openapi_generator;

// Kept out of the groups because it sits directly under "generate". Its address also marks it:
// makeLeaf compares against it to choose the help texts for a single output file.
const Leaf dataLeaf{"data", "Generate data from an OpenAPI file.", {Input, Config, Pointer, Output, MimeType, Number},
                   make<gen::data::Plugin>};

// Built on the first call and kept until the process ends, so the references that leafOf returns
// stay valid throughout a run.
const std::vector<Group>& groups() {
  static const std::vector<Group> table{
      {"doc",
       "Generate documentation from an OpenAPI file.",
       {{"html",
         "Generate HTML documentation from an OpenAPI file.",
         {Input, Config, Translations, Output, PackageName, PackageVersion, OverwriteChanged},
         make<gen::doc_html::Plugin>},
        {"markdown", "Generate Markdown documentation from an OpenAPI file.", {Input, Output}, make<gen::doc_markdown::Plugin>}}},
      {"client",
       "Generate a client from an OpenAPI file.",
       {{"cpp", "Generate a C++ client using the fetch API.", {Input, Output}, make<gen::client_cpp::Plugin>},
        {"fetch",
         "Generate a TypeScript client using the fetch API.",
         {Input, Config, Output, OverwriteChanged},
         make<gen::client_fetch::Plugin>},
        {"python", "Generate a Python client.", {Input, Output}, make<gen::client_python::Plugin>},
        {"swift", "Generate a Swift client.", {Input, Output}, make<gen::client_swift::Plugin>},
        {"kotlin", "Generate a Kotlin client.", {Input, Output}, make<gen::client_kotlin::Plugin>},
        {"elixir", "Generate an Elixir client.", {Input, Output}, make<gen::client_elixir::Plugin>},
        {"rust", "Generate a Rust client.", {Input, Output}, make<gen::client_rust::Plugin>}}},
      {"mock",
       "Generate a mock server from an OpenAPI file.",
       {{"miragejs", "Generate a mock server based on Mirage.js.", {Input, Output}, make<gen::mock_miragejs::Plugin>},
        {"msw", "Generate a mock server based on MSW.", {Input, Output}, make<gen::mock_msw::Plugin>}}},
      {"server",
       "Generate a server from an OpenAPI file.",
       {{"cpp", "Generate a C++ server.", {Input, Output}, make<gen::server_cpp::Plugin>},
        {"nestjs",
         "Generate a NestJS server.",
         {Input, Config, Output, OverwriteChanged},
         make<gen::server_nestjs::Plugin>},
        {"express",
         "Generate an Express server.",
         {Input, Config, Output, PackageName, PackageVersion, OverwriteChanged},
         make<gen::server_express::Plugin>},
        {"fastapi", "Generate a FastAPI server.", {Input, Output}, make<gen::server_fastapi::Plugin>},
        {"fastify", "Generate a Fastify server.", {Input, Config, Output}, make<gen::server_fastify::Plugin>},
        {"csharp", "Generate a C# server.", {Input, Output}, make<gen::server_csharp::Plugin>},
        {"spring",
         "Generate a Java Spring server.",
         {Input, Output, Config, PackageName, PackageVersion, OverwriteChanged},
         make<gen::server_spring::Plugin>},
        {"elixir", "Generate an Elixir server.", {Input, Output}, make<gen::server_elixir::Plugin>},
        {"rust", "Generate a Rust server.", {Input, Output}, make<gen::server_rust::Plugin>},
        {"rails", "Generate a Rails server.", {Input, Output}, make<gen::server_rails::Plugin>},
        {"go", "Generate a Go server.", {Input, Output}, make<gen::server_go::Plugin>},
        {"php", "Generate a PHP server.", {Input, Output}, make<gen::server_php::Plugin>}}}};
  return table;
}

// The empty callback binds no variable: the parsed words stay in the option as text, and generate
// reads them back by name. The option is returned so that the caller can chain required() or
// expected().
CLI::Option* addOption(CLI::App& leaf, const std::string& names, const std::string& help, const char* metavar) {
  return leaf.add_option(names, CLI::callback_t{}, help)->type_name(metavar);
}

// "data" words two help texts for its single output file.
void addArgument(CLI::App& leaf, Argument argument, bool isData) {
  // There is no default case, so every Argument value needs a case of its own here; one without it
  // would add no option to the leaf, and a later get_option by that name would throw.
  switch (argument) {
    case Input:
      addOption(leaf, "file", isData ? "Path to the OpenAPI spec." : "Path to the OpenAPI file.", "INPUT")->required();
      return;
    case Config:
      addOption(leaf, "-c,--config", "Path to the configuration file.", "CONFIG")->expected(1);
      return;
    case Output:
      addOption(leaf, "-o,--output", isData ? "Path to the output file." : "Path to the output directory.", "OUTPUT")
          ->required();
      return;
    case PackageName:
      addOption(leaf, "--package-name", "Name of the generated package.", "PACKAGE_NAME")->expected(1);
      return;
    case PackageVersion:
      addOption(leaf, "--package-version", "Version of the generated package.", "PACKAGE_VERSION")->expected(1);
      return;
    case Pointer:
      addOption(leaf, "-p,--pointer", "JSON Pointer to the schema.", "POINTER")->required();
      return;
    case MimeType:
      addOption(leaf, "-m,--mime-type", "MIME type of the output.", "MIME_TYPE")->expected(1);
      return;
    case Number:
      addOption(leaf, "-n,--number", "Number of items to generate.", "NUMBER")->expected(1);
      return;
    case Translations:
      // One value per occurrence, so that "--i18n en=a.json" leaves the next word alone.
      addOption(leaf, "--i18n", "Localization file as 'locale=filename'", "LOCALE=FILE")->expected(1)->take_all();
      return;
    case OverwriteChanged:
      // A flag takes no value, so generate looks at how often it was given instead of reading a
      // text.
      leaf.add_flag("--overwrite-changed")
          ->description(
              "Replace the files an earlier run wrote that were changed since; without it, a run that has new "
              "text for one names each and writes nothing, and one it has nothing new for is kept.");
      return;
  }
}

// The plugin option each command-line value goes to, in the order they are passed.
struct PluginOption {
  Argument argument;
  // Must be spelled as in addArgument, as the parsed value is looked up by this name.
  const char* optionName;
  const char* pluginOption;
};
// Only values meant for the plugin stand here; the input, configuration, translations and
// overwrite flag go to the generator itself. Values pass as text under the plugin's own name:
// "--number 5" becomes the option "quantity" with the value "5".
constexpr PluginOption pluginOptions[] = {{Output, "--output", "outputPath"},
                                          {PackageName, "--package-name", "packageName"},
                                          {PackageVersion, "--package-version", "packageVersion"},
                                          {Pointer, "--pointer", "pointer"},
                                          {MimeType, "--mime-type", "mimeType"},
                                          {Number, "--number", "quantity"}};

// Guards each lookup of an option that not every leaf has, because CLI11's get_option throws for a
// name the parser was never given.
bool hasArgument(const Leaf& leaf, Argument argument) {
  return std::find(leaf.arguments.begin(), leaf.arguments.end(), argument) != leaf.arguments.end();
}

// The leaf definition of a parsed target: "data" under "generate", or a group's target.
const Leaf& leafOf(const CLI::App& used) {
  // get_name() is a std::string, so this compares characters, not pointers. The parent is not
  // looked at, which holds as long as no group has a target called "data".
  if (used.get_name() == dataLeaf.word) return dataLeaf;
  for (const Group& group : groups()) {
    // The target's word alone is not enough: "cpp", "elixir" and "rust" exist under both "client"
    // and "server", with different plugins.
    if (group.word != used.get_parent()->get_name()) continue;
    for (const Leaf& leaf : group.leaves) {
      if (leaf.word == used.get_name()) return leaf;
    }
  }
  // execute passes on only parsers without subcommands, and setUp makes those from this same
  // table, so arriving here means the two no longer agree.
  ZARVANE_UNREACHABLE_MSG("a target the command tree does not hold");
}

// Each "--i18n" value split at its first "=" into locale and file, in command-line order.
std::vector<std::pair<std::string, std::string>> translationFiles(const CLI::App& leaf) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& value : leaf.get_option("--i18n")->results()) {
    // Only the first "=" separates, so "en=a=b.json" gives the locale "en" and the file
    // "a=b.json". A value without "=" ends the run with an error.
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos) throw std::runtime_error("Invalid --i18n argument");
    files.emplace_back(value.substr(0, equals), value.substr(equals + 1));
  }
  return files;
}

// Runs the one generator the command line selected.
void generate(const CLI::App& used) {
  const Leaf& leaf = leafOf(used);
  // Split before the generator exists, so that a malformed value stops the run before any other
  // work is done.
  const auto translations =
      hasArgument(leaf, Translations) ? translationFiles(used) : std::vector<std::pair<std::string, std::string>>{};
  auto generator = std::make_unique<openapi_generator::Generator>();
  // "file" is required on every leaf, so a successful parse leaves at least one result to take.
  generator->setInputPath(used.get_option("file")->results().front());
  openapi_generator::Plugin* plugin = generator->addPlugin(leaf.makePlugin(*generator));
  for (const PluginOption& option : pluginOptions) {
    if (!hasArgument(leaf, option.argument)) continue;
    // An option that was not given is not set at all, which leaves the plugin to its own handling
    // of a missing value.
    if (std::optional<std::string> value = presentValue(used, option.optionName)) {
      plugin->setOption(option.pluginOption, *value);
    }
  }
  if (hasArgument(leaf, Config)) {
    if (std::optional<std::string> config = presentValue(used, "--config")) {
      // The file passes the checks every command makes (its version, its root, every
      // section) before the generator reads the sections of its plugins.
      ConfigFile checked;
      loadConfigFile(checked, *config, "generate", nullptr);
      // Only the path is handed on; the checked configuration ends with this block.
      generator->setConfigFilePath(*config);
    }
  }
  for (const auto& [locale, file] : translations) generator->addTranslationFile(locale, file);
  if (hasArgument(leaf, OverwriteChanged) && used.get_option("--overwrite-changed")->count() > 0) {
    generator->overwriteChangedFiles();
  }
  // Input, plugin options, configuration, translations and the overwrite choice must all be set by
  // now.
  generator->run();
  // The generator is moved away here, so neither it nor the plugin pointer may be used after this
  // line.
  leaveToProcessEnd(std::move(generator));
}

std::shared_ptr<CLI::App> makeLeaf(const Leaf& leaf) {
  auto leafParser = makeParser(leaf.word, leaf.description);
  // The comparison is by address, so the leaf has to arrive by reference: a copy of dataLeaf would
  // get the wording of an output directory.
  for (Argument argument : leaf.arguments) addArgument(*leafParser, argument, &leaf == &dataLeaf);
  return leafParser;
}

// Every target as it is written on the command line, for the help's footer.
std::string targetList() {
  // "data" is written out here and not taken from dataLeaf, so a change of that word has to be
  // made in both places.
  std::string text = "Targets:\n  data\n";
  for (const Group& group : groups()) {
    text += "  ";
    text += group.word;
    for (const Leaf& leaf : group.leaves) {
      text += ' ';
      text += leaf.word;
      // Gives one line per group, such as "  mock miragejs, msw", with no comma after the last
      // target.
      if (&leaf != &group.leaves.back()) text += ',';
    }
    text += '\n';
  }
  return text;
}

}  // namespace

GenerateCommand::GenerateCommand() : Command("generate") {}

void GenerateCommand::setUp(CLI::App& parent) {
  parser->description("Generate code and documentation from an OpenAPI file.");
  parser->footer(targetList());
  parser->add_subcommand(makeLeaf(dataLeaf));
  // Uses the same table as the footer and leafOf, so the help, the parsers and the lookup cannot
  // drift apart.
  for (const Group& group : groups()) {
    auto groupParser = makeParser(group.word, group.description);
    for (const Leaf& leaf : group.leaves) groupParser->add_subcommand(makeLeaf(leaf));
    parser->add_subcommand(groupParser);
  }
  parent.add_subcommand(parser);
}

long GenerateCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_generate");
  // Without an argument get_subcommands() gives the parsed subcommands, with an empty filter all
  // defined ones. "generate client fetch" thus ends at "fetch", which has none defined, while
  // "generate client" ends at a parser that still has children and so is no target.
  const CLI::App* used = parser.get();
  while (!used->get_subcommands().empty()) used = used->get_subcommands().front();
  // A command line that stops before a target selects no generator: the help of where it
  // stopped goes to standard error, and the run could not do its job.
  if (!used->get_subcommands({}).empty()) {
    // The top-level parser's help follows the words used and names the whole path.
    const CLI::App* top = parser.get();
    while (top->get_parent()) top = top->get_parent();
    std::cerr << top->help();
    return couldNotRunStatus;
  }
  generate(*used);
  return 0;
}

}  // namespace zarvane::cli
