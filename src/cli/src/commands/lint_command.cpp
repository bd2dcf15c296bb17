#include "cli/src/commands/lint_command.h"

#include "foundation/src/small_object_pool.h"
#include "foundation/src/telemetry.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema_format.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace zarvane::cli {

LintCommand::LintCommand() : Command("lint") {}

void LintCommand::setUp(CLI::App& parent) {
  openapi_lint::registerStandardStuff();
  parser->description("Lint one or more OpenAPI files.");
  parser->add_option("--config", "Path to the configuration file.")->type_name("CONFIG");
  parser->add_flag("--fix")->description("Automatically fixes problems where possible.");
  parser->add_option("--formatter")
      ->description(
          fmt::format("Specifies the formatter: {}", fmt::join(openapi_lint::registeredFormatterIds(), ", ")))
      ->type_name("TEXT")
      ->default_val("stylish");
  parser->add_option("files", "Path to OpenAPI files to lint.")
      ->type_name("FILES")
      ->expected(1, -1)
      ->allow_extra_args()
      ->required();
  parser->footer(fmt::format(
      "Rule sets, for \"extends\" in the lint section of the configuration file: {} (without a configuration "
      "file: recommended).\n\n"
      "Exit status: 0 when no finding of severity error remains, 1 when one does, 2 when the run could not do "
      "its job (a file that cannot be read or is no OpenAPI document, a mistake in the configuration, an unknown "
      "formatter).\n",
      fmt::join(openapi_lint::registeredRulesetIds(), ", ")));
  parent.add_subcommand(parser);
}

long LintCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_lint");
  ConfigFile config;
  // The configuration is checked before any document would be read; the custom formats
  // are for the OpenAPI model's format registry.
  openapi::SchemaFormatRegistry formats;
  openapi_lint::Linter linter(std::cout);
  const std::optional<const jv::JV*> section =
      loadConfigSection(config, &formats);
  // A file without a lint section (one holding only custom formats) must not check nothing.
  if (section && *section != nullptr) {
    config.reportErrorsOf([&] { linter.setConfig(*section); });
  } else {
    linter.setDefaultConfig();
  }
  const bool fixing = parser->get_option("--fix")->as<bool>();
  linter.setAutoFix(fixing);
  linter.setFormats(&formats);
  linter.setFormatter(parser->get_option("--formatter")->as<std::string>());

  // A file that cannot be read is named and skipped, so that the others are still linted;
  // the run then could not do its whole job.
  bool unreadable = false;
  bool anyLinted = false;
  const auto files = parser->get_option("files")->as<std::vector<std::string>>();
  for (const std::string& file : files) {
    std::unique_ptr<openapi::OpenAPIReadResult> document;
    try {
      auto readSpan = telemetry::getSpanScope("read");
      document = openapi::checkedReadFromFile(file, &formats);
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      unreadable = true;
      continue;
    }
    auto processSpan = telemetry::getSpanScope("process");
    std::unique_ptr<openapi::OpenAPIReadResult> written;
    try {
      written = linter.process(document.get(), file);
    } catch (const std::exception& error) {
      // A document whose disable lists cannot be taken is not linted, as one that cannot be read.
      std::cerr << error.what() << std::endl;
      unreadable = true;
      continue;
    }
    anyLinted = true;
    // Earlier documents go as usual, so that many files do not add up.
    if (&file == &files.back()) {
      leaveToProcessEnd(std::move(document));
      leaveToProcessEnd(std::move(written));
    }
  }
  // With no document read there is nothing to report beyond the reasons given.
  if (anyLinted) linter.report();
  if (unreadable) return couldNotRunStatus;
  // Errors that remain after the fixes, in any file, fail the run, so that CI can gate on it;
  // the report lists just those.
  return linter.result().errorCount > 0 ? 1 : 0;
}

}  // namespace zarvane::cli
