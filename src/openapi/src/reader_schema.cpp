// Reading schemas, with the rules that differ between OpenAPI 3.0 and 3.1.
#include <fmt/format.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "openapi/src/dialect_keywords.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/members_ahead.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/schema_keyword_groups.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

// Builds the schema model from a JSON value, keyword by keyword, reporting issues without giving
// up the rest. readSchema checks the kind of value, gathers its members and runs a reader for each
// keyword group that is present. Subschemas go through readSubschema, which adds either a
// reference or a new child that readSchema then fills, so the reading is recursive. The version
// flag is30 and dialectInForce decide how keywords are understood. The order matters in places:
// "$schema" comes before the keywords it rules, types before "nullable", and the schema's own
// "$ref" before "allOf".
void Parser::readSchema(const jv::JV* value, Schema* schema) {
  // A boolean is a whole schema in itself: true accepts every value and leaves the model's schema
  // without constraints, while false is held as "not" with an empty schema, which accepts nothing.
  if (value->type() == jv::JV::Type::Boolean) {
    readResult->addMapping(schema, value);
    if (!value->boolean()) {
      schema->setNot();
    }
    return;
  }
  // Nothing is mapped for a value of a wrong kind. The schema stays in the model as its caller
  // made it, empty, with the issue attached.
  if (value->type() != jv::JV::Type::Object) {
    addIssue(schema, value, "Schema must be an object or boolean");
    // A list (the tuple form of "items" in earlier drafts) may hold schemas, and their texts.
    if (value->type() == jv::JV::Type::Array) textUnread_ = true;
    return;
  }
  readResult->addMapping(schema, value);
  SchemaMembers members(*value);
  // The groups are worked out from the keys present, so a schema with just a "type" skips the
  // numeric, array and object readers with one test each.
  SchemaKeywordGroups groups(members.presentKeys(), members.holdsOthers());
  using Group = SchemaKeywordGroup;
  // A schema's own "$schema" rules its keywords and those of its subschemas, and no further.
  struct DialectScope {
    // A reference to the parser's own field, so that the destructor writes back to the parser and
    // not to a copy.
    const SchemaDialect*& inForce;
    // Copied before "$schema" is looked at, so it holds the dialect of the schema around this one,
    // or null where none was set.
    const SchemaDialect* enclosing;
    // Runs on every way out of readSchema, an exception included. Without it a subschema's
    // "$schema" would go on to rule the siblings read after it.
    ~DialectScope() { inForce = enclosing; }
  } dialectScope{dialectInForce, dialectInForce};
  // "$schema" has to be settled before the other keywords: it decides which of them are left out
  // and whether exclusive bounds are flags or numbers. The remaining identity keywords wait until
  // that is done.
  if (groups.has(Group::Identity)) {
    readOptionalStringProperty(members, "$id", schema, &Schema::setId);
    guardedMember(members, "$schema", schema, [&] {
      if (const jv::JV* dialect = members.optionalStringProperty("$schema")) {
        // An unknown dialect does not clear the one in force: the schema is then read by the rules
        // of the schema around it, and the value is recorded as declined.
        if (const SchemaDialect* found = findDialect(dialect->string())) {
          schema->setDialect(found);
          dialectInForce = found;
        } else {
          addIssue(schema, dialect, fmt::format("Unknown schema dialect: {}", dialect->string()));
          readResult->addDeclined(dialect);
        }
      }
    });
  }
  // With no dialect in force nothing is left out. Otherwise the groups must be worked out again,
  // because they were built from keys that may have just been removed.
  if (dialectInForce != nullptr && leaveOutForeignKeywords(members, *dialectInForce)) {
    groups = SchemaKeywordGroups(members.presentKeys(), members.holdsOthers());
  }
  // From here on each keyword whose value can be of a wrong form is read under a guard of its
  // own: a problem with one keyword costs its value alone, so that the keywords after it, the
  // subschemas with their texts among them, are still read.
  if (groups.has(Group::Type)) {
    guardedMember(members, "type", schema, [&] { readSchemaType(members, schema); });
  }
  if (groups.has(Group::EnumAndConst)) {
    readSchemaEnumAndConst(members, schema);
  }
  readExtensions(members, schema);
  if (groups.has(Group::Title)) {
    readOptionalText(members, "title", schema, &Schema::setTitle);
  }
  if (groups.has(Group::Description)) {
    readOptionalText(members, "description", schema, &Schema::setDescription);
  }
  if (groups.has(Group::Identity)) {
    // Read here and not beside "$id", so that any of these the dialect does not know have already
    // been left out of the members.
    readOptionalStringProperty(members, "$comment", schema, &Schema::setComment);
    readOptionalStringProperty(members, "$anchor", schema, &Schema::setAnchor);
    readOptionalStringProperty(members, "$dynamicAnchor", schema, &Schema::setDynamicAnchor);
    readOptionalStringProperty(members, "$dynamicRef", schema, &Schema::setDynamicRef);
    readOptionalStringProperty(members, "$vocabulary", schema, &Schema::setVocabulary);
  }
  if (groups.has(Group::Annotations)) {
    if (const jv::JV* defaultValue = members.property("default")) {
      schema->setDefaultValue(defaultValue);
    }
    readOptionalBooleanProperty(members, "deprecated", schema, &Schema::setDeprecated);
    readOptionalBooleanProperty(members, "readOnly", schema, &Schema::setReadOnly);
    readOptionalBooleanProperty(members, "writeOnly", schema, &Schema::setWriteOnly);
  }
  if (groups.has(Group::Definitions)) {
    // The guard covers the whole object and not one member, since two names, "$defs" and
    // "definitions", are looked up inside.
    guarded(schema, members.object(), [&] { readSchemaDefinitions(members, schema); });
  }
  if (groups.has(Group::Nullable)) {
    // "nullable" widens the types the schema states; beside no "type" it allows nothing new
    // (the schema already accepts null), and reading it as the type null would refuse the rest:
    // it is kept as a mark that the union or the values listed beside it may be null.
    guardedMember(members, "nullable", schema, [&] {
      const jv::JV* nullable = members.optionalBooleanProperty("nullable");
      if (nullable == nullptr || !nullable->boolean() || !(is30 || allowNullable)) return;
      // Relies on "type" having been read above. {"type": "string", "nullable": true} ends with
      // the types string and null, while {"nullable": true, "oneOf": [...]} has a type count of 0
      // and gets the mark alone.
      if (schema->typeCount() > 0) {
        schema->addType(SchemaType::Null);
      } else {
        schema->setNullableBesideNoType(true);
      }
    });
  }
  if (groups.has(Group::Format)) {
    guardedMember(members, "format", schema, [&] { readSchemaFormat(members, schema); });
  }
  if (groups.has(Group::Numeric)) {
    readSchemaNumericKeywords(members, schema);
  }
  if (groups.has(Group::String)) {
    readSchemaStringKeywords(members, schema);
  }
  if (groups.has(Group::Array)) {
    readSchemaArrayKeywords(members, schema);
  }
  if (groups.has(Group::Object)) {
    readSchemaObjectKeywords(members, schema);
  }
  // Must stay ahead of the composite keywords: readSchemaAlias adds the "$ref" to the "allOf"
  // list, and it is the first entry there just because the written "allOf" has not been read yet.
  if (groups.has(Group::Reference)) {
    guardedMember(members, "$ref", schema, [&] { readSchemaAlias(members, schema); });
  }
  if (groups.has(Group::Composite)) {
    readSchemaCompositeKeywords(members, schema);
  }
  if (groups.has(Group::Conditional)) {
    readSchemaConditionalKeywords(members, schema);
  }
  if (groups.has(Group::Examples)) {
    readSchemaExamples(members, schema);
  }
  if (groups.has(Group::Children)) {
    readOptionalObjectProperty(members, "discriminator", schema, &Parser::readDiscriminator,
                               Unfinished::LosesMemberOnly);
    readOptionalObjectProperty(members, "xml", schema, &Parser::readXML, Unfinished::LosesMemberOnly);
    readOptionalObjectProperty(members, "externalDocs", schema, &Parser::readExternalDocs<Schema>);
  }
}

