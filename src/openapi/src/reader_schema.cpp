// Reading schemas, with the rules that differ between OpenAPI 3.0 and 3.1.
#include <fmt/format.h>

#include "openapi/src/discriminator.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_keyword_groups.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

void Parser::readSchema(const jv::JV* value, Schema* schema) {
  if (value->type() == jv::JV::Type::Boolean) {
    readResult->addMapping(schema, value);
    if (!value->boolean()) {
      schema->setNot();
    }
    return;
  }
  if (value->type() != jv::JV::Type::Object) {
    addIssue(schema, value, "Schema must be an object or boolean");
    return;
  }
  readResult->addMapping(schema, value);
  const SchemaKeywordGroups groups(*value);
  using Group = SchemaKeywordGroup;
  if (groups.has(Group::Identity)) {
    readOptionalStringProperty(value, "$id", schema, &Schema::setId);
    if (const jv::JV* dialect = value->optionalStringProperty("$schema")) {
      if (const SchemaDialect* found = findDialect(dialect->string())) {
        schema->setDialect(found);
      } else {
        addIssue(schema, dialect, fmt::format("Unknown schema dialect: {}", dialect->string()));
      }
    }
  }
  if (groups.has(Group::Type)) {
    readSchemaType(value, schema);
  }
  if (groups.has(Group::EnumAndConst)) {
    readSchemaEnumAndConst(value, schema);
  }
  readExtensions(value, schema);
  if (groups.has(Group::Title)) {
    readOptionalStringProperty(value, "title", schema, &Schema::setTitle);
  }
  if (groups.has(Group::Description)) {
    readOptionalStringProperty(value, "description", schema, &Schema::setDescription);
  }
  if (groups.has(Group::Identity)) {
    readOptionalStringProperty(value, "$comment", schema, &Schema::setComment);
    readOptionalStringProperty(value, "$anchor", schema, &Schema::setAnchor);
    readOptionalStringProperty(value, "$dynamicAnchor", schema, &Schema::setDynamicAnchor);
    readOptionalStringProperty(value, "$dynamicRef", schema, &Schema::setDynamicRef);
    readOptionalStringProperty(value, "$vocabulary", schema, &Schema::setVocabulary);
  }
  if (groups.has(Group::Annotations)) {
    if (const jv::JV* defaultValue = value->property("default")) {
      schema->setDefaultValue(defaultValue);
    }
    readOptionalBooleanProperty(value, "deprecated", schema, &Schema::setDeprecated);
    readOptionalBooleanProperty(value, "readOnly", schema, &Schema::setReadOnly);
    readOptionalBooleanProperty(value, "writeOnly", schema, &Schema::setWriteOnly);
  }
  if (groups.has(Group::Definitions)) {
    readSchemaDefinitions(value, schema);
  }
  if (groups.has(Group::Nullable)) {
    if (const jv::JV* nullable = value->optionalBooleanProperty("nullable"); nullable && nullable->boolean()) {
      if (is30 || allowNullable) {
        schema->addType(SchemaType::Null);
      }
    }
  }
  if (groups.has(Group::Format)) {
    readSchemaFormat(value, schema);
  }
  if (groups.has(Group::Numeric)) {
    readSchemaNumericKeywords(value, schema);
  }
  if (groups.has(Group::String)) {
    readSchemaStringKeywords(value, schema);
  }
  if (groups.has(Group::Array)) {
    readSchemaArrayKeywords(value, schema);
  }
  if (groups.has(Group::Object)) {
    readSchemaObjectKeywords(value, schema);
  }
  if (groups.has(Group::Reference)) {
    readSchemaAlias(value, schema);
  }
  if (groups.has(Group::Composite)) {
    readSchemaCompositeKeywords(value, schema);
  }
  if (groups.has(Group::Conditional)) {
    readSchemaConditionalKeywords(value, schema);
  }
  if (groups.has(Group::Examples)) {
    readSchemaExamples(value, schema);
  }
  if (groups.has(Group::Children)) {
    readOptionalObjectProperty(value, "discriminator", schema, &Parser::readDiscriminator);
    readOptionalObjectProperty(value, "xml", schema, &Parser::readXML);
    readOptionalObjectProperty(value, "externalDocs", schema, &Parser::readExternalDocs<Schema>);
  }
}

