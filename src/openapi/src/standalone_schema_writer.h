#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/writer_out.h"

namespace zarvane::jv {
class ValueSink;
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
  using ObjectOut = writing::ObjectOut;

  StandaloneSchemaWriter() = default;

  // The schema as the events of one value.
  void write(const Schema* schema, jv::ValueSink& sink);

  // Each gathers the members of an object.
  void writeSchema(const Schema* schema, ObjectOut& out);
  void writeDiscriminator(const Discriminator* discriminator, ObjectOut& out);
  void writeXml(const XML* xml, ObjectOut& out);
  void writeExternalDocs(const ExternalDocumentation* docs, ObjectOut& out);
  void writeExtensions(const Node* node, ObjectOut& out);

 private:
  // The schema as an object; one met again inside itself is cut short to {}.
  void writeSchemaObject(const Schema* schema);
  // A sub-schema place: the schema it resolves to, or {}.
  void writeSubschema(const Node* node);

  // The emitter of the write under way.
  writing::OrderedEmitter* emitter_ = nullptr;
  // The schemas being written, outermost first.
  std::vector<const Schema*> stack;
  // Schemas written through references in this write; a schema shared along many paths
  // is copied in full only while the output stays within a bound.
  std::uint64_t copies_ = 0;
};

// The schema as JSON or YAML text.
void writeToString(const Schema* schema, std::string& text, FileFormat format);

}  // namespace zarvane::openapi