// Takes out the keywords that the dialect does not define and returns whether there were any,
// which tells the caller that groups computed earlier are out of date.
bool Parser::leaveOutForeignKeywords(SchemaMembers& members, const SchemaDialect& dialect) {
  // Both operands are bit sets with one bit for each listed keyword, so the result marks keywords
  // that are written in the schema and lie outside the dialect.
  const std::uint64_t foreign = members.presentKeys() & keywordsOutside(dialect);
  // Each stays in the object as written, as an unknown word does.
  for (std::uint64_t places = foreign; places != 0; places &= places - 1) {
    readResult->addDeclined(members.presentAt(static_cast<std::size_t>(std::countr_zero(places))));
  }
  members.leaveOut(foreign);
  return foreign != 0;
}

void Parser::readSchemaType(const SchemaMembers& members, Schema* schema) {
  const jv::JV* type = members.property("type");
  if (type == nullptr) {
    return;
  }
  // From here the keyword alone decides the types: whatever the schema held before is dropped,
  // even if the value turns out to be of a wrong form.
  schema->clearTypes();
  if (type->type() == jv::JV::Type::String) {
    atValue(type, [&] { schema->addType(type->string()); });
  } else if (type->type() == jv::JV::Type::Array) {
    // A wrong entry costs itself alone: ["string", 5] keeps string and reports the 5. An entry
    // that is a reference is refused by its own check first, so it does not get the general
    // message as well.
    for (const auto& element : type->array()) {
      if (element->type() == jv::JV::Type::String) {
        atValue(element.get(), [&] { schema->addType(element->string()); });
      } else if (!refusesEntryReference(element.get(), schema, "type")) {
        addIssue(schema, element.get(), "Expected string value for schema type");
      }
    }
  } else if (!refusesReference(type, schema, "'type'")) {
    addIssue(schema, type, "Expected string or array value for schema type");
  }
}

