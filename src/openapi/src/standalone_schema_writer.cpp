/*
 * Writes one schema of the model as a JSON Schema that stands on its own. write() sets up an
 * emitter and enters writeSchemaObject, which opens an object and has writeSchema fill it; child
 * schemas go through writeSubschema, which either recurses for an inline schema or writes a "$ref"
 * for a reference. Fills may run after the function that made them has returned, so they capture
 * pointers and references into the model, which must stay unchanged during a write. The emitter
 * pointer and the stack belong to the write in progress, so one writer cannot serve two writes at
 * once.
 */
#include "openapi/src/standalone_schema_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "jv/src/text_sink.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/writer_values.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

using namespace writing;

namespace {

// The dialect the schema declares, or the nearest enclosing schema does: a schema written
// on its own keeps the dialect it was read in.
const SchemaDialect* declaredDialect(const Schema* schema) {
  // Bounded by the document's nesting of schemas, which the readers bound.
  for (const Node* node = schema; node != nullptr && node->nodeType() == NodeType::Schema; node = node->parent()) {
    // The walk starts at the schema itself, so its own dialect wins over an outer one, and it ends
    // at the first ancestor that is not a schema.
    if (const SchemaDialect* declared = static_cast<const Schema*>(node)->dialect()) return declared;
  }
  // With null, writeSchema leaves "$schema" out.
  return nullptr;
}

// JSON Schema holds an exclusive bound as the number under "exclusiveMinimum"; the flag
// form of OpenAPI 3.0 is turned into it, since validators read the keyword as a number.
void writeBound(const std::optional<number::Number>& bound, const ExclusiveBound& exclusive, ObjectOut& out,
                std::string_view inclusiveName, std::string_view exclusiveName) {
  // The flag picks the name for the one number: a minimum of 5 with true becomes
  // "exclusiveMinimum": 5, and with false "minimum": 5. A flag without a bound writes nothing, as
  // there is no number to give.
  if (const bool* flag = std::get_if<bool>(&exclusive)) {
    if (bound) out.number(*flag ? exclusiveName : inclusiveName, *bound);
    return;
  }
  // In the number form the two bounds are independent, so both keywords may be written, each with
  // its own number.
  out.optionalNumber(inclusiveName, bound);
  if (const auto* value = std::get_if<number::Number>(&exclusive)) out.number(exclusiveName, *value);
}

// "dependentRequired": each property with the names it requires, in the author's order.
void writeDependentRequired(const DependentRequired& pairs, ObjectOut& out) {
  if (pairs.empty()) return;
  // Written when their turn comes: the fills hold a pointer to the model's list and views
  // of its strings.
  out.object("dependentRequired", [list = &pairs](ObjectOut& entries) {
    // The list holds one pair per required name, so a property can occur several times, while an
    // object needs each key once. The properties are gathered in order of first appearance, then
    // each collects its names: the pairs (a, b), (c, d), (a, e) give "a": ["b", "e"] and "c":
    // ["d"].
    std::vector<std::string_view> properties;
    for (const auto& [property, required] : *list) {
      if (std::find(properties.begin(), properties.end(), property) == properties.end()) properties.push_back(property);
    }
    for (const std::string_view property : properties) {
      entries.array(property, [list, property](ArrayOut& names) {
        for (const auto& [owner, required] : *list) {
          if (owner == property) names.string(required);
        }
      });
    }
  });
}

}  // namespace

void StandaloneSchemaWriter::write(const Schema* schema, jv::ValueSink& sink) {
  OrderedEmitter emitter(sink);
  // The emitter is a local of this call, so emitter_ is reset on both ways out and does not keep
  // pointing at a destroyed object.
  emitter_ = &emitter;
  // A write that threw skipped its pop_back calls. Schemas left over from it would be taken for
  // open ones and written as empty objects.
  stack.clear();
  try {
    writeSchemaObject(schema);
  } catch (...) {
    emitter_ = nullptr;
    throw;
  }
  emitter_ = nullptr;
}

void StandaloneSchemaWriter::writeSchemaObject(const Schema* schema) {
  // A schema met again inside itself is written as {}, which accepts any value, and this ends the
  // recursion. Schemas are compared by address and leave the stack when done, so one that appears
  // twice side by side is written in full both times.
  if (std::find(stack.begin(), stack.end(), schema) != stack.end()) {
    emitter_->writeObject([](ObjectOut&) {});
    return;
  }
  // On the stack until the members' values are written too.
  stack.push_back(schema);
  emitter_->writeObject([this, schema](ObjectOut& out) { writeSchema(schema, out); });
  stack.pop_back();
}

void StandaloneSchemaWriter::writeSubschema(const Node* node) {
  // A node that yields no schema is written as {}. In a list this keeps the place of the entry,
  // which matters for "prefixItems", where position decides which item a schema applies to. Later
  // branches can then rely on a schema being there.
  const auto* schema = resolveAs<const Schema>(node);
  if (schema == nullptr) {
    emitter_->writeObject([](ObjectOut&) {});
  } else if (node->nodeType() == NodeType::Reference) {
    // The text is made from the schema the reference resolves to, not from the reference as
    // written. The target's members are not written here, so schemas that refer to each other do
    // not recurse.
    emitter_->writeObject([this, schema](ObjectOut& out) { out.string("$ref", referenceText_(schema)); });
  } else {
    writeSchemaObject(schema);
  }
}

