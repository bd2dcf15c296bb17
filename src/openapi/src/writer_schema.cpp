// The document writer's schemas.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/reader_members.h"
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

// The names that property requires, each once, in byte order.
std::vector<std::string_view> requiredBy(const Schema* schema, std::string_view property) {
  std::vector<std::string_view> names;
  // Each pair names one owner and one required name, so a property that requires several names has
  // several pairs, and the whole list is scanned for each property asked about.
  for (const auto& [owner, required] : schema->dependentRequired()) {
    if (owner == property) names.push_back(required);
  }
  std::sort(names.begin(), names.end());
  // std::unique drops only equal neighbours, so the sort has to come first. The views point into
  // the schema's strings, which must outlive them.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The members of a schema's source object under the schema keywords, found in one pass over
// its keys: a search for each keyword asked costs more. None without a source object.
class GivenKeywords {
 public:
  explicit GivenKeywords(const jv::JV* source) {
    // A null source, or one that is no object (a boolean schema), leaves members_ empty, so that
    // member() answers null and has() false for every keyword.
    if (source != nullptr && source->type() == jv::JV::Type::Object) members_.emplace(*source);
  }

  // The member, or null.
  const jv::JV* member(SchemaMembers::Key keyword) const { return members_ ? members_->property(keyword) : nullptr; }
  bool has(SchemaMembers::Key keyword) const { return member(keyword) != nullptr; }

 private:
  std::optional<SchemaMembers> members_;
};

// The schema a slot's node is or leads to: mostly the node itself, told by its type without a cast.
const Schema* schemaOf(const Node* node) {
  // Null when a node leads to no schema; the callers below then write nothing for that slot or
  // list entry.
  return node->nodeType() == NodeType::Schema ? static_cast<const Schema*>(node) : resolveAs<const Schema>(node);
}

}  // namespace

// Tries the shortest form first: the unchanged source as it was read, then a bare true or false
// where writeBooleanSchemas is set, then an object whose members writeSchema gathers. The first
// two return before the nesting check and never enter writing_.
void Writer::writeSchemaValue(const Schema* schema, ValueOut& sink) {
  // A boolean schema read as such is written so, as any unchanged schema.
  if (const jv::JV* source = unchangedSource(schema)) {
    sink.copy(*source);
    return;
  }
  if (writeBooleanSchemas) {
    if (schema->isTruthy()) {
      sink.boolean(true);
      return;
    }
    if (schema->isFalsy()) {
      sink.boolean(false);
      return;
    }
  }
  // With 4095 schemas on the stack one more may still be pushed; with 4096 the next one throws.
  // The test comes before the push, so a refused schema is not left on the stack.
  if (writing_.size() >= maxSchemaNesting) throw std::runtime_error("Schema nesting is too deep to write");
  // On the stack until the members' values are written too, which happens after the
  // members are gathered.
  writing_.push_back(schema);
  emitter_->writeObject([this, schema](ObjectOut& out) { writeSchema(schema, out); });
  // A finished schema must leave the stack, or writeInlinedSchema would take it for an enclosing
  // one and keep a reference to it in a later sibling as a reference.
  writing_.pop_back();
}

// Gathers one member for a node. A reference stays a reference here, unlike in writeInlinedSchema.
// The value is written after this method has returned, so the node and the characters behind name
// must live until the write ends.
void Writer::writeSchemaSlot(const Node* node, ObjectOut& out, std::string_view name) {
  prefetchSource(node);
  if (node->nodeType() == NodeType::Reference) {
    out.object(name, [this, node](ObjectOut& object) { writeReference(static_cast<const Reference*>(node), object); });
  } else if (const auto* schema = schemaOf(node)) {
    out.value(name, [this, schema](ValueOut& sink) { writeSchemaValue(schema, sink); });
  }
}