void Parser::readSchemaFormat(const SchemaMembers& members, Schema* schema) {
  if (const jv::JV* format = members.optionalStringProperty("format")) {
    // An unknown format leaves the schema with none set. The text is reported and recorded as
    // declined, so it is not lost silently.
    if (const SchemaFormat* found = findFormat(format->string())) {
      schema->setFormat(found);
    } else {
      addIssue(schema, format, fmt::format("{}{}", unknownFormatPrefix, format->string()));
      readResult->addDeclined(format);
    }
  }
}

// A "const" is held as an enum of one value, so the two keywords share storage and have to be read
// together, "const" first.
void Parser::readSchemaEnumAndConst(const SchemaMembers& members, Schema* schema) {
  const jv::JV* constant = members.property("const");
  if (constant != nullptr) {
    if (is30) {
      addIssue(schema, members.object(), "const keyword is only supported in OpenAPI 3.1");
      readResult->addDeclined(constant);
      // Clearing the pointer makes the code below treat an "enum" beside the refused "const" as if
      // it stood alone.
      constant = nullptr;
    } else {
      schema->addEnum(constant);
    }
  }
  const jv::JV* values = members.property("enum");
  if (values == nullptr) {
    return;
  }
  if (values->type() != jv::JV::Type::Array) {
    // The model holds no list that is not one; a reference in its place was meant as one.
    if (!refusesReference(values, schema, "'enum'")) {
      readResult->addDeclined(values);
    }
  } else if (constant != nullptr) {
    // Both apply: a value equals the const and is one of the enum's.
    schema->setEnumBesideConst(*values);
  } else if (values->array().empty()) {
    // An empty list allows no value, whereas an absent "enum" allows all of them. Adding zero
    // values would look the same as absence, so the case is marked explicitly.
    schema->setEmptyEnum();
  } else {
    schema->reserveEnums(values->array().size());
    for (const auto& element : values->array()) {
      schema->addEnum(element.get());
    }
  }
}

