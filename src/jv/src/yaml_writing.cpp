/*
 * Sets up a YAML writer from the options and the consumer before its only write call, so the
 * writer lives no longer than that call.
 */
#include "jv/src/yaml_writing.h"

#include "jv/src/yaml_writer.h"

namespace zarvane::jv {

void writeYaml(const JVDoc& doc, const StreamWriteOptions& options, const TextConsumer& consume) {
  yaml::YAMLWriter writer;
  writer.setIndentSize(options.indent);
  writer.setPropertyFactory(options.propertyFactory);
  writer.setKeepNumberSpellings(options.keepNumberSpellings);
  writer.setOutputConsumer(consume);
  writer.write(doc);
}

}  // namespace zarvane::jv
