#include "cli/src/commands/format_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "arazzo_format/src/formatter.h"
#include "asyncapi_format/src/formatter.h"
#include "cli/src/commands/existing_document_file.h"
#include "foundation/src/atomic_file.h"
#include "foundation/src/same_file.h"
#include "foundation/src/small_object_pool.h"
#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_version.h"
#include "openapi_format/src/formatter.h"

namespace zarvane::cli {

namespace {

// The refusal to write output beside input over a file there that holds another document.
std::string besideRefusal(const std::string& output, const std::string& input, FileFormat inputFormat) {
  return fmt::format(
      "Cannot write {0} from {1}: {0} already exists and does not hold the same document, so it is left as "
      "it is. To replace it, name it with --output {0}; to rewrite {1} in place instead, pass --config with a "
      "file whose commands.format.openapi.format is {2}.",
      output, input, inputFormat == FileFormat::JSON ? "json" : "yaml");
}

// The refusal to write over an input that is no file: a pipe was used up by reading it, and
// its name can take no file beside it either.
std::string notAFileRefusal(const std::string& input) {
  return fmt::format("Cannot format {0} in place: it is not a regular file. To write its result, name the "
                     "output with --output.",
                     input);
}

// A document may come through a pipe, whose name tells nothing of its format.
constexpr jv::FileReadOptions documentReading{.formatFromText = true};

// What format reads, as its refusals name it.
constexpr openapi::ReadKinds formattedKinds{
    "OpenAPI, AsyncAPI or Arazzo", "\"openapi\", \"asyncapi\" or \"arazzo\"",
    "zarvane format reads OpenAPI 3.0 and 3.1, AsyncAPI and Arazzo documents"};

// The three formatters, configured alike from the one "format" section.
struct Formatters {
  arazzo_format::Formatter arazzo;
  asyncapi_format::Formatter asyncapi;
  openapi_format::Formatter openapi;

  // Writes doc, read from path in sourceFormat, with the formatter of its kind into output. A
  // document no formatter takes is refused before any file is opened; the text goes into a
  // temporary file as it is made, so a failure while writing leaves every file as it was. With
  // existing, the file at output is replaced only when it holds the same document; otherwise
  // the text is dropped and the answer is false.
  bool render(const jv::JVDoc* doc, const std::string& path, FileFormat sourceFormat, FileFormat format,
              const std::filesystem::path& output, ExistingDocumentFile* existing = nullptr) const {
    const jv::JV* root = doc == nullptr ? nullptr : doc->root();
    if (root == nullptr || root->type() != jv::JV::Type::Object) {
      throw std::runtime_error(fmt::format("Cannot format {}: the document root is not an object", path));
    }
    jv::StreamWriteOptions options;
    try {
      const bool arazzoDocument = root->optionalStringProperty("arazzo") != nullptr;
      const bool asyncapiDocument = root->optionalStringProperty("asyncapi") != nullptr;
      // A document of neither other kind is refused by the OpenAPI check, which names all three.
      if (root->property("openapi") != nullptr || (!arazzoDocument && !asyncapiDocument)) {
        openapi::requireOpenAPI3(*root, path, formattedKinds);
        options = openapi.writeOptions(*doc, format);
      } else if (arazzoDocument) {
        options = arazzo.writeOptions(*doc, format);
      } else {
        options = asyncapi.writeOptions(*doc, format);
      }
    } catch (const jv::JVError& error) {
      throw std::runtime_error(fmt::format("Cannot format {}: {}", path, error.what()));
    }
    // Numbers keep their spelling where the format stays: a reader of the file reads them as before.
    options.keepNumberSpellings = format == sourceFormat;
    FileReplacement file(output);
    jv::writeText(*doc, options, [&file, existing](std::string_view piece) {
      file.write(piece);
      if (existing != nullptr) existing->follow(piece);
    });
    if (existing != nullptr && !existing->holds(*root)) return false;
    file.commit();
    return true;
  }