// Reads one of the two names for definitions. If both are present the clash is reported and the
// entries of "$defs" are the ones taken; those under "definitions" are not read here.
void Parser::readSchemaDefinitions(const SchemaMembers& members, Schema* schema) {
  const jv::JV* definitions = members.optionalObjectProperty("$defs");
  if (definitions != nullptr && members.hasProperty("definitions")) {
    addIssue(schema, members.object(), "definitions and $defs are mutually exclusive");
  }
  std::string_view name = "$defs";
  if (definitions == nullptr) {
    definitions = members.optionalObjectProperty("definitions");
    name = "definitions";
  }
  if (definitions == nullptr || refusesSchemaMapReference(definitions, schema, name)) {
    return;
  }
  // An entry that is a "$ref" stays one, so that a rewrite keeps it.
  for (const auto& [name, entry] : MembersAhead(definitions->object())) {
    // The name in these callbacks is the entry's key, which hides the keyword name declared above.
    // readSubschema calls one of the two, so an entry becomes either a schema or a reference.
    readSubschema(
        entry.get(), schema, [&, &name = name] { return schema->addDefinition(name); },
        [&, &name = name](Schema* target) { return schema->addDefinitionRef(name, target); });
  }
}

void Parser::readSchemaNumericKeywords(const SchemaMembers& members, Schema* schema) {
  // Handles both forms of an exclusive bound: a flag that modifies the plain bound, as in
  // "maximum": 10 with "exclusiveMaximum": true, and a bound of its own, as in "exclusiveMaximum":
  // 10. The value's kind is tested first, the rules in force after that.
  auto readExclusive = [&](SchemaMembers::Key name, void (Schema::*keepFlag)(bool),
                           void (Schema::*setNumber)(const number::Number&)) {
    const jv::JV* bound = members.property(name);
    if (bound == nullptr) {
      return;
    }
    // Draft 4 and 5, and OpenAPI 3.0 where no "$schema" says otherwise, bound with a flag.
    const bool flagBounds = dialectInForce != nullptr ? dialectInForce->boundsWithFlags() : is30;
    if (bound->type() == jv::JV::Type::Boolean) {
      // Where a number is due too: published documents use the flag in later drafts' schemas.
      (schema->*keepFlag)(bound->boolean());
    } else if (flagBounds) {
      // Reached by anything that is not a boolean, numbers included: under flag rules
      // "exclusiveMaximum": 5 is reported and sets no bound.
      addIssue(schema, bound, "Expected boolean value");
    } else if (bound->type() == jv::JV::Type::Number) {
      guarded(schema, bound, [&] { (schema->*setNumber)(bound->number()); });
    } else {
      addIssue(schema, bound, "Expected numeric value");
    }
  };
  // The setter runs inside the guard too, so a number that the setter refuses costs this keyword
  // and the next bound is still read.
  auto readNumber = [&](SchemaMembers::Key name, void (Schema::*setter)(const number::Number&)) {
    guardedMember(members, name, schema, [&] {
      if (const jv::JV* number = members.optionalNumericProperty(name)) {
        (schema->*setter)(number->number());
      }
    });
  };
  readNumber("multipleOf", &Schema::setMultipleOf);
  readNumber("maximum", &Schema::setMaximum);
  readExclusive("exclusiveMaximum", &Schema::keepExclusiveMaximumFlag, &Schema::setExclusiveMaximum);
  readNumber("minimum", &Schema::setMinimum);
  readExclusive("exclusiveMinimum", &Schema::keepExclusiveMinimumFlag, &Schema::setExclusiveMinimum);
}

