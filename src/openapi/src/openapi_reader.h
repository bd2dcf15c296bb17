#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/src/file_format.h"
#include "openapi/src/reader_result.h"

// Reading an OpenAPI document into the model. The checked forms raise one error listing
// every problem found; the others leave the problems in the result, unless references nest
// past the limit.
namespace zarvane::openapi {

class SchemaFormatRegistry;

std::unique_ptr<OpenAPIReadResult> readFromString(std::string_view text, FileFormat format);
// The registry gives the custom formats; it must outlive the result.
std::unique_ptr<OpenAPIReadResult> readFromString(std::string_view text, FileFormat format,
                                                  const SchemaFormatRegistry* formats);
std::unique_ptr<OpenAPIReadResult> checkedReadFromString(std::string_view text, FileFormat format);
std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path);
std::unique_ptr<OpenAPIReadResult> checkedReadFromFile(const std::filesystem::path& path,
                                                       const SchemaFormatRegistry* formats);
// Leaves the problems in the result only while the reading went on past each of them and
// lost no text: one that cut the reading of an object short, losing what follows it there,
// a human-readable text of another kind than a string, or a "$ref" not followed (where no
// reference goes, or to another file), is raised with the others as by the checked forms.
// Custom formats are none: the refusal ends with the hint when unknown formats are among the
// problems, the caller's word on them.
std::unique_ptr<OpenAPIReadResult> uncheckedReadFromFile(const std::filesystem::path& path,
                                                         std::string_view unknownFormatsHint);

}  // namespace zarvane::openapi
