#pragma once

#include <regex>
#include <string>

namespace zarvane::openapi_generator::doc_html::testing {

// An Astro file's markup with its layout taken out: the attributes, child elements and JSON
// entries the generator writes a line each are joined as on one line, the JSON as compact as
// JSON.stringify writes it, so that expectations state what the markup says rather than where
// its lines break. Text inside descriptions is left as it is.
inline std::string withoutLayout(const std::string& text) {
  static const std::regex jsonEntry(R"(\n +(?=["{}\[\]0-9-]|true|false|null))");
  static const std::regex jsonColon(R"re(([^\\])": )re");
  static const std::regex beforeAttribute(R"(\n +(?=[A-Za-z][\w-]*(=|\n)))");
  static const std::regex beforeClose(R"(\n +(?=/>))");
  static const std::regex breaks(R"(\n +(?=<)|\n *(?=>)|\n(?=</[A-Z]))");
  std::string joined = std::regex_replace(std::regex_replace(text, jsonEntry, ""), jsonColon, "$1\":");
  joined = std::regex_replace(std::regex_replace(joined, beforeAttribute, " "), beforeClose, " ");
  return std::regex_replace(joined, breaks, "");
}

}  // namespace zarvane::openapi_generator::doc_html::testing