// Skips the first entries of the list, and adds no member when none remain: a list of one entry
// with first at 1 leaves no empty array behind.
void Writer::writeSchemaList(const NodeList& list, ObjectOut& out, std::string_view name, std::size_t first) {
  if (list.size() <= first) return;
  // The list is captured by reference and read when the array's turn comes, after this call has
  // ended, so it must be the model's own list and not a temporary.
  out.array(name, [this, &list, first](ArrayOut& array) {
    for (auto entry = list.begin() + static_cast<std::ptrdiff_t>(first); entry != list.end(); ++entry) {
      const Node* node = entry->get();
      if (node->nodeType() == NodeType::Reference) {
        array.object([this, node](ObjectOut& object) { writeReference(static_cast<const Reference*>(node), object); });
      } else if (const auto* schema = schemaOf(node)) {
        // Elements are not deferred as members are: the array has been started by now, and each
        // one goes straight to the sink in list order.
        writeSchemaValue(schema, array.sink());
      }
    }
  });
}

void Writer::writeSchemaMap(const NodeMap& map, ObjectOut& out, std::string_view name, jv::KeyOrder order,
                            bool keepEmpty) {
  // An empty map is written as {} only if the caller asks for it, which the callers do when the
  // source object had the keyword.
  if (map.empty() && !keepEmpty) return;
  out.object(name, [this, &map, order](ObjectOut& entries) {
    for (const auto& [key, node] : map) writeSchemaSlot(node.get(), entries, key);
    // The order is read once the fill has returned, so it may be set after the entries are
    // gathered. Entries it doesn't name follow in key byte order.
    entries.follow(order);
  });
}

// Writes the schema a reference leads to in place of the reference. The reference itself is
// written when it leads to no schema, when the copies are used up, or when its schema is being
// written already.
void Writer::writeInlinedSchema(const Node* node, ObjectOut& out, std::string_view name) {
  if (node == nullptr) return;
  const auto* schema = resolveAs<const Schema>(node);
  const bool reference = node->nodeType() == NodeType::Reference;
  // A schema whose "contentSchema" refers to itself is on writing_ by now, so the search ends the
  // cycle. The count bounds growth without cycles: if each schema refers to the next from two
  // inlined slots, thirteen levels could take 2 + 4 + ... + 8192 = 16382 copies.
  if (reference &&
      (schema == nullptr || inlinedCopies_ >= maxInlinedCopies ||
       std::find(writing_.begin(), writing_.end(), schema) != writing_.end())) {
    out.object(name, [this, node](ObjectOut& object) { writeReference(static_cast<const Reference*>(node), object); });
    return;
  }
  if (schema == nullptr) return;
  // Only a followed reference uses up a copy; a schema held directly in the slot is no duplicate.
  if (reference) ++inlinedCopies_;
  out.value(name, [this, schema](ValueOut& sink) { writeSchemaValue(schema, sink); });
}

