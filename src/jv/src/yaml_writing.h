#pragma once

#include <iosfwd>
#include <string>

#include "jv/src/io_options.h"

namespace zarvane::jv {

class JVDoc;

// Writes the document's root as YAML with the options' indent and key order (the
// document's recorded source order when the options have no factory).
void writeYaml(const JVDoc& doc, std::ostream& out, const StreamWriteOptions& options);
// The same text as a string.
std::string yamlText(const JVDoc& doc, const StreamWriteOptions& options);

}  // namespace zarvane::jv
