#include "openapi/src/openapi_reader.h"

#include <stdexcept>

#include "openapi/src/reader.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi {

namespace {

const SchemaFormatRegistry* requireRegistry(const SchemaFormatRegistry* formats) {
  if (formats == nullptr) {
    throw std::invalid_argument("Schema format registry must be provided");
  }
  return formats;
}

// Which problems make a read raise the issues instead of returning them in the result.
enum class Refuse {
  // Any problem.
  Problems,
  // References nested past the limit: a document no command can serve.
  TooDeepNesting,
  // Those, a problem that cut the reading of an object short, a text of the wrong kind and a
  // "$ref" not followed: the model would lack part of the document, or one of its texts.
  PartsUnread,
};

// Reads with the built-in dialects and the given formats, then refuses as asked.
template <typename Read>
std::unique_ptr<OpenAPIReadResult> readWith(const SchemaFormatRegistry* formats, Refuse refuse, Read&& read,
                                            const std::filesystem::path* file = nullptr,
                                            std::string_view unknownFormatsHint = customFormatsWarning) {
  const SchemaDialectRegistry dialects;
  Parser parser(&dialects, formats);
  read(parser);
  if (refuse == Refuse::Problems || parser.nestsTooDeep() ||
      (refuse == Refuse::PartsUnread && (parser.readCutShort() || parser.textUnread() || parser.referenceUnread()))) {
    parser.checkIssues(file, unknownFormatsHint);
  }
  return parser.result();
}

}  // namespace

const SchemaDialect* Parser::findDialect(const std::string& text) const { return dialects->get(text); }

const SchemaFormat* Parser::findFormat(const std::string& name) const { return formats->get(name); }

std::unique_ptr<OpenAPIReadResult> readFromString(std::string_view text, FileFormat format) {
  const SchemaFormatRegistry formats;
  return readFromString(text, format, &formats);
}

std::unique_ptr<OpenAPIReadResult> readFromString(std::string_view text, FileFormat format,
                                                  const SchemaFormatRegistry* formats) {
  return readWith(requireRegistry(formats), Refuse::TooDeepNesting,
                  [&](Parser& parser) { parser.fromString(text, format); });
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromString(std::string_view text, FileFormat format) {
  const SchemaFormatRegistry formats;
  return readWith(&formats, Refuse::Problems, [&](Parser& parser) { parser.fromString(text, format); });
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path) {
  const SchemaFormatRegistry formats;
  return checkedReadFromFile(path, &formats);
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path,
                                                       const SchemaFormatRegistry* formats) {
  return readWith(requireRegistry(formats), Refuse::Problems, [&](Parser& parser) { parser.fromFile(path); }, &path);
}

std::unique_ptr<OpenAPIReadResult> uncheckedReadFromFile(const std::filesystem::path& path,
                                                         std::string_view unknownFormatsHint) {
  const SchemaFormatRegistry formats;
  return readWith(&formats, Refuse::PartsUnread, [&](Parser& parser) { parser.fromFile(path); }, &path,
                  unknownFormatsHint);
}

}  // namespace zarvane::openapi