// Gathers the members in a fixed sequence that doesn't decide the output: the order set at the end
// does, with keys it lacks in byte order after it. If a key is gathered twice, the later one is
// written.
void Writer::writeSchema(const Schema* schema, ObjectOut& out) {
  if (beginObject(schema, out)) return;
  const jv::JV* source = sourceOf(schema);
  const GivenKeywords given(source);

  out.optionalString("$id", schema->id());
  if (schema->dialect()) out.string("$schema", schema->dialect()->uri());
  out.optionalString("title", schema->title());
  out.optionalString("description", schema->description());
  out.optionalString("$comment", schema->comment());
  out.optionalString("$anchor", schema->anchor());
  out.optionalString("$dynamicAnchor", schema->dynamicAnchor());
  out.optionalString("$dynamicRef", schema->dynamicRef());
  out.optionalString("$vocabulary", schema->vocabulary());
  if (const jv::JV* value = schema->defaultValue()) out.copy("default", *value);
  // OpenAPI 3.0 has no "null" type, and a "nullable" the author wrote stays as written.
  const jv::JV* givenNullable = given.member("nullable");
  // A "nullable" that is no boolean counts as given, but says neither yes nor no.
  const bool givenBoolean = givenNullable && givenNullable->type() == jv::JV::Type::Boolean;
  const bool notNullable = givenBoolean && !givenNullable->boolean();
  // A "nullable" beside no type changes nothing in the model, so it is kept as given.
  const bool typelessNullable = givenBoolean && givenNullable->boolean() && schema->typeCount() == 0;
  // For a string-or-null schema with no "nullable" given, nullableForm_ decides. A given false
  // wins over the null type and is written back as false; a given true beside no type stays true.
  const bool nullable =
      typelessNullable || (schema->hasType(SchemaType::Null) && !notNullable && (nullableForm_ || givenNullable));
  writeTypeWords(schema, out, nullable);
  if (nullable || notNullable) out.boolean("nullable", nullable);
  if (schema->format()) out.string("format", schema->format()->name());
  // With two values, or with hasEnumBesideConst, the values go through writeEnum even if
  // writeConst is set.
  if (writeConst && schema->enumValues().size() == 1 && !schema->hasEnumBesideConst()) {
    out.copy("const", *schema->enumValues().front());
  } else {
    writeEnum(schema, out);
  }
  // A false flag is written only if the source had the key, so an explicit "deprecated": false
  // survives and an absent one isn't added.
  out.flag("deprecated", schema->deprecated(), given.has("deprecated"));
  out.flag("readOnly", schema->readOnly(), given.has("readOnly"));
  out.flag("writeOnly", schema->writeOnly(), given.has("writeOnly"));
  if (!schema->definitions().empty() || given.has("$defs") || given.has("definitions")) {
    // The reader records the map under one name, whichever keyword the source used.
    const jv::JV* defs = given.member("$defs");
    writeSchemaMap(schema->definitions(), out, "$defs",
                   memberOrder(schema, "definitions", defs ? defs : given.member("definitions")), true);
  }
  if (const jv::JV* example = schema->embeddedExample()) out.copy("example", *example);
  const jv::JV* givenExamples = given.member("examples");
  // With no examples in the model, the source's form decides: [] comes back as an array and {} as
  // an object, while a value of another type adds no member here.
  const bool emptyGiven = schema->exampleValues().empty() && schema->examples().empty() && givenExamples;
  if (!schema->exampleValues().empty() || (emptyGiven && givenExamples->type() == jv::JV::Type::Array)) {
    out.array("examples", [schema](ArrayOut& list) {
      for (const auto& value : schema->exampleValues()) list.copy(*value);
    });
  } else if (!schema->examples().empty() || (emptyGiven && givenExamples->type() == jv::JV::Type::Object)) {
    out.object("examples", [this, schema, givenExamples](ObjectOut& examples) {
      for (const auto& [name, value] : schema->examples()) examples.copy(name, *value);
      examples.follow(memberOrder(schema, "examples", givenExamples));
    });
  }
  writeNumericBounds(schema, out);
  out.optionalCount("maxLength", schema->maxLength());
  out.optionalCount("minLength", schema->minLength());
  out.optionalString("pattern", schema->pattern());
  out.optionalString("contentEncoding", schema->contentEncoding());
  out.optionalString("contentMediaType", schema->contentMediaType());
  // No null test is needed at this call, as writeInlinedSchema returns on a null node;
  // writeSchemaSlot reads the node at once, so its callers test first.
  writeInlinedSchema(schema->contentSchemaNode(), out, "contentSchema");
  out.optionalCount("maxItems", schema->maxItems());
  out.optionalCount("minItems", schema->minItems());
  out.flag("uniqueItems", schema->uniqueItems(), given.has("uniqueItems"));
  writeSchemaList(schema->prefixItemNodes(), out, "prefixItems");
  if (const Node* node = schema->itemsNode()) writeSchemaSlot(node, out, "items");
  if (const Node* node = schema->additionalItemsNode()) writeSchemaSlot(node, out, "additionalItems");
  if (const Node* node = schema->containsNode()) writeSchemaSlot(node, out, "contains");
  out.optionalCount("maxContains", schema->maxContains());
  out.optionalCount("minContains", schema->minContains());
  writeInlinedSchema(schema->unevaluatedItemsNode(), out, "unevaluatedItems");
  out.optionalCount("maxProperties", schema->maxProperties());
  out.optionalCount("minProperties", schema->minProperties());
  // Keeps an empty "required" the source had, as []. Should writeRequired gather the key too, its
  // member comes later and replaces this one.
  if (schema->required().empty() && given.has("required")) out.array("required", [](ArrayOut&) {});
  writeRequired(schema, out);
  if (!schema->properties().empty() || given.has("properties")) {
    writeSchemaMap(schema->properties(), out, "properties",
                   memberOrder(schema, "properties", given.member("properties")), true);
  }
  if (!schema->patternProperties().empty() || given.has("patternProperties")) {
    writeSchemaMap(schema->patternProperties(), out, "patternProperties",
                   memberOrder(schema, "patternProperties", given.member("patternProperties")), true);
  }
  if (const Node* node = schema->additionalPropertiesNode()) writeSchemaSlot(node, out, "additionalProperties");
  if (const Node* node = schema->propertyNamesNode()) writeSchemaSlot(node, out, "propertyNames");
  if (schema->hasDependentRequired() || given.has("dependentRequired")) {
    out.object("dependentRequired", [schema](ObjectOut& dependent) {
      for (const auto& [property, required] : schema->dependentRequired()) {
        // A property with two pairs, such as (a, b) and (a, c), is gathered twice under one key.
        // The emitter writes just the last, and as each would list every name, the result is "a":
        // ["b", "c"].
        dependent.array(property, [schema, name = std::string_view(property)](ArrayOut& names) {
          for (std::string_view required : requiredBy(schema, name)) names.string(required);
        });
      }
    });
  }
  // No order is passed, so the entries come out in key byte order.
  writeSchemaMap(schema->dependentSchemas(), out, "dependentSchemas", {}, given.has("dependentSchemas"));
  writeInlinedSchema(schema->unevaluatedPropertiesNode(), out, "unevaluatedProperties");
  // A schema read from an object with "$ref" holds it as its first "allOf" entry (see the
  // reader); it goes back where the author wrote it, with the other entries left as "allOf".
  const NodeList& allOf = schema->allOfNodes();
  std::size_t allOfFirst = 0;
  // A source with "$ref" X and "allOf" [Y] is held as [X, Y] and written as the two keywords
  // again. Without "$ref" in the source, a leading reference is an ordinary entry and stays in
  // "allOf".
  if (!allOf.empty() && allOf.front()->nodeType() == NodeType::Reference && given.has("$ref")) {
    const auto* alias = static_cast<const Reference*>(allOf.front().get());
    writeReferenceText(alias, sourceOf(alias), out);
    allOfFirst = 1;
  }
  writeSchemaList(allOf, out, "allOf", allOfFirst);
  writeSchemaList(schema->oneOfNodes(), out, "oneOf");
  writeSchemaList(schema->anyOfNodes(), out, "anyOf");
  if (const Node* node = schema->notNode()) writeSchemaSlot(node, out, "not");
  if (const Node* node = schema->ifNode()) writeSchemaSlot(node, out, "if");
  if (const Node* node = schema->thenNode()) writeSchemaSlot(node, out, "then");
  if (const Node* node = schema->elseNode()) writeSchemaSlot(node, out, "else");
  writeSchemaObjects(*this, schema, out);
  out.follow(orderOf(schema, source));
}

void Writer::writeDiscriminator(const Discriminator* discriminator, ObjectOut& out) {
  // When beginObject returns true, nothing more is gathered and no order is set, as in
  // writeSchema.
  if (beginObject(discriminator, out)) return;
  const jv::JV* source = sourceOf(discriminator);
  writeDiscriminatorMembers(discriminator, source, out);
  out.follow(orderOf(discriminator, source));
}

void Writer::writeXml(const XML* xml, ObjectOut& out) {
  if (beginObject(xml, out)) return;
  const jv::JV* source = sourceOf(xml);
  writeXmlMembers(xml, source, out);
  // The order comes from the same source the members were compared with, and takes effect once
  // this fill has returned.
  out.follow(orderOf(xml, source));
}

}  // namespace zarvane::openapi