// Reads a keyword whose value is a count and stores it as an unsigned 64-bit number. Both ends of
// the range are checked on the number as written, before any conversion. 1.0e2 is stored as 100,
// while -1 is reported and leaves the field unset.
void Parser::readSchemaCount(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema,
                             void (Schema::*setter)(std::uint64_t)) {
  guardedMember(members, name, schema, [&] {
    const jv::JV* count = members.optionalIntegerProperty(name);
    if (count == nullptr) {
      return;
    }
    // An integral value may be written with a fraction or an exponent ("1.0e2"), which
    // holds it as a double.
    const number::Number& written = count->number();
    // A count below zero would wrap to a huge bound in the unsigned field.
    if (written.compare(0LL) < 0) {
      addIssue(schema, count, fmt::format("A non-negative integer value is expected for '{}'.", name.text()));
      return;
    }
    constexpr auto largest = std::numeric_limits<std::uint64_t>::max();
    // Has to come before the cast below: converting a double beyond the range of the unsigned type
    // is undefined behaviour in C++. 18446744073709551616, one above the largest value, is
    // reported here.
    if (written.compare(static_cast<unsigned long long>(largest)) > 0) {
      addIssue(schema, count, fmt::format("'{}' must be an integer from 0 to {}", name.text(), largest));
      return;
    }
    (schema->*setter)(written.isFloat() ? static_cast<std::uint64_t>(written.toDouble()) : written.toULong());
  });
}

void Parser::readSchemaStringKeywords(const SchemaMembers& members, Schema* schema) {
  readSchemaCount(members, "maxLength", schema, &Schema::setMaxLength);
  readSchemaCount(members, "minLength", schema, &Schema::setMinLength);
  readOptionalStringProperty(members, "pattern", schema, &Schema::setPattern);
  // For texts whose setter may refuse them. The inner guard is given the value itself, so a
  // refusal is dealt with there and does not reach the guard around the member.
  auto readChecked = [&](SchemaMembers::Key name, void (Schema::*setter)(std::string)) {
    guardedMember(members, name, schema, [&] {
      if (const jv::JV* member = members.optionalStringProperty(name)) {
        guarded(schema, member, [&] { (schema->*setter)(member->string()); });
      }
    });
  };
  readChecked("contentEncoding", &Schema::setContentEncoding);
  readChecked("contentMediaType", &Schema::setContentMediaType);
  readSchemaSlot(members, "contentSchema", schema, &Schema::setContentSchema, &Schema::setContentSchemaRef);
}

void Parser::readSchemaArrayKeywords(const SchemaMembers& members, Schema* schema) {
  readSchemaCount(members, "maxItems", schema, &Schema::setMaxItems);
  readSchemaCount(members, "minItems", schema, &Schema::setMinItems);
  readOptionalBooleanProperty(members, "uniqueItems", schema, &Schema::setUniqueItems);
  // The order of the entries carries meaning: the first schema applies to the first array element,
  // the second to the next. They are added in the order written.
  readSchemaList(members, "prefixItems", schema, &Schema::addPrefixItem, &Schema::addPrefixItemRef);
  readSchemaSlot(members, "items", schema, &Schema::setItems, &Schema::setItemsRef);
  readSchemaSlot(members, "additionalItems", schema, &Schema::setAdditionalItems, &Schema::setAdditionalItemsRef);
  readSchemaSlot(members, "contains", schema, &Schema::setContains, &Schema::setContainsRef);
  readSchemaCount(members, "maxContains", schema, &Schema::setMaxContains);
  readSchemaCount(members, "minContains", schema, &Schema::setMinContains);
  readSchemaSlot(members, "unevaluatedItems", schema, &Schema::setUnevaluatedItems, &Schema::setUnevaluatedItemsRef);
}