void Parser::readSchemaType(const jv::JV* value, Schema* schema) {
  const jv::JV* type = value->property("type");
  if (type == nullptr) {
    return;
  }
  schema->clearTypes();
  if (type->type() == jv::JV::Type::String) {
    schema->addType(type->string());
  } else if (type->type() == jv::JV::Type::Array) {
    for (const auto& element : type->array()) {
      if (element->type() == jv::JV::Type::String) {
        schema->addType(element->string());
      } else {
        addIssue(schema, element.get(), "Expected string value for schema type");
      }
    }
  } else {
    addIssue(schema, type, "Expected string or array value for schema type");
  }
}

void Parser::readSchemaFormat(const jv::JV* value, Schema* schema) {
  if (const jv::JV* format = value->optionalStringProperty("format")) {
    if (const SchemaFormat* found = findFormat(format->string())) {
      schema->setFormat(found);
    } else {
      addIssue(schema, format, fmt::format("Unknown format: {}", format->string()));
    }
  }
}

void Parser::readSchemaEnumAndConst(const jv::JV* value, Schema* schema) {
  const jv::JV* constant = value->property("const");
  if (constant != nullptr) {
    if (is30) {
      addIssue(schema, value, "const keyword is only supported in OpenAPI 3.1");
    } else {
      schema->addEnum(constant);
    }
  }
  const jv::JV* values = value->property("enum");
  if (values == nullptr) {
    return;
  }
  if (constant != nullptr) {
    addIssue(schema, value, "const and enum keywords are mutually exclusive");
  } else if (values->type() == jv::JV::Type::Array) {
    for (const auto& element : values->array()) {
      schema->addEnum(element.get());
    }
  }
}

void Parser::readSchemaDefinitions(const jv::JV* value, Schema* schema) {
  const jv::JV* definitions = value->optionalObjectProperty("$defs");
  if (definitions != nullptr && value->hasProperty("definitions")) {
    addIssue(schema, value, "definitions and $defs are mutually exclusive");
  }
  if (definitions == nullptr) {
    definitions = value->optionalObjectProperty("definitions");
  }
  if (definitions == nullptr) {
    return;
  }
  for (const auto& [name, entry] : definitions->object()) {
    // An entry that is a "$ref" stays one, so that a rewrite keeps it.
    if (isReferenceObject(entry.get())) {
      readSchemaReference(entry.get(), [&](Schema* target) { return schema->addDefinitionRef(name, target); });
    } else {
      readSchema(entry.get(), schema->addDefinition(name));
    }
  }
}

void Parser::readSchemaNumericKeywords(const jv::JV* value, Schema* schema) {
  auto readExclusive = [&](const char* name, void (Schema::*setFlag)(bool),
                           void (Schema::*setNumber)(const number::Number&)) {
    const jv::JV* bound = value->property(name);
    if (bound == nullptr) {
      return;
    }
    guarded(schema, value, [&] {
      if (is30) {
        if (bound->type() == jv::JV::Type::Boolean) {
          (schema->*setFlag)(bound->boolean());
        } else {
          addIssue(schema, bound, "Expected boolean value");
        }
      } else if (bound->type() == jv::JV::Type::Number) {
        (schema->*setNumber)(bound->number());
      } else {
        addIssue(schema, bound, "Expected numeric value");
      }
    });
  };
  if (const jv::JV* multipleOf = value->optionalNumericProperty("multipleOf")) {
    schema->setMultipleOf(multipleOf->number());
  }
  if (const jv::JV* maximum = value->optionalNumericProperty("maximum")) {
    schema->setMaximum(maximum->number());
  }
  readExclusive("exclusiveMaximum", &Schema::setExclusiveMaximum, &Schema::setExclusiveMaximum);
  if (const jv::JV* minimum = value->optionalNumericProperty("minimum")) {
    schema->setMinimum(minimum->number());
  }
  readExclusive("exclusiveMinimum", &Schema::setExclusiveMinimum, &Schema::setExclusiveMinimum);
}

void Parser::readSchemaCount(const jv::JV* value, const char* name, Schema* schema,
                             void (Schema::*setter)(std::uint64_t)) {
  guarded(schema, value, [&] {
    const jv::JV* count = value->optionalIntegerProperty(name);
    if (count == nullptr) {
      return;
    }
    const long long number = count->number().toLong();
    // A count below zero would wrap to a huge bound in the unsigned field.
    if (number < 0) {
      addIssue(schema, count, fmt::format("A non-negative integer value is expected for '{}'.", name));
      return;
    }
    (schema->*setter)(static_cast<std::uint64_t>(number));
  });
}

