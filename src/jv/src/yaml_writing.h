#pragma once

#include "jv/src/io_options.h"

namespace zarvane::jv {

class JVDoc;

// Writes the document's root as YAML with the options' indent and key order (the
// document's recorded source order when the options have no factory), handing the text
// to consume in pieces as it is made.
void writeYaml(const JVDoc& doc, const StreamWriteOptions& options, const TextConsumer& consume);

}  // namespace zarvane::jv
