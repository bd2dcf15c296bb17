#include "cli/src/commands/lint_command.h"

#include "foundation/src/telemetry.h"
#include "openapi/src/schema_format.h"

#include <CLI/CLI.hpp>

namespace zarvane::cli {

LintCommand::LintCommand() : Command("lint") {}

void LintCommand::setUp(CLI::App& parent) {
  parser->description("Lint one or more OpenAPI files.");
  parser->add_option("--config", "Path to the configuration file.")->type_name("CONFIG")->expected(0, 1);
  parser->add_flag("--fix")->description("Automatically fixes problems where possible.");
  parser->add_option("--formatter", "Specifies the formatter")->type_name("TEXT")->default_val("stylish");
  parser->add_option("files", "Path to OpenAPI files to lint.")
      ->type_name("FILES")
      ->expected(1, -1)
      ->allow_extra_args()
      ->required();
  parent.add_subcommand(parser);
}

long LintCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_lint");
  ConfigFile config;
  // The configuration is checked before any document would be read; the custom formats
  // are for the OpenAPI model's format registry.
  openapi::SchemaFormatRegistry formats;
  loadConfigSection(config, [&formats](const jv::JV* customFormats) { formats.fromJV(customFormats); });
  throw notAvailable();
}

}  // namespace zarvane::cli
