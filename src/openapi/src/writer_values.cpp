#include "openapi/src/writer_values.h"

#include <algorithm>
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

void writeString(const std::string& value, jv::JV* object, std::string_view name) {
  object->setStringProperty(name, value);
}

void writeOptionalString(const std::optional<std::string>& value, jv::JV* object, std::string_view name) {
  if (value) object->setStringProperty(name, *value);
}

void writeBoolean(bool value, jv::JV* object, std::string_view name) { object->setBoolProperty(name, value); }

void writeOptionalBoolean(bool value, jv::JV* object, std::string_view name, bool defaultValue) {
  if (value != defaultValue) object->setBoolProperty(name, value);
}

bool given(const jv::JV* source, std::string_view name) { return source && source->hasProperty(name); }

const jv::JV* givenMember(const jv::JV* source, std::string_view name) {
  return given(source, name) ? source->property(name) : nullptr;
}

void writeFlag(bool value, const jv::JV* source, jv::JV* object, std::string_view name, bool defaultValue) {
  if (value != defaultValue || given(source, name)) object->setBoolProperty(name, value);
}

void writeNumber(const number::Number& value, jv::JV* object, std::string_view name) {
  object->setNumberProperty(name, value);
}

void writeOptionalNumber(const std::optional<number::Number>& value, jv::JV* object, std::string_view name) {
  if (value) object->setNumberProperty(name, *value);
}

void writeOptionalCount(const std::optional<std::uint64_t>& value, jv::JV* object, std::string_view name) {
  if (value) object->setUIntProperty(name, *value);
}

void writeExtensionMembers(const Node* node, jv::JV* object) {
  for (const auto& [name, value] : node->extensions()) object->setProperty(name, value->clone());
}

void writeExternalDocsMembers(const ExternalDocumentation* docs, jv::JV* object) {
  writeString(docs->url(), object, "url");
  writeOptionalString(docs->description(), object, "description");
  writeExtensionMembers(docs, object);
}

void writeDiscriminatorMembers(const Discriminator* discriminator, const jv::JV* source, jv::JV* object) {
  writeString(discriminator->propertyName(), object, "propertyName");
  if (!discriminator->mapping().empty() || given(source, "mapping")) {
    jv::JV* mapping = object->setObjectProperty("mapping");
    for (const auto& [value, target] : discriminator->mapping()) mapping->setStringProperty(value, target);
  }
  writeExtensionMembers(discriminator, object);
}

void writeXmlMembers(const XML* xml, const jv::JV* source, jv::JV* object) {
  writeOptionalString(xml->name(), object, "name");
  writeOptionalString(xml->xmlNamespace(), object, "namespace");
  writeOptionalString(xml->prefix(), object, "prefix");
  writeFlag(xml->attribute(), source, object, "attribute");
  writeFlag(xml->wrapped(), source, object, "wrapped");
  writeExtensionMembers(xml, object);
}

void writeTypeWords(const Schema* schema, jv::JV* object, bool skipNull) {
  // Every schema has its types written: no heap list for them.
  std::array<SchemaType, 16> types{};
  std::size_t count = 0;
  for (std::uint32_t index = 0; index < schema->typeCount() && count < types.size(); ++index) {
    const SchemaType type = schema->typeAt(index);
    if (!(skipNull && type == SchemaType::Null)) types[count++] = type;
  }
  if (count == 1) {
    object->setStringProperty("type", schemaTypeToString(types.front()));
  } else if (count > 1) {
    jv::JV* array = object->setArrayProperty("type");
    for (std::size_t index = 0; index < count; ++index) array->addString(schemaTypeToString(types[index]));
  }
}

void writeEnum(const Schema* schema, jv::JV* object) {
  if (schema->enumValues().empty()) return;
  jv::JV* array = object->setArrayProperty("enum");
  for (const auto& value : schema->enumValues()) array->add(value->clone());
}

namespace {

void writeExclusiveBound(const ExclusiveBound& bound, jv::JV* object, std::string_view name) {
  std::visit(
      [&](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, bool>) {
          object->setBoolProperty(name, held);
        } else if constexpr (std::is_same_v<Held, number::Number>) {
          object->setNumberProperty(name, held);
        }
      },
      bound);
}

}  // namespace

void writeNumericBounds(const Schema* schema, jv::JV* object) {
  writeOptionalNumber(schema->multipleOf(), object, "multipleOf");
  writeOptionalNumber(schema->maximum(), object, "maximum");
  writeExclusiveBound(schema->exclusiveMaximum(), object, "exclusiveMaximum");
  writeOptionalNumber(schema->minimum(), object, "minimum");
  writeExclusiveBound(schema->exclusiveMinimum(), object, "exclusiveMinimum");
}

void writeRequired(const Schema* schema, jv::JV* object) {
  if (schema->required().empty()) return;
  std::vector<std::string_view> names(schema->required().begin(), schema->required().end());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  jv::JV* array = object->setArrayProperty("required");
  for (std::string_view name : names) array->addString(name);
}

}  // namespace zarvane::openapi::writing
