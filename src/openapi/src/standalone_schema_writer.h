#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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

  // Writes references as {"$ref": "#/$defs/sN"} instead of copying the schemas they lead
  // to; `linked()` lists those schemas by N, with `root` as s0. Each is then written once
  // whatever the number of paths to it.
  void linkReferences(const Schema* root);
  const std::vector<const Schema*>& linked() const { return linked_; }
  // Makes a write that would cut a schema short past the bounds on copies and nesting (not
  // one met inside itself) raise CutShort instead.
  struct CutShort {};
  void refuseToCutShort() { refuseToCutShort_ = true; }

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
  // Whether references are written as links, and the schemas linked, by number.
  bool refuseToCutShort_ = false;
  bool linking_ = false;
  std::vector<const Schema*> linked_;
  std::unordered_map<const Schema*, std::size_t> linkNumbers_;
};

// The schema as JSON or YAML text.
void writeToString(const Schema* schema, std::string& text, FileFormat format);

// The schema as one JSON text in which each schema reached through references is written
// once, under "$defs", and referred to: {"$defs": {"s0": schema, "s1": ...}, "$ref":
// "#/$defs/s0"}. Large descriptions whose schemas link to one another in many ways give a
// text of the size of the schemas reached, not of the paths through them.
void writeLinkedToString(const Schema* schema, std::string& text);

// The schema as one compact JSON text: with every schema copied in full, as writeToString
// writes it, unless that would be cut short past its bounds; then linked, as
// writeLinkedToString writes it.
void writeWholeToString(const Schema* schema, std::string& text);

}  // namespace zarvane::openapi