void Parser::readSchemaObjectKeywords(const SchemaMembers& members, Schema* schema) {
  readSchemaCount(members, "maxProperties", schema, &Schema::setMaxProperties);
  readSchemaCount(members, "minProperties", schema, &Schema::setMinProperties);
  // An empty list asks for no property and adds nothing. Otherwise the names are added in order,
  // with no test here for repeats.
  guardedMember(members, "required", schema, [&] {
    if (const jv::JV* required = members.optionalArrayProperty("required"); required && !required->array().empty()) {
      schema->reserveRequired(required->array().size());
      for (const auto& element : required->array()) {
        if (element->type() == jv::JV::Type::String) {
          schema->addRequired(element->string());
        } else {
          // Other values name no property and are left out; a reference was meant as one.
          refusesEntryReference(element.get(), schema, "required");
        }
      }
    }
  });
  // Makes room ahead of the entries and nothing more. It stands outside any guard, so it tests the
  // kind quietly and leaves the reporting of a wrong one to readSchemaMap.
  if (const jv::JV* properties = members.property("properties"); properties && isObject(properties)) {
    schema->reserveProperties(properties->object().size());
  }
  readSchemaMap(members, "properties", schema, &Schema::addProperty, &Schema::addPropertyRef);
  readSchemaMap(members, "patternProperties", schema, &Schema::addPatternProperty, &Schema::addPatternPropertyRef);
  readSchemaSlot(members, "additionalProperties", schema, &Schema::setAdditionalProperties,
                 &Schema::setAdditionalPropertiesRef);
  readSchemaSlot(members, "propertyNames", schema, &Schema::setPropertyNames, &Schema::setPropertyNamesRef);
  // Each name maps to the properties it demands: {"card": ["address"]} adds the pair card,
  // address. An empty list adds nothing for its name.
  guardedMember(members, "dependentRequired", schema, [&] {
    const jv::JV* dependentRequired = members.optionalObjectProperty("dependentRequired");
    if (dependentRequired != nullptr && !refusesSchemaMapReference(dependentRequired, schema, "dependentRequired")) {
      for (const auto& [name, names] : dependentRequired->object()) {
        if (names->type() != jv::JV::Type::Array) {
          if (!refusesReference(names.get(), schema, "'" + name + "'")) {
            addIssue(schema, names.get(), "Expected array value");
          }
          // A wrong value under one name must not stop the names after it from being read.
          continue;
        }
        for (const auto& element : names->array()) {
          if (element->type() == jv::JV::Type::String) {
            schema->addDependentRequired(name, element->string());
          } else if (!refusesEntryReference(element.get(), schema, name)) {
            addIssue(schema, element.get(), "Expected string value");
          }
        }
      }
    }
  });
  readSchemaMap(members, "dependentSchemas", schema, &Schema::setDependentSchema, &Schema::setDependentSchemaRef);
  readSchemaSlot(members, "unevaluatedProperties", schema, &Schema::setUnevaluatedProperties,
                 &Schema::setUnevaluatedPropertiesRef);
}

void Parser::readSchemaAlias(const SchemaMembers& members, Schema* schema) {
  // The presence of the "$ref" key is not enough; the object must also count as a reference, or it
  // gets no "allOf" entry and no mark.
  if (!isReferenceObject(members.object())) {
    return;
  }
  // A schema that is a "$ref" reaches this reader as a component, where the model holds
  // schemas, not references, or with keywords beside it that apply together with it. The
  // "$ref" applies its target as an "allOf" entry does, so it is held as the first one, and
  // the rewrite gives it back as the author's "$ref".
  Reference* reference =
      readSchemaReference(members.object(), [&](Schema* target) { return schema->addAllOfRef(target); });
  // Tells the added entry from the written ones. {"$ref": R, "allOf": [A]} is held as the list R,
  // A, and without this mark a rewrite could not know that R stood outside "allOf".
  schema->setLeadsWithOwnReference(true);
  // The object itself stands for the schema; the reference is the "$ref" member.
  readResult->addMapping(reference, members.property("$ref"));
  // No schema keyword, a "summary" beside the "$ref" is the text 3.1 gives a reference.
  if (!is30) {
    readOptionalText(ObjectMembers(*members.object()), "summary", static_cast<Node*>(schema),
                     &Node::setReferenceSummary);
  }
}