void Parser::readSchemaStringKeywords(const jv::JV* value, Schema* schema) {
  readSchemaCount(value, "maxLength", schema, &Schema::setMaxLength);
  readSchemaCount(value, "minLength", schema, &Schema::setMinLength);
  readOptionalStringProperty(value, "pattern", schema, &Schema::setPattern);
  auto readChecked = [&](const char* name, void (Schema::*setter)(std::string)) {
    if (const jv::JV* member = value->optionalStringProperty(name)) {
      guarded(schema, member, [&] { (schema->*setter)(member->string()); });
    }
  };
  readChecked("contentEncoding", &Schema::setContentEncoding);
  readChecked("contentMediaType", &Schema::setContentMediaType);
  readSchemaSlot(value, "contentSchema", schema, &Schema::setContentSchema, &Schema::setContentSchemaRef);
}

void Parser::readSchemaArrayKeywords(const jv::JV* value, Schema* schema) {
  readSchemaCount(value, "maxItems", schema, &Schema::setMaxItems);
  readSchemaCount(value, "minItems", schema, &Schema::setMinItems);
  readOptionalBooleanProperty(value, "uniqueItems", schema, &Schema::setUniqueItems);
  readSchemaList(value, "prefixItems", schema, &Schema::addPrefixItem, &Schema::addPrefixItemRef);
  readSchemaSlot(value, "items", schema, &Schema::setItems, &Schema::setItemsRef);
  readSchemaSlot(value, "additionalItems", schema, &Schema::setAdditionalItems, &Schema::setAdditionalItemsRef);
  readSchemaSlot(value, "contains", schema, &Schema::setContains, &Schema::setContainsRef);
  readSchemaCount(value, "maxContains", schema, &Schema::setMaxContains);
  readSchemaCount(value, "minContains", schema, &Schema::setMinContains);
  readSchemaSlot(value, "unevaluatedItems", schema, &Schema::setUnevaluatedItems, &Schema::setUnevaluatedItemsRef);
}

void Parser::readSchemaObjectKeywords(const jv::JV* value, Schema* schema) {
  readSchemaCount(value, "maxProperties", schema, &Schema::setMaxProperties);
  readSchemaCount(value, "minProperties", schema, &Schema::setMinProperties);
  if (const jv::JV* required = value->optionalArrayProperty("required")) {
    for (const auto& element : required->array()) {
      if (element->type() == jv::JV::Type::String) {
        schema->addRequired(element->string());
      }
    }
  }
  readSchemaMap(value, "properties", schema, &Schema::addProperty, &Schema::addPropertyRef);
  readSchemaMap(value, "patternProperties", schema, &Schema::addPatternProperty, &Schema::addPatternPropertyRef);
  readSchemaSlot(value, "additionalProperties", schema, &Schema::setAdditionalProperties,
                 &Schema::setAdditionalPropertiesRef);
  readSchemaSlot(value, "propertyNames", schema, &Schema::setPropertyNames, &Schema::setPropertyNamesRef);
  if (const jv::JV* dependentRequired = value->optionalObjectProperty("dependentRequired")) {
    for (const auto& [name, names] : dependentRequired->object()) {
      if (names->type() != jv::JV::Type::Array) {
        addIssue(schema, names.get(), "Expected array value");
        continue;
      }
      for (const auto& element : names->array()) {
        if (element->type() == jv::JV::Type::String) {
          schema->addDependentRequired(name, element->string());
        } else {
          addIssue(schema, element.get(), "Expected string value");
        }
      }
    }
  }
  readSchemaMap(value, "dependentSchemas", schema, &Schema::setDependentSchema, &Schema::setDependentSchemaRef);
  readSchemaSlot(value, "unevaluatedProperties", schema, &Schema::setUnevaluatedProperties,
                 &Schema::setUnevaluatedPropertiesRef);
}

void Parser::readSchemaAlias(const jv::JV* value, Schema* schema) {
  if (!isReferenceObject(value)) {
    return;
  }
  // A schema that is a "$ref" (with members beside it) reaches this reader only as a
  // component, where the model holds schemas, not references. The "$ref" applies its
  // target as an "allOf" entry does, so it is held as the first one, and the rewrite
  // gives it back as the author's "$ref".
  Reference* reference = readSchemaReference(value, [&](Schema* target) { return schema->addAllOfRef(target); });
  // The object itself stands for the schema; the reference is the "$ref" member.
  readResult->addMapping(reference, value->property("$ref"));
}