void StandaloneSchemaWriter::writeSchema(const Schema* schema, ObjectOut& out) {
  if (const SchemaDialect* dialect = declaredDialect(schema)) {
    // Bounds are written as numbers (see writeBound), which drafts 4 and 5 do not read: their
    // schemas are named as draft 6, the first with number bounds, that kept the rest of theirs.
    out.string("$schema", (dialect->boundsWithFlags() ? &SchemaDialect::Draft6 : dialect)->uri());
  }
  out.optionalString("title", schema->title());
  out.optionalString("description", schema->description());
  writeTypeWords(schema, out, false);
  if (schema->format()) out.string("format", schema->format()->name());
  writeEnum(schema, out);
  out.optionalNumber("multipleOf", schema->multipleOf());
  writeBound(schema->maximum(), schema->exclusiveMaximum(), out, "maximum", "exclusiveMaximum");
  writeBound(schema->minimum(), schema->exclusiveMinimum(), out, "minimum", "exclusiveMinimum");
  out.optionalCount("maxLength", schema->maxLength());
  out.optionalCount("minLength", schema->minLength());
  out.optionalString("pattern", schema->pattern());
  out.optionalCount("maxItems", schema->maxItems());
  out.optionalCount("minItems", schema->minItems());
  // Left out when false, which is what JSON Schema assumes for a missing "uniqueItems".
  if (schema->uniqueItems()) out.boolean("uniqueItems", true);
  const auto writeList = [&](const NodeList& list, const char* name) {
    if (list.empty()) return;
    // The fill ignores its ArrayOut because writeSubschema writes through emitter_. The captured
    // list is the model's own, so it is still there when the fill runs after writeList has
    // returned.
    out.array(name, [this, &list](ArrayOut&) {
      for (const auto& node : list) writeSubschema(node.get());
    });
  };
  const auto writeMap = [&](const NodeMap& map, const char* name) {
    if (map.empty()) return;
    out.object(name, [this, &map](ObjectOut& entries) {
      for (const auto& [key, node] : map) {
        // The raw pointer is copied into the fill, since the loop variables may be gone by the
        // time it runs.
        entries.value(key, [this, node = node.get()](ValueOut&) { writeSubschema(node); });
      }
    });
  };
  // Unlike a list or map entry, a slot without a schema is omitted with its keyword: an absent
  // "not" puts no limit on a value, whereas "not": {} would reject every value.
  const auto writeSlot = [&](const Node* node, const char* name) {
    if (resolveAs<const Schema>(node)) out.value(name, [this, node](ValueOut&) { writeSubschema(node); });
  };
  writeList(schema->prefixItemNodes(), "prefixItems");
  writeSlot(schema->itemsNode(), "items");
  writeSlot(schema->additionalItemsNode(), "additionalItems");
  writeSlot(schema->containsNode(), "contains");
  out.optionalCount("maxContains", schema->maxContains());
  out.optionalCount("minContains", schema->minContains());
  writeSlot(schema->unevaluatedItemsNode(), "unevaluatedItems");
  out.optionalCount("maxProperties", schema->maxProperties());
  out.optionalCount("minProperties", schema->minProperties());
  writeRequired(schema, out);
  writeDependentRequired(schema->dependentRequired(), out);
  writeMap(schema->properties(), "properties");
  writeMap(schema->patternProperties(), "patternProperties");
  writeSlot(schema->additionalPropertiesNode(), "additionalProperties");
  writeSlot(schema->propertyNamesNode(), "propertyNames");
  writeMap(schema->dependentSchemas(), "dependentSchemas");
  writeSlot(schema->unevaluatedPropertiesNode(), "unevaluatedProperties");
  writeList(schema->allOfNodes(), "allOf");
  writeList(schema->oneOfNodes(), "oneOf");
  writeList(schema->anyOfNodes(), "anyOf");
  writeSlot(schema->notNode(), "not");
  writeSlot(schema->ifNode(), "if");
  writeSlot(schema->thenNode(), "then");
  writeSlot(schema->elseNode(), "else");
  writeSchemaObjects(*this, schema, out);
}

void StandaloneSchemaWriter::writeDiscriminator(const Discriminator* discriminator, ObjectOut& out) {
  writeDiscriminatorMembers(discriminator, nullptr, out);
}

void StandaloneSchemaWriter::writeXml(const XML* xml, ObjectOut& out) { writeXmlMembers(xml, nullptr, out); }

void StandaloneSchemaWriter::writeExternalDocs(const ExternalDocumentation* docs, ObjectOut& out) {
  writeExternalDocsMembers(docs, out);
}

void StandaloneSchemaWriter::writeExtensions(const Node* node, ObjectOut& out) { writeExtensionMembers(node, out); }

void writeToString(const Schema* schema, std::string& text, FileFormat format,
                   const StandaloneSchemaWriter::ReferenceText& referenceText) {
  const std::unique_ptr<jv::TextSink> sink = jv::makeTextSink(format);
  StandaloneSchemaWriter writer(referenceText);
  writer.write(schema, *sink);
  // Assigned after the whole schema has been written, so when write() throws, text keeps its
  // earlier content.
  text = sink->finish();
}

}  // namespace zarvane::openapi
