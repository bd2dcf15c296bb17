// The document writer's schemas.
#include <algorithm>
#include <stdexcept>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/writer_values.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

using namespace writing;

namespace {

// Deeper than any document the reader accepts; a model built in memory gets an error
// instead of a stack overflow.
constexpr std::size_t maxSchemaNesting = 4096;
// Schemas copied into the inlined slots of one document.
constexpr std::uint64_t maxInlinedCopies = 10000;

}  // namespace

void Writer::writeSchemaSlot(const Node* node, jv::JV* object, const std::string& name) {
  if (node->nodeType() == NodeType::Reference) {
    writeReference(static_cast<const Reference*>(node), object, name);
  } else if (const auto* schema = resolveAs<const Schema>(node)) {
    writeSchema(schema, object->setObjectProperty(name));
  }
}

void Writer::writeSchemaList(const NodeList& list, jv::JV* object, const char* name) {
  if (list.empty()) return;
  jv::JV* array = object->setArrayProperty(name);
  for (const auto& node : list) {
    if (node->nodeType() == NodeType::Reference) {
      writeReference(static_cast<const Reference*>(node.get()), array);
    } else if (const auto* schema = resolveAs<const Schema>(node.get())) {
      writeSchema(schema, array->addObject());
    }
  }
}

void Writer::writeSchemaMap(const NodeMap& map, jv::JV* object, const char* name, bool keepEmpty) {
  if (map.empty() && !keepEmpty) return;
  jv::JV* out = object->setObjectProperty(name);
  for (const auto& [key, node] : map) writeSchemaSlot(node.get(), out, key);
}

void Writer::writeInlinedSchema(const Node* node, jv::JV* object, const char* name) {
  if (node == nullptr) return;
  const auto* schema = resolveAs<const Schema>(node);
  const bool reference = node->nodeType() == NodeType::Reference;
  if (reference &&
      (schema == nullptr || inlinedCopies_ >= maxInlinedCopies ||
       std::find(writing_.begin(), writing_.end(), schema) != writing_.end())) {
    writeReference(static_cast<const Reference*>(node), object, name);
    return;
  }
  if (schema == nullptr) return;
  if (reference) ++inlinedCopies_;
  writeSchema(schema, object->setObjectProperty(name));
}

namespace {

// A schema read from an object with "$ref" holds it as its first "allOf" entry (see the
// reader); it goes back where the author wrote it, with the other entries left as "allOf".
void restoreSchemaAlias(jv::JV* object) {
  jv::JV* allOf = object->property("allOf");
  if (allOf == nullptr || allOf->size() == 0) return;
  const jv::JV* first = allOf->at(0);
  const jv::JV* text = first->type() == jv::JV::Type::Object ? first->property("$ref") : nullptr;
  if (text == nullptr) return;
  object->setStringProperty("$ref", text->string());
  allOf->removeAt(0);
  if (allOf->size() == 0) object->removeProperty("allOf");
}

}  // namespace