void Parser::readSchemaCompositeKeywords(const jv::JV* value, Schema* schema) {
  readSchemaList(value, "allOf", schema, &Schema::addAllOf, &Schema::addAllOfRef);
  readSchemaList(value, "oneOf", schema, &Schema::addOneOf, &Schema::addOneOfRef);
  readSchemaList(value, "anyOf", schema, &Schema::addAnyOf, &Schema::addAnyOfRef);
  readSchemaSlot(value, "not", schema, &Schema::setNot, &Schema::setNotRef);
}

void Parser::readSchemaConditionalKeywords(const jv::JV* value, Schema* schema) {
  readSchemaSlot(value, "if", schema, &Schema::setIfSchema, &Schema::setIfSchemaRef);
  readSchemaSlot(value, "then", schema, &Schema::setThenSchema, &Schema::setThenSchemaRef);
  readSchemaSlot(value, "else", schema, &Schema::setElseSchema, &Schema::setElseSchemaRef);
}

void Parser::readSchemaExamples(const jv::JV* value, Schema* schema) {
  if (const jv::JV* example = value->property("example")) {
    schema->setEmbeddedExample(example);
  }
  const jv::JV* list = value->property("examples");
  if (list != nullptr && list->type() == jv::JV::Type::Array) {
    for (const auto& example : list->array()) {
      example->cloneTo(*schema->addExampleValue());
    }
    return;
  }
  // Named values otherwise; any other kind is reported as not an object.
  const jv::JV* examples = value->optionalObjectProperty("examples");
  if (examples == nullptr) {
    return;
  }
  for (const auto& [name, example] : examples->object()) {
    example->cloneTo(*schema->addExample(name));
  }
}

void Parser::readSchemaSlot(const jv::JV* value, Schema* schema, SchemaMaker make, SchemaRefMaker makeRef) {
  if (isReferenceObject(value)) {
    readSchemaReference(value, [&](Schema* target) { return (schema->*makeRef)(target); });
  } else {
    readSchema(value, (schema->*make)());
  }
}

void Parser::readSchemaSlot(const jv::JV* value, const char* name, Schema* schema, SchemaMaker make,
                            SchemaRefMaker makeRef) {
  if (const jv::JV* member = value->property(name)) {
    readSchemaSlot(member, schema, make, makeRef);
  }
}

void Parser::readSchemaList(const jv::JV* value, const char* name, Schema* schema, SchemaMaker make,
                            SchemaRefMaker makeRef) {
  if (const jv::JV* list = value->optionalArrayProperty(name)) {
    for (const auto& element : list->array()) {
      readSchemaSlot(element.get(), schema, make, makeRef);
    }
  }
}

void Parser::readSchemaMap(const jv::JV* value, const char* name, Schema* schema, KeyedSchemaMaker make,
                           KeyedSchemaRefMaker makeRef) {
  const jv::JV* map = value->optionalObjectProperty(name);
  if (map == nullptr) {
    return;
  }
  for (const auto& [key, entry] : map->object()) {
    if (isReferenceObject(entry.get())) {
      readSchemaReference(entry.get(), [&](Schema* target) { return (schema->*makeRef)(key, target); });
    } else {
      readSchema(entry.get(), (schema->*make)(key));
    }
  }
}

void Parser::readDiscriminator(const jv::JV* value, Schema* schema) {
  Discriminator* discriminator = schema->setDiscriminator(value->stringPropertyValue("propertyName"));
  if (const jv::JV* mapping = value->optionalObjectProperty("mapping")) {
    for (const auto& [key, target] : mapping->object()) {
      discriminator->setMapping(key, mapping->stringPropertyValue(key));
    }
  }
  readResult->addMapping(discriminator, value);
  readExtensions(value, discriminator);
}

void Parser::readXML(const jv::JV* value, Schema* schema) {
  XML* xml = schema->setXml();
  readOptionalStringProperty(value, "name", xml, &XML::setName);
  readOptionalStringProperty(value, "namespace", xml, &XML::setXmlNamespace);
  readOptionalStringProperty(value, "prefix", xml, &XML::setPrefix);
  readOptionalBooleanProperty(value, "attribute", xml, &XML::setAttribute);
  readOptionalBooleanProperty(value, "wrapped", xml, &XML::setWrapped);
  readExtensions(value, xml);
  readResult->addMapping(xml, value);
}

}  // namespace zarvane::openapi
