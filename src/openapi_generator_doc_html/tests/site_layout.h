#pragma once

#include <regex>
#include <string>

namespace zarvane::openapi_generator::doc_html::testing {

// An Astro file's markup with its layout taken out: the attributes and child elements the
// generator writes a line each are joined as on one line, so that expectations state what the
// markup says rather than where its lines break. Text inside descriptions is left as it is.
inline std::string withoutLayout(const std::string& text) {
  static const std::regex breaks(R"(\n +(?=<)|\n *(?=>)|\n(?=</[A-Z]))");
  static const std::regex beforeClose(R"(\n +(?=/>))");
  static const std::regex beforeAttribute(R"(\n +(?=[A-Za-z][\w-]*(=|\n)))");
  return std::regex_replace(std::regex_replace(std::regex_replace(text, beforeAttribute, " "), beforeClose, " "),
                            breaks, "");
}

}  // namespace zarvane::openapi_generator::doc_html::testing
