#pragma once

#include <map>
#include <regex>
#include <string>
#include <string_view>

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

// A component's members as they stand where its markup names them: each declaration's value
// put in place of its name, and the declarations, with their type's import, taken out, so that
// expectations read a schema's members as one value wherever they nest.
inline std::string withMembersInPlace(std::string text) {
  static const std::regex name(R"(\bmembers\d+\b)");
  std::map<std::string, std::string> values;
  const auto inPlace = [&values](const std::string& part) {
    std::string out;
    std::size_t copied = 0;
    for (auto match = std::sregex_iterator(part.begin(), part.end(), name); match != std::sregex_iterator(); ++match) {
      const auto value = values.find(match->str());
      if (value == values.end()) continue;
      out.append(part, copied, match->position() - copied).append(value->second);
      copied = match->position() + match->length();
    }
    return out.append(part, copied);
  };
  static constexpr std::string_view typeImport = "import type { MembersData } from ";
  if (const std::size_t start = text.find(typeImport); start != std::string::npos) {
    text.erase(start, text.find("\n\n", start) + 2 - start);
  }
  static constexpr std::string_view declaration = "const members";
  for (std::size_t start; (start = text.find(declaration)) != std::string::npos;) {
    const std::size_t nameEnd = text.find(':', start);
    const std::size_t valueStart = text.find(" = ", nameEnd) + 3;
    const std::size_t valueEnd = text.find("\n};\n", valueStart) + 2;
    // Its closing brace at the margin, as the markup's expressions write none.
    std::string value = text.substr(valueStart, valueEnd - valueStart);
    value.erase(value.size() - 2, 1);
    values[text.substr(start + 6, nameEnd - start - 6)] = inPlace(value);
    text.erase(start, valueEnd + 2 - start);
  }
  return inPlace(text);
}

}  // namespace zarvane::openapi_generator::doc_html::testing
