#include "cli/src/commands/diff_command.h"

#include "foundation/src/small_object_pool.h"
#include "foundation/src/telemetry.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema_format.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"
#include "openapi_diff/src/version_bump.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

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
  parser->footer(
      "Exit status: 0 when no breaking change was found, 1 when one was (whichever report is printed, and with "
      "--update-version), 2 when the comparison could not run (a file that cannot be read or is no OpenAPI "
      "document, a mistake in the configuration, a version that cannot be raised).\n");
  parent.add_subcommand(parser);
}

long DiffCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_diff");
  ConfigFile config;
  // The configuration is checked before any document would be read; the custom formats
  // are for the OpenAPI model's format registry.
  openapi::SchemaFormatRegistry formats;
  openapi_diff::Differ differ(std::cout);
  const std::optional<const jv::JV*> section =
      loadConfigSection(config, &formats);
  // A file without a diff section (one holding only custom formats) must not classify every
  // change as none, which would let a breaking change pass.
  if (section && *section != nullptr) {
    config.reportErrorsOf([&] { differ.setConfig(*section); });
  } else {
    differ.setDefaultConfig();
  }
  differ.setUpdateVersion(parser->get_option("--update-version")->as<bool>());
  const std::string report = parser->get_option("--report")->as<std::string>();
  differ.setReport(report);
  differ.setFormatter(report, parser->get_option("--formatter")->as<std::string>());

  std::unique_ptr<openapi::OpenAPIReadResult> source;
  {
    auto readSpan = telemetry::getSpanScope("read_source");
    source = openapi::checkedReadFromFile(parser->get_option("source_file")->as<std::string>(), &formats);
  }
  const std::string destinationFile = parser->get_option("dest_file")->as<std::string>();
  std::unique_ptr<openapi::OpenAPIReadResult> destination;
  {
    auto readSpan = telemetry::getSpanScope("read_dest");
    destination = openapi::checkedReadFromFile(destinationFile, &formats);
  }
  const std::uint64_t result = differ.process(source.get(), destination.get());
  const auto severity = static_cast<openapi_diff::ChangeSeverity>(result & 0xFFFFFFFFU);
  if (result > 0xFFFFFFFFU) {
    // Only the version text of the file changes, and only when the raised version differs.
    auto updateSpan = telemetry::getSpanScope("update_dest");
    openapi_diff::updateDestinationVersion(severity, *source, *destination, destinationFile);
  }
  leaveToProcessEnd(std::move(source));
  leaveToProcessEnd(std::move(destination));
  // A breaking change fails the run, so that CI can gate on it, in both modes.
  return severity == openapi_diff::ChangeSeverity::Breaking ? 1 : 0;
}

}  // namespace zarvane::cli
