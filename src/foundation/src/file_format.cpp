/*
 * Maps a format's name to its enumerator by exact, case-sensitive comparison, so "JSON" or an
 * empty text raises.
 */
#include "foundation/src/file_format.h"

#include <stdexcept>
#include <string>

namespace zarvane {

FileFormat fileFormatFromString(std::string_view text) {
  if (text == "json") return FileFormat::JSON;
  if (text == "yaml") return FileFormat::YAML;
  throw std::runtime_error("Unknown file format: " + std::string(text) + "; the values are json and yaml");
}

}  // namespace zarvane
