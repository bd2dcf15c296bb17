/*
 * Writes values one at a time as the items of a JSON array or a YAML sequence. Each add renders
 * its value, indents the text into a reused buffer and hands that to the writer. Call finish once
 * after the last add, since it alone closes the JSON array.
 */
#include "openapi_generator_data/src/value_stream.h"

#include <string_view>

#include "foundation/src/file_system.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_generator::data {

std::string valueText(std::unique_ptr<jv::JV> value, FileFormat format) {
  jv::JVDoc document;
  document.setRoot(std::move(value));
  std::string text;
  jv::writeString(document, text, format);
  return text;
}

ValueStream::ValueStream(FileWriter& writer, FileFormat format) : writer_(writer), format_(format) {}

void ValueStream::add(std::unique_ptr<jv::JV> value) {
  const std::string text = valueText(std::move(value), format_);
  std::string_view lines(text);
  while (!lines.empty() && lines.back() == '\n') lines.remove_suffix(1);
  const bool json = format_ == FileFormat::JSON;
  // The separator goes in front because add cannot know whether another value follows.
  piece_.assign(json ? (count_ == 0 ? "[\n" : ",\n") : "");
  // In JSON an item is indented by two; in YAML it follows "- " and its other lines are
  // indented by two (empty lines, inside block scalars, stay empty).
  piece_.append(json ? "  " : "- ");
  for (std::size_t start = 0;;) {
    const std::size_t end = lines.find('\n', start);
    // On the last line end is npos, and substr cuts the oversized length to what is left.
    piece_.append(lines.substr(start, end - start));
    if (end == std::string_view::npos) break;
    piece_.push_back('\n');
    start = end + 1;
    if (start < lines.size() && lines[start] != '\n') piece_.append("  ");
  }
  if (!json) piece_.push_back('\n');
  writer_.write(piece_);
  ++count_;
}

void ValueStream::finish() {
  // A YAML sequence that has items needs no closing text.
  if (count_ == 0) {
    writer_.write("[]\n");
  } else if (format_ == FileFormat::JSON) {
    writer_.write("\n]\n");
  }
}

}  // namespace zarvane::openapi_generator::data
