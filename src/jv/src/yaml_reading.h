#pragma once

#include <iosfwd>
#include <memory>

namespace zarvane::jv {

class JVDoc;

// Reads a YAML stream into a document; a stream without any document gives null.
std::unique_ptr<JVDoc> readYaml(std::istream& in);

}  // namespace zarvane::jv
