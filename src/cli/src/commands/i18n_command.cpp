/*
 * Passes one input path and an optional output path from the command line to an Extract, which
 * does the work in process(). Both paths have to be set before that call.
 */
#include "cli/src/commands/i18n_command.h"

#include <memory>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "foundation/src/same_file.h"
#include "foundation/src/small_object_pool.h"
#include "foundation/src/telemetry.h"
#include "openapi_i18n/src/extract.h"

namespace zarvane::cli {

I18NCommand::I18NCommand() : Command("i18n") {}

void I18NCommand::setUp(CLI::App& parent) {
  parser->description("Extract i18n data from an OpenAPI spec.");
  parser->add_option("files", "Path to OpenAPI file to process.")->type_name("FILES")->required();
  parser->add_option("--output", "Path to extracted i18n literals.")->type_name("DEST");
  parent.add_subcommand(parser);
}

long I18NCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_i18n");
  auto extract = std::make_unique<openapi_i18n::Extract>();
  const std::string input = parser->get_option("files")->as<std::string>();
  if (const std::optional<std::string> output = presentValue("--output")) {
    // Comes before process(), so that an output naming the input is refused before extraction
    // starts. Without --output no output path is set on the Extract.
    refuseOutputThatIsInput(*output, input);
    extract->setOutputPath(*output);
  }
  extract->setInputPath(input);
  extract->process();
  leaveToProcessEnd(std::move(extract));
  return 0;
}

}  // namespace zarvane::cli