  // Writes doc, read from input in inputFormat, to output beside it in format; the refusal
  // when it may not. The user did not name output: a file already there is replaced only when
  // it holds the same document, which a link to the input itself would seem to, read in the
  // other format.
  std::optional<std::string> writeBeside(const jv::JVDoc* doc, const std::string& input, FileFormat inputFormat,
                                         FileFormat format, const std::filesystem::path& output) const {
    const std::optional<FileIdentity> existingIdentity = fileIdentity(output);
    if (!existingIdentity) {
      render(doc, input, inputFormat, format, output);
      return std::nullopt;
    }
    if (existingIdentity == fileIdentity(input)) return outputIsReadFileMessage(output.string(), "input", input);
    ExistingDocumentFile existing(output, format);
    if (existing.readable() && render(doc, input, inputFormat, format, output, &existing)) return std::nullopt;
    return besideRefusal(output.string(), input, inputFormat);
  }
};

}  // namespace

FormatCommand::FormatCommand() : Command("format") {}

void FormatCommand::setUp(CLI::App& parent) {
  parser->description("Format one or more OpenAPI files.");
  parser->add_option("--config", "Path to the configuration file.")->type_name("CONFIG");
  parser->add_option("--output", "Path to the output file or directory.")->type_name("OUTPUT");
  parser->add_option("files", "Path to OpenAPI files to format.")
      ->type_name("FILES")
      ->expected(1, -1)
      ->allow_extra_args()
      ->required();
  parent.add_subcommand(parser);
}

long FormatCommand::execute() {
  auto span = telemetry::getSpanScope("cli_command_format");
  Formatters formatters;
  ConfigFile config;
  if (const std::optional<const jv::JV*> section = loadConfigSection(config, nullptr)) {
    config.reportErrorsOf([&] {
      formatters.arazzo.setConfig(*section);
      formatters.asyncapi.setConfig(*section);
      formatters.openapi.setConfig(*section);
    });
  } else {
    formatters.arazzo.setDefaultConfig();
    formatters.asyncapi.setDefaultConfig();
    formatters.openapi.setDefaultConfig();
  }

  const auto files = parser->get_option("files")->as<std::vector<std::string>>();
  if (const std::optional<std::string> output = presentValue("--output")) {
    if (files.size() > 1) throw std::runtime_error("Only one input file is allowed when using --output.");
    // Checked first, so that an output of unknown kind is never touched.
    const std::optional<FileFormat> format = jv::guessFormat(*output);
    if (!format) throw std::runtime_error(fmt::format("Unknown file format: {}", *output));
    refuseOutputThatIsInput(*output, files.front());
    auto [doc, ownFormat] = jv::readFileAndFormat(files.front(), documentReading);
    formatters.render(doc.get(), files.front(), ownFormat, *format, *output);
    leaveToProcessEnd(std::move(doc));
    return 0;
  }
  // A refused input is named and skipped, so that the others are still formatted.
  bool refused = false;
  for (const std::string& file : files) {
    auto [doc, ownFormat] = jv::readFileAndFormat(file, documentReading);
    const FileFormat format = formatters.openapi.config.targetFormat.value_or(ownFormat);
    std::optional<std::string> refusal;
    std::error_code unknownKind;
    if (!std::filesystem::is_regular_file(file, unknownKind)) {
      refusal = notAFileRefusal(file);
    } else if (format == ownFormat) {
      formatters.render(doc.get(), file, ownFormat, format, file);
    } else {
      std::filesystem::path beside(file);
      beside.replace_extension(jv::extensionForFormat(format));
      refusal = formatters.writeBeside(doc.get(), file, ownFormat, format, beside);
      // The input stays as it was: say where its result went.
      if (!refusal) std::cerr << fmt::format("{}: written as {}", file, beside.string()) << std::endl;
    }
    if (refusal) {
      std::cerr << *refusal << std::endl;
      refused = true;
    }
    // Earlier documents go as usual, so that many files do not add up.
    if (&file == &files.back()) leaveToProcessEnd(std::move(doc));
  }
  return refused ? 1 : 0;
}

}  // namespace zarvane::cli
