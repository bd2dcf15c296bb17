#include "openapi/src/standalone_schema_writer.h"

#include <algorithm>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/writer_values.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

using namespace writing;

namespace {

// Schemas copied through references for one outermost schema. A schema shared along many
// paths (a graph of shared parts) would otherwise be copied exponentially often.
constexpr std::uint64_t maxReferencedCopies = 10000;

// Past the bound a component is named instead of copied.
void writeComponentName(const Node* target, jv::JV* object) {
  const auto* root = dynamic_cast<const OpenAPI*>(target->root());
  if (root == nullptr) return;
  if (std::optional<std::string> name = root->components()->nodeKey(target)) {
    object->setStringProperty("$ref", "#/components/schemas/" + *name);
  }
}

}  // namespace

void StandaloneSchemaWriter::writeSubschema(const Node* node, jv::JV* object) {
  const auto* schema = resolveAs<const Schema>(node);
  if (schema == nullptr) return;
  if (node->nodeType() == NodeType::Reference && ++copies_ > maxReferencedCopies) {
    writeComponentName(schema, object);
    return;
  }
  writeSchema(schema, object);
}

void StandaloneSchemaWriter::writeSchema(const Schema* schema, jv::JV* object) {
  if (std::find(stack.begin(), stack.end(), schema) != stack.end()) return;
  if (stack.empty()) copies_ = 0;
  stack.push_back(schema);

  if (schema->dialect()) writeString(schema->dialect()->uri(), object, "$schema");
  writeOptionalString(schema->title(), object, "title");
  writeOptionalString(schema->description(), object, "description");
  writeTypeWords(schema, object, false);
  if (schema->format()) writeString(schema->format()->name(), object, "format");
  writeEnum(schema, object);
  writeNumericBounds(schema, object);
  writeOptionalCount(schema->maxLength(), object, "maxLength");
  writeOptionalCount(schema->minLength(), object, "minLength");
  writeOptionalString(schema->pattern(), object, "pattern");
  writeOptionalCount(schema->maxItems(), object, "maxItems");
  writeOptionalCount(schema->minItems(), object, "minItems");
  writeOptionalBoolean(schema->uniqueItems(), object, "uniqueItems", false);
  const auto writeList = [&](const NodeList& list, const char* name) {
    if (list.empty()) return;
    jv::JV* array = object->setArrayProperty(name);
    for (const auto& node : list) writeSubschema(node.get(), array->addObject());
  };
  const auto writeMap = [&](const NodeMap& map, const char* name) {
    if (map.empty()) return;
    jv::JV* out = object->setObjectProperty(name);
    for (const auto& [key, node] : map) writeSubschema(node.get(), out->setObjectProperty(key));
  };
  const auto writeSlot = [&](const Node* node, const char* name) {
    if (resolveAs<const Schema>(node)) writeSubschema(node, object->setObjectProperty(name));
  };
  writeList(schema->prefixItemNodes(), "prefixItems");
  writeSlot(schema->itemsNode(), "items");
  writeOptionalCount(schema->maxProperties(), object, "maxProperties");
  writeOptionalCount(schema->minProperties(), object, "minProperties");
  writeRequired(schema, object);
  writeMap(schema->properties(), "properties");
  writeMap(schema->patternProperties(), "patternProperties");
  writeSlot(schema->additionalPropertiesNode(), "additionalProperties");
  writeSlot(schema->propertyNamesNode(), "propertyNames");
  writeList(schema->allOfNodes(), "allOf");
  writeList(schema->oneOfNodes(), "oneOf");
  writeList(schema->anyOfNodes(), "anyOf");
  writeSlot(schema->notNode(), "not");
  if (schema->discriminator()) writeDiscriminator(schema->discriminator(), object->setObjectProperty("discriminator"));
  if (schema->xml()) writeXml(schema->xml(), object->setObjectProperty("xml"));
  if (schema->externalDocs()) writeExternalDocs(schema->externalDocs(), object->setObjectProperty("externalDocs"));
  writeExtensions(schema, object);
  stack.pop_back();
}

void StandaloneSchemaWriter::writeDiscriminator(const Discriminator* discriminator, jv::JV* object) {
  writeDiscriminatorMembers(discriminator, nullptr, object);
}

void StandaloneSchemaWriter::writeXml(const XML* xml, jv::JV* object) { writeXmlMembers(xml, nullptr, object); }

void StandaloneSchemaWriter::writeExternalDocs(const ExternalDocumentation* docs, jv::JV* object) {
  writeExternalDocsMembers(docs, object);
}

void StandaloneSchemaWriter::writeExtensions(const Node* node, jv::JV* object) {
  writeExtensionMembers(node, object);
}

void writeToString(const Schema* schema, std::string& text, FileFormat format) {
  jv::JVDoc doc;
  StandaloneSchemaWriter writer;
  writer.writeSchema(schema, doc.setRoot(jv::JV::Type::Object));
  jv::writeString(doc, text, format);
}

}  // namespace zarvane::openapi
