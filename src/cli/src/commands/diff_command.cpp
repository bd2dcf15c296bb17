#include "cli/src/commands/diff_command.h"

#include "foundation/src/telemetry.h"
#include "openapi/src/schema_format.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

DiffCommand::DiffCommand() : Command("diff") {}

void DiffCommand::setUp(CLI::App& parent) {
  parser->description("Compares two OpenAPI files and prints the differences.");
  parser->add_option("--config", "Path to the configuration file.")->type_name("TEXT");
  parser->add_option("--report", "Specifies what to print")
      ->type_name("TEXT")
      ->check(CLI::IsMember({"status", "changelog", "detailed"}))
      ->default_val("changelog");
  parser->add_option("--formatter", "Specifies the formatter")
      ->type_name("TEXT")
      ->check(CLI::IsMember({"html", "json", "markdown", "stylish", "unix", "visualstudio"}))
      ->default_val("stylish");
  parser->add_flag("--update-version")->description("Updates the version of the OpenAPI file to the minimal suggested version.");
  parser->add_option("source_file", "Path to the original OpenAPI file.")->type_name("TEXT")->required();
  parser->add_option("dest_file", "Path to final OpenAPI file.")->type_name("TEXT")->required();
  parent.add_subcommand(parser);
}

long DiffCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_diff");
  ConfigFile config;
  // The configuration is checked before any document would be read; the custom formats
  // are for the OpenAPI model's format registry.
  openapi::SchemaFormatRegistry formats;
  loadConfigSection(config, [&formats](const jv::JV* customFormats) { formats.fromJV(customFormats); });
  throw notAvailable();
}

}  // namespace zarvane::cli