void Writer::writeSchema(const Schema* schema, jv::JV* object) {
  if (writeBooleanSchemas) {
    if (schema->isTruthy()) {
      object->setBoolean(true);
      return;
    }
    if (schema->isFalsy()) {
      object->setBoolean(false);
      return;
    }
  }
  if (writing_.size() >= maxSchemaNesting) throw std::runtime_error("Schema nesting is too deep to write");
  writing_.push_back(schema);
  const jv::JV* source = sourceOf(schema);

  writeOptionalString(schema->id(), object, "$id");
  if (schema->dialect()) writeString(schema->dialect()->uri(), object, "$schema");
  writeOptionalString(schema->title(), object, "title");
  writeOptionalString(schema->description(), object, "description");
  writeOptionalString(schema->comment(), object, "$comment");
  writeOptionalString(schema->anchor(), object, "$anchor");
  writeOptionalString(schema->dynamicAnchor(), object, "$dynamicAnchor");
  writeOptionalString(schema->dynamicRef(), object, "$dynamicRef");
  writeOptionalString(schema->vocabulary(), object, "$vocabulary");
  if (schema->defaultValue()) object->setProperty("default", schema->defaultValue()->clone());
  // OpenAPI 3.0 has no "null" type, and a "nullable" the author wrote stays as written.
  const jv::JV* givenNullable = givenMember(source, "nullable");
  const bool notNullable = givenNullable && givenNullable->type() == jv::JV::Type::Boolean && !givenNullable->boolean();
  const bool nullable = schema->hasType(SchemaType::Null) && !notNullable && (nullableForm_ || givenNullable);
  writeTypeWords(schema, object, nullable);
  if (nullable || notNullable) writeBoolean(nullable, object, "nullable");
  if (schema->format()) writeString(schema->format()->name(), object, "format");
  if (writeConst && schema->enumValues().size() == 1) {
    object->setProperty("const", schema->enumValues().front()->clone());
  } else {
    writeEnum(schema, object);
  }
  writeFlag(schema->deprecated(), source, object, "deprecated");
  writeFlag(schema->readOnly(), source, object, "readOnly");
  writeFlag(schema->writeOnly(), source, object, "writeOnly");
  if (!schema->definitions().empty() || given(source, "$defs") || given(source, "definitions")) {
    writeSchemaMap(schema->definitions(), object, "$defs", true);
    // The reader records the map under one name, whichever keyword the source used.
    const jv::KeyOrder order = subMapPropOrder(schema, "definitions");
    if (!order.empty()) doc->addProps(*object->property("$defs"), order);
  }
  if (schema->embeddedExample()) object->setProperty("example", schema->embeddedExample()->clone());
  const jv::JV* givenExamples = givenMember(source, "examples");
  const bool emptyGiven = schema->exampleValues().empty() && schema->examples().empty() && givenExamples;
  if (!schema->exampleValues().empty() || (emptyGiven && givenExamples->type() == jv::JV::Type::Array)) {
    jv::JV* list = object->setArrayProperty("examples");
    for (const auto& value : schema->exampleValues()) list->add(value->clone());
  } else if (!schema->examples().empty() || (emptyGiven && givenExamples->type() == jv::JV::Type::Object)) {
    jv::JV* examples = object->setObjectProperty("examples");
    for (const auto& [name, value] : schema->examples()) examples->setProperty(name, value->clone());
    copyPropertyOrder(schema, "examples", object);
  }
  writeNumericBounds(schema, object);
  writeOptionalCount(schema->maxLength(), object, "maxLength");
  writeOptionalCount(schema->minLength(), object, "minLength");
  writeOptionalString(schema->pattern(), object, "pattern");
  writeOptionalString(schema->contentEncoding(), object, "contentEncoding");
  writeOptionalString(schema->contentMediaType(), object, "contentMediaType");
  writeInlinedSchema(schema->contentSchemaNode(), object, "contentSchema");
  writeOptionalCount(schema->maxItems(), object, "maxItems");
  writeOptionalCount(schema->minItems(), object, "minItems");
  writeFlag(schema->uniqueItems(), source, object, "uniqueItems");
  writeSchemaList(schema->prefixItemNodes(), object, "prefixItems");
  if (const Node* node = schema->itemsNode()) writeSchemaSlot(node, object, "items");
  if (const Node* node = schema->additionalItemsNode()) writeSchemaSlot(node, object, "additionalItems");
  if (const Node* node = schema->containsNode()) writeSchemaSlot(node, object, "contains");
  writeOptionalCount(schema->maxContains(), object, "maxContains");
  writeOptionalCount(schema->minContains(), object, "minContains");
  writeInlinedSchema(schema->unevaluatedItemsNode(), object, "unevaluatedItems");
  writeOptionalCount(schema->maxProperties(), object, "maxProperties");
  writeOptionalCount(schema->minProperties(), object, "minProperties");
  if (schema->required().empty() && given(source, "required")) object->setArrayProperty("required");
  writeRequired(schema, object);
  if (!schema->properties().empty() || given(source, "properties")) {
    writeSchemaMap(schema->properties(), object, "properties", true);
    copyPropertyOrder(schema, "properties", object);
  }
  if (!schema->patternProperties().empty() || given(source, "patternProperties")) {
    writeSchemaMap(schema->patternProperties(), object, "patternProperties", true);
    copyPropertyOrder(schema, "patternProperties", object);
  }
  if (const Node* node = schema->additionalPropertiesNode()) writeSchemaSlot(node, object, "additionalProperties");
  if (const Node* node = schema->propertyNamesNode()) writeSchemaSlot(node, object, "propertyNames");
  if (schema->hasDependentRequired() || given(source, "dependentRequired")) {
    jv::JV* dependent = object->setObjectProperty("dependentRequired");
    auto pairs = schema->dependentRequired();
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& [property, required] : pairs) {
      jv::JV* names = dependent->property(property);
      if (names == nullptr) names = dependent->setArrayProperty(property);
      names->addString(required);
    }
  }
  writeSchemaMap(schema->dependentSchemas(), object, "dependentSchemas", given(source, "dependentSchemas"));
  writeInlinedSchema(schema->unevaluatedPropertiesNode(), object, "unevaluatedProperties");
  writeSchemaList(schema->allOfNodes(), object, "allOf");
  if (!schema->allOfNodes().empty() && given(source, "$ref")) restoreSchemaAlias(object);
  writeSchemaList(schema->oneOfNodes(), object, "oneOf");
  writeSchemaList(schema->anyOfNodes(), object, "anyOf");
  if (const Node* node = schema->notNode()) writeSchemaSlot(node, object, "not");
  if (const Node* node = schema->ifNode()) writeSchemaSlot(node, object, "if");
  if (const Node* node = schema->thenNode()) writeSchemaSlot(node, object, "then");
  if (const Node* node = schema->elseNode()) writeSchemaSlot(node, object, "else");
  if (schema->discriminator()) writeDiscriminator(schema->discriminator(), object->setObjectProperty("discriminator"));
  if (schema->xml()) writeXml(schema->xml(), object->setObjectProperty("xml"));
  if (schema->externalDocs()) writeExternalDocs(schema->externalDocs(), object->setObjectProperty("externalDocs"));
  writeExtensions(schema, object);
  copyPropertyOrder(schema, source, object);
  writing_.pop_back();
}

void Writer::writeDiscriminator(const Discriminator* discriminator, jv::JV* object) {
  const jv::JV* source = sourceOf(discriminator);
  writeDiscriminatorMembers(discriminator, source, object);
  copyPropertyOrder(discriminator, source, object);
}

void Writer::writeXml(const XML* xml, jv::JV* object) {
  const jv::JV* source = sourceOf(xml);
  writeXmlMembers(xml, source, object);
  copyPropertyOrder(xml, source, object);
}

}  // namespace zarvane::openapi