void Parser::readSchemaCompositeKeywords(const SchemaMembers& members, Schema* schema) {
  readSchemaList(members, "allOf", schema, &Schema::addAllOf, &Schema::addAllOfRef);
  readSchemaList(members, "oneOf", schema, &Schema::addOneOf, &Schema::addOneOfRef);
  readSchemaList(members, "anyOf", schema, &Schema::addAnyOf, &Schema::addAnyOfRef);
  readSchemaSlot(members, "not", schema, &Schema::setNot, &Schema::setNotRef);
}

// The three are stored independently. A "then" or "else" without an "if" is kept in the model,
// although JSON Schema gives it no effect.
void Parser::readSchemaConditionalKeywords(const SchemaMembers& members, Schema* schema) {
  readSchemaSlot(members, "if", schema, &Schema::setIfSchema, &Schema::setIfSchemaRef);
  readSchemaSlot(members, "then", schema, &Schema::setThenSchema, &Schema::setThenSchemaRef);
  readSchemaSlot(members, "else", schema, &Schema::setElseSchema, &Schema::setElseSchemaRef);
}

void Parser::readSchemaExamples(const SchemaMembers& members, Schema* schema) {
  if (const jv::JV* example = members.property("example")) {
    // Taken whatever its kind, since an example may be any JSON value.
    schema->setEmbeddedExample(example);
  }
  const jv::JV* list = members.property("examples");
  // A list gives values without names, in order; an object such as {"small": 1} gives the value 1
  // under the name small. In both forms the value is cloned into one that the schema provides.
  if (list != nullptr && list->type() == jv::JV::Type::Array) {
    for (const auto& example : list->array()) {
      example->cloneTo(*schema->addExampleValue());
    }
    return;
  }
  // Named values otherwise; any other kind is reported as not an object.
  guardedMember(members, "examples", schema, [&] {
    if (const jv::JV* examples = members.optionalObjectProperty("examples")) {
      for (const auto& [name, example] : MembersAhead(examples->object())) {
        example->cloneTo(*schema->addExample(name));
      }
    }
  });
}

// Decides whether a "$ref" with members beside it is a schema that combines them, or a plain
// reference. The value must be an object, which the caller has tested. A "$schema" inside the
// value has no say yet, as dialectInForce still belongs to the schema around it.
bool Parser::readsAsConjunction(const jv::JV* value) const {
  // With one member there is nothing beside the "$ref". Where the rules ignore such neighbours, as
  // in 3.0 without a dialect, it stays a plain reference however many there are.
  if (value->object().size() < 2 ||
      (dialectInForce != nullptr ? !appliesKeywordsBesideReference(*dialectInForce) : is30)) {
    return false;
  }
  for (const auto& [key, member] : value->object()) {
    const std::string_view name = key;
    // In 3.1 a "description" is a text that the reference itself may carry, so "$ref" with
    // "description" is still a reference, while "$ref" with "type" is a conjunction. Words that
    // are not schema keywords do not count.
    if (name != "$ref" && (is30 || name != "description") && SchemaMembers::lists(name)) {
      return true;
    }
  }
  return false;
}

// The single place where a reference and an inline schema part ways, used for slots, lists and
// maps alike. A conjunction takes the inline path, where readSchemaAlias later turns its "$ref"
// into an "allOf" entry.
template <typename MakeInline, typename MakeReference>
void Parser::readSubschema(const jv::JV* value, Schema* schema, MakeInline&& makeInline,
                           MakeReference&& makeReference) {
  if (isReferenceObject(value) && !readsAsConjunction(value)) {
    // Guarded so that a reference that fails to read costs this entry alone and the siblings in
    // the same list or map go on.
    guarded(schema, value, [&] { readSchemaSlotReference(value, makeReference); });
  } else {
    // The child is made before its value is checked, so a wrong value still takes up its place: in
    // "prefixItems": [A, 5, B] the 5 becomes an empty schema with an issue, and B stays third.
    readSchema(value, makeInline());
  }
}

void Parser::readSchemaSlot(const jv::JV* value, Schema* schema, SchemaMaker make, SchemaRefMaker makeRef) {
  readSubschema(
      value, schema, [&] { return (schema->*make)(); }, [&](Schema* target) { return (schema->*makeRef)(target); });
}

