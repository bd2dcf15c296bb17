#pragma once

#include <string_view>

#include "openapi/src/schema.h"
#include "openapi/src/writer_out.h"

namespace zarvane::jv {
class JV;
}

// Members written alike by the document writer and the standalone schema writer.
namespace zarvane::openapi {

class Discriminator;
class ExternalDocumentation;
class Node;
class Schema;
class XML;

namespace writing {

// Whether the source object had the member: what the author wrote is written back even
// when it equals the default or is empty.
bool given(const jv::JV* source, std::string_view name);
// The key order recorded for the source object's member of that name (the author's order of
// a map read from text); none when there is no such object.
jv::KeyOrder givenOrder(const jv::JV* source, std::string_view name);

// Every "x-" member of the node, as copies.
void writeExtensionMembers(const Node* node, ObjectOut& out);
void writeExternalDocsMembers(const ExternalDocumentation* docs, ObjectOut& out);
// source: the object the node was read from, or null; members it had are kept even when
// they are empty or hold the default.
void writeDiscriminatorMembers(const Discriminator* discriminator, const jv::JV* source, ObjectOut& out);
void writeXmlMembers(const XML* xml, const jv::JV* source, ObjectOut& out);

// "type": one word, or an array of words in the order added; with skipNull the "null"
// type is left out.
void writeTypeWords(const Schema* schema, ObjectOut& out, bool skipNull);
// "enum" as copies in list order; "const" and the "enum" beside it, where the schema has both.
void writeEnum(const Schema* schema, ObjectOut& out);
// "multipleOf" to "exclusiveMinimum", in the order of the schema keyword table.
void writeNumericBounds(const Schema* schema, ObjectOut& out);
// "required": each name once, in byte order.
void writeRequired(const Schema* schema, ObjectOut& out);

// "discriminator", "xml", "externalDocs" and the extensions of a schema, each object by the
// writer's own function.
template <typename SchemaWriter>
void writeSchemaObjects(SchemaWriter& writer, const Schema* schema, ObjectOut& out) {
  if (const Discriminator* discriminator = schema->discriminator()) {
    out.object("discriminator", [&writer, discriminator](ObjectOut& object) {
      writer.writeDiscriminator(discriminator, object);
    });
  }
  if (const XML* xml = schema->xml()) {
    out.object("xml", [&writer, xml](ObjectOut& object) { writer.writeXml(xml, object); });
  }
  if (const ExternalDocumentation* docs = schema->externalDocs()) {
    out.object("externalDocs", [&writer, docs](ObjectOut& object) { writer.writeExternalDocs(docs, object); });
  }
  writer.writeExtensions(schema, out);
}

}  // namespace writing
}  // namespace zarvane::openapi
