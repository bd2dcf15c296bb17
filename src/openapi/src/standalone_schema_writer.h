#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

class Discriminator;
class ExternalDocumentation;
class Node;
class Schema;
class XML;

// Writes one schema as a self-contained JSON Schema: every reference is replaced by the
// schema it leads to, and keys come out in byte order.
class StandaloneSchemaWriter {
 public:
  StandaloneSchemaWriter() = default;

  void writeSchema(const Schema* schema, jv::JV* object);
  void writeDiscriminator(const Discriminator* discriminator, jv::JV* object);
  void writeXml(const XML* xml, jv::JV* object);
  void writeExternalDocs(const ExternalDocumentation* docs, jv::JV* object);
  void writeExtensions(const Node* node, jv::JV* object);

 private:
  // A sub-schema place: the schema it resolves to, or nothing.
  void writeSubschema(const Node* node, jv::JV* object);

  // The schemas being written, outermost first: a schema met again inside itself is cut
  // short to {}.
  std::vector<const Schema*> stack;
  // Schemas written through references since the outermost call; a schema shared along
  // many paths is copied in full only while the output stays within a bound.
  std::uint64_t copies_ = 0;
};

// The schema as JSON or YAML text.
void writeToString(const Schema* schema, std::string& text, FileFormat format);

}  // namespace zarvane::openapi
