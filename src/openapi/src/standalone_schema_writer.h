#pragma once

#include <functional>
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

// Writes one schema as a JSON Schema object, keys in byte order. Its subschemas are written
// in place, except those reached through a reference: each of those becomes a "$ref" to the
// text the caller names it by, so that a schema shared along many paths, or one that holds
// itself, is written once, by the caller, however many places lead to it.
class StandaloneSchemaWriter {
 public:
  using ObjectOut = writing::ObjectOut;
  // The "$ref" text that stands for a schema reached through a reference.
  using ReferenceText = std::function<std::string(const Schema*)>;

  explicit StandaloneSchemaWriter(ReferenceText referenceText) : referenceText_(std::move(referenceText)) {}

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
  // A sub-schema place: the schema it resolves to, a reference to it, or {}.
  void writeSubschema(const Node* node);

  ReferenceText referenceText_;
  // The emitter of the write under way.
  writing::OrderedEmitter* emitter_ = nullptr;
  // The schemas being written, outermost first.
  std::vector<const Schema*> stack;
};

// The schema as JSON or YAML text.
void writeToString(const Schema* schema, std::string& text, FileFormat format,
                   const StandaloneSchemaWriter::ReferenceText& referenceText);

}  // namespace zarvane::openapi