// An absent keyword calls neither maker, so the slot stays unset, which differs from a slot
// holding an empty schema.
void Parser::readSchemaSlot(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema, SchemaMaker make,
                            SchemaRefMaker makeRef) {
  if (const jv::JV* member = members.property(name)) {
    readSchemaSlot(member, schema, make, makeRef);
  }
}

void Parser::readSchemaList(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema, SchemaMaker make,
                            SchemaRefMaker makeRef) {
  // This guard covers the list as a whole, such as a value that is no array. Problems inside an
  // entry are handled further down, entry by entry.
  guardedMember(members, name, schema, [&] {
    if (const jv::JV* list = members.optionalArrayProperty(name)) {
      for (const auto& element : list->array()) {
        readSchemaSlot(element.get(), schema, make, makeRef);
      }
    }
  });
}

void Parser::readSchemaMap(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema,
                           KeyedSchemaMaker make, KeyedSchemaRefMaker makeRef) {
  guardedMember(members, name, schema, [&] {
    const jv::JV* map = members.optionalObjectProperty(name);
    // A reference in place of the map is refused whole. Otherwise its "$ref" would be read as an
    // entry of that name, with a text for a schema.
    if (map == nullptr || refusesSchemaMapReference(map, schema, name.text())) {
      return;
    }
    for (const auto& [key, entry] : MembersAhead(map->object())) {
      readSubschema(
          entry.get(), schema, [&, &key = key] { return (schema->*make)(key); },
          [&, &key = key](Schema* target) { return (schema->*makeRef)(key, target); });
    }
  });
}

bool Parser::refusesSchemaMapReference(const jv::JV* map, Schema* schema, std::string_view name) {
  // A member "$ref" names a property (or a definition) when it holds a schema; a text there
  // is a reference meant for the whole map.
  return isReferenceObject(map) && map->property("$ref")->type() == jv::JV::Type::String &&
         refusesReference(map, schema, "'" + std::string(name) + "'");
}

void Parser::readDiscriminator(const jv::JV* value, Schema* schema) {
  // Returning before setDiscriminator leaves the schema with no discriminator at all, not with an
  // empty one.
  if (refusesReference(value, schema, "A discriminator")) {
    return;
  }
  const ObjectMembers members(*value);
  // Made before the mapping is read, because the entries, and the refusal of a reference in the
  // mapping's place, are attached to it.
  Discriminator* discriminator = schema->setDiscriminator(members.stringPropertyValue("propertyName"));
  // A "$ref" names no value of the property: it was meant for the whole map.
  if (const jv::JV* mapping = members.optionalObjectProperty("mapping");
      mapping != nullptr && !refusesReference(mapping, discriminator, "'mapping'")) {
    for (const auto& [key, target] : mapping->object()) {
      // The member in hand when it is a text; of another kind, it is refused where it stands.
      discriminator->setMapping(key, memberOfKind(key, target.get(), jv::JV::Expected::String)->string());
    }
  }
  readResult->addMapping(discriminator, value);
  readExtensions(members, discriminator);
}

void Parser::readXML(const jv::JV* value, Schema* schema) {
  if (refusesReference(value, schema, "An XML object")) {
    return;
  }
  // Made before any member is read, so an empty object still gives the schema an XML object with
  // nothing set.
  XML* xml = schema->setXml();
  const ObjectMembers members(*value);
  readOptionalStringProperty(members, "name", xml, &XML::setName);
  readOptionalStringProperty(members, "namespace", xml, &XML::setXmlNamespace);
  readOptionalStringProperty(members, "prefix", xml, &XML::setPrefix);
  readOptionalBooleanProperty(members, "attribute", xml, &XML::setAttribute);
  readOptionalBooleanProperty(members, "wrapped", xml, &XML::setWrapped);
  readExtensions(members, xml);
  readResult->addMapping(xml, value);
}

}  // namespace zarvane::openapi
