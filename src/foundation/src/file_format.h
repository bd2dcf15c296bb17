#pragma once

#include <string_view>

namespace zarvane {

// The serialisation of a document file.
enum class FileFormat { JSON = 0, YAML = 1 };

// "json" or "yaml", exactly; anything else raises "Unknown file format: {text}; the values are json and yaml".
FileFormat fileFormatFromString(std::string_view text);

}  // namespace zarvane
