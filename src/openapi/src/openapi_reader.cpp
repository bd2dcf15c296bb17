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

// Reads with the built-in dialects and the given formats; checked, the issues are raised, and
// unchecked too when references nest past the limit.
template <typename Read>
std::unique_ptr<OpenAPIReadResult> readWith(const SchemaFormatRegistry* formats, bool checked, Read&& read,
                                            const std::filesystem::path* file = nullptr) {
  const SchemaDialectRegistry dialects;
  Parser parser(&dialects, formats);
  read(parser);
  if (checked || parser.nestsTooDeep()) {
    parser.checkIssues(file);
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
  return readWith(requireRegistry(formats), false, [&](Parser& parser) { parser.fromString(text, format); });
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromString(std::string_view text, FileFormat format) {
  const SchemaFormatRegistry formats;
  return readWith(&formats, true, [&](Parser& parser) { parser.fromString(text, format); });
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path) {
  const SchemaFormatRegistry formats;
  return checkedReadFromFile(path, &formats);
}

std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path,
                                                       const SchemaFormatRegistry* formats) {
  return readWith(requireRegistry(formats), true, [&](Parser& parser) { parser.fromFile(path); }, &path);
}

std::unique_ptr<OpenAPIReadResult> uncheckedReadFromFile(const std::filesystem::path& path) {
  const SchemaFormatRegistry formats;
  return readWith(&formats, false, [&](Parser& parser) { parser.fromFile(path); }, &path);
}

}  // namespace zarvane::openapi
