/*
 * Writes parts of an OpenAPI node tree as object members through an ObjectOut: extensions,
 * external docs, discriminator, XML hints, and a schema's types, enum, numeric bounds and required
 * names. The functions keep no state between calls; each reads a node and hands its values to the
 * sink in a fixed order. Some also take the JV object the node was read from, which tells whether
 * an empty or default member was there and how a map's keys were ordered. Nested objects and
 * arrays are filled by callbacks that capture node pointers, so the nodes must live until those
 * have run.
 */
#include "openapi/src/writer_values.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "jv/src/jv.h"
#include "number/src/number.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi::writing {

// A null source answers false, so without one the caller's test on the value decides alone.
bool given(const jv::JV* source, std::string_view name) { return source && source->hasProperty(name); }

// A null or non-object source, a missing member and a member that is not an object all end in an
// empty KeyOrder.
jv::KeyOrder givenOrder(const jv::JV* source, std::string_view name) {
  const jv::JV* member = source != nullptr && source->type() == jv::JV::Type::Object ? source->property(name) : nullptr;
  return member != nullptr && member->type() == jv::JV::Type::Object ? member->object().recordedOrder()
                                                                     : jv::KeyOrder();
}

// The writers here call this last, so extensions follow the fixed members.
void writeExtensionMembers(const Node* node, ObjectOut& out) {
  for (const auto& [name, value] : node->extensions()) out.copy(name, *value);
}

void writeExternalDocsMembers(const ExternalDocumentation* docs, ObjectOut& out) {
  out.string("url", docs->url());
  out.optionalString("description", docs->description());
  writeExtensionMembers(docs, out);
}

void writeDiscriminatorMembers(const Discriminator* discriminator, const jv::JV* source, ObjectOut& out) {
  out.string("propertyName", discriminator->propertyName());
  // An empty mapping is written only if the source had one: "mapping": {} survives a rewrite,
  // while a discriminator built without entries or source gets no such member.
  if (!discriminator->mapping().empty() || given(source, "mapping")) {
    // The order is worked out now and held by the callback, which then needs no source.
    out.object("mapping", [discriminator, order = givenOrder(source, "mapping")](ObjectOut& mapping) {
      for (const auto& [value, target] : discriminator->mapping()) mapping.string(value, target);
      mapping.follow(order);
    });
  }
  writeExtensionMembers(discriminator, out);
}

void writeXmlMembers(const XML* xml, const jv::JV* source, ObjectOut& out) {
  out.optionalString("name", xml->name());
  out.optionalString("namespace", xml->xmlNamespace());
  out.optionalString("prefix", xml->prefix());
  // A plain bool cannot tell a written false from an absent one, so the source goes along with
  // both flags.
  out.flag("attribute", xml->attribute(), source);
  out.flag("wrapped", xml->wrapped(), source);
  writeExtensionMembers(xml, out);
}

namespace {

// The schema's types in the order added, without "null" when skipNull is set.
template <typename Use>
void forEachType(const Schema* schema, bool skipNull, const Use& use) {
  for (std::uint32_t index = 0; index < schema->typeCount(); ++index) {
    const SchemaType type = schema->typeAt(index);
    if (!(skipNull && type == SchemaType::Null)) use(type);
  }
}

}  // namespace

// Counts first, because the shape depends on what skipNull leaves: string and null give the single
// word "string" with it and an array of two without it. Null alone under skipNull leaves nothing,
// and no member is written.
void writeTypeWords(const Schema* schema, ObjectOut& out, bool skipNull) {
  std::size_t count = 0;
  SchemaType only{};
  forEachType(schema, skipNull, [&](SchemaType type) {
    only = type;
    ++count;
  });
  if (count == 1) {
    out.value("type", [only](ValueOut& sink) { sink.string(schemaTypeToString(only)); });
  } else if (count > 1) {
    out.array("type", [schema, skipNull](ArrayOut& words) {
      forEachType(schema, skipNull, [&](SchemaType type) { words.string(schemaTypeToString(type)); });
    });
  }
}

void writeEnum(const Schema* schema, ObjectOut& out) {
  if (!schema->hasEnum()) return;
  // With both keywords present, the const value is the front of enumValues() and the enum list is
  // held apart in enumBesideConst(). The emptiness test guards the front() call below.
  const bool besideConst = schema->hasEnumBesideConst() && !schema->enumValues().empty();
  if (besideConst) out.copy("const", *schema->enumValues().front());
  out.array("enum", [schema, besideConst](ArrayOut& values) {
    for (const auto& value : besideConst ? schema->enumBesideConst() : schema->enumValues()) values.copy(*value);
  });
}

namespace {

// A bound is held as a flag or as a number, and a flag of false is passed on too. Any other state
// of the variant writes nothing.
void writeExclusiveBound(const ExclusiveBound& bound, ObjectOut& out, std::string_view name) {
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, bool>) {
          out.boolean(name, held);
        } else if constexpr (std::is_same_v<Held, ::number::Number>) {
          out.number(name, held);
        }
      },
      bound);
}

}  // namespace

void writeNumericBounds(const Schema* schema, ObjectOut& out) {
  out.optionalNumber("multipleOf", schema->multipleOf());
  out.optionalNumber("maximum", schema->maximum());
  writeExclusiveBound(schema->exclusiveMaximum(), out, "exclusiveMaximum");
  out.optionalNumber("minimum", schema->minimum());
  writeExclusiveBound(schema->exclusiveMinimum(), out, "exclusiveMinimum");
}

void writeRequired(const Schema* schema, ObjectOut& out) {
  if (schema->required().empty()) return;
  // In the author's order, a repeat kept: a rewrite changes no list it did not mean to.
  out.array("required", [schema](ArrayOut& array) {
    for (const std::string& name : schema->required()) array.string(name);
  });
}

}  // namespace zarvane::openapi::writing
