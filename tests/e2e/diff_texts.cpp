/*
 * Composes the head of a YAML text and answers questions about text by plain string search,
 * keeping no state between calls.
 */
#include "diff_texts.h"

#include <algorithm>
#include <cstddef>

std::string answeringComponent(const std::string& title, const std::string& path, const std::string& schema,
                               const std::string& version) {
  // The text stops inside the open schemas mapping, so what is appended needs more than two spaces
  // of indent.
  return "openapi: " + version + "\n"
         "info: {title: " + title + ", version: 1.0.0}\n"
         "paths:\n"
         "  " + path + ":\n"
         "    get:\n"
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n"
         "          content:\n"
         "            application/json:\n"
         "              schema: {$ref: '#/components/schemas/" + schema + "'}\n"
         "components:\n"
         "  schemas:\n";
}

long linesEqualTo(const std::string& text, const std::string& line) {
  long count = 0;
  for (std::size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1)) {
    // A match in mid-line is only the tail of a longer line: in "ab\nb\n" the line "b" counts
    // once.
    if (at == 0 || text[at - 1] == '\n') ++count;
  }
  return count;
}

std::string placeOf(const std::string& text, const std::string& after, const std::string& at) {
  const std::size_t from = text.find(after);
  const std::size_t found = from == std::string::npos ? from : text.find(at, from + after.size());
  if (found == std::string::npos) return "not found: " + after + at;
  // Both numbers start at 1: in "ab\ncd" the d is at offset 4, its line starts at 3, giving 2:2.
  const std::size_t lineStart = text.rfind('\n', found) == std::string::npos ? 0 : text.rfind('\n', found) + 1;
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(found), '\n') + 1;
  return std::to_string(line) + ":" + std::to_string(found - lineStart + 1);
}
