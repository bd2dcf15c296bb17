#include "jv/src/yaml_writing.h"

#include <ostream>

#include "jv/src/yaml_writer.h"

namespace zarvane::jv {

std::string yamlText(const JVDoc& doc, const StreamWriteOptions& options) {
  yaml::YAMLWriter writer;
  writer.setIndentSize(options.indent);
  writer.setPropertyFactory(options.propertyFactory);
  writer.write(doc);
  return writer.takeOutput();
}

// The whole text is made before anything reaches the stream, so a refused document (bad
// indentation, text that is not UTF-8) leaves the stream untouched.
void writeYaml(const JVDoc& doc, std::ostream& out, const StreamWriteOptions& options) {
  const std::string text = yamlText(doc, options);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace zarvane::jv
