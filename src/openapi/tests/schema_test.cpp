/*
 * Checks the schema model as a container: what it stores, in which order, and when it refuses a
 * change. Types, required names and enum values keep the order of adding, while properties and
 * discriminator mappings are sorted by bytes. The fixture sets the specification version on the
 * document before it makes a schema, as the version decides which exclusive bound forms are
 * accepted. Sub-schemas may be inline or references, and the getters give the target in both
 * cases. The last tests turn mapping targets into pointers and, on a parsed document, go from a
 * schema back to the value that selects it.
 */
#include "openapi/src/schema.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi {
namespace {

// Reads the types by index, so a comparison with the result checks their order and not just which
// ones are present.
std::vector<SchemaType> typesOf(const Schema& schema) {
  std::vector<SchemaType> types;
  for (std::uint32_t index = 0; index < schema.typeCount(); ++index) {
    types.push_back(schema.typeAt(index));
  }
  return types;
}

// Renders a limit as text such as "5 exclusive", or "none" when absent, so that a table can state
// value and kind in one string. The value goes through toLong, so it suits whole-number bounds.
std::string limitText(const std::optional<number::Limit>& limit) {
  if (!limit) {
    return "none";
  }
  return std::to_string(limit->value.toLong()) + (limit->exclusive ? " exclusive" : " inclusive");
}

class SchemaIn : public ::testing::Test {
 protected:
  // The version is set on the document and not on the schema, so a call with another version
  // changes it for the schemas made earlier in the test as well.
  Schema* schemaOf(const char* version) {
    document.setSpecVersion(version);
    return document.components()->addSchema(std::to_string(made++));
  }
  OpenAPI document;
  int made = 0;
};

TEST_F(SchemaIn, TypeSetKeepsInsertionOrder) {
  Schema& schema = *schemaOf("3.1.0");
  EXPECT_EQ(schema.typeCount(), 0u);
  schema.addType(SchemaType::String);
  schema.addType(SchemaType::Null);
  // Adding by word reaches the same set as adding by enumerator. String is there already, so
  // neither the count nor the order changes.
  schema.addType("string");
  EXPECT_EQ(typesOf(schema), (std::vector<SchemaType>{SchemaType::String, SchemaType::Null}));
  schema.removeType(SchemaType::String);
  EXPECT_EQ(typesOf(schema), std::vector<SchemaType>{SchemaType::Null});
  // A type that was removed has lost its place and comes back at the end, behind Null.
  schema.addType(SchemaType::String);
  EXPECT_EQ(typesOf(schema), (std::vector<SchemaType>{SchemaType::Null, SchemaType::String}));
  EXPECT_FALSE(schema.hasType(SchemaType::Integer));

  schema.clearTypes();
  // Adds the types backwards, so that a set which merely listed them in their declared order would
  // be caught.
  for (auto type = allSchemaTypes.rbegin(); type != allSchemaTypes.rend(); ++type) {
    schema.addType(*type);
  }
  EXPECT_EQ(schema.typeCount(), 7u);
  EXPECT_EQ(schema.typeAt(0), SchemaType::Integer);
  // Counted from the back, the types begin with Integer, String, Number and Array, so index 3
  // removes Array and the later ones move up.
  schema.removeTypeAt(3);
  EXPECT_EQ(typesOf(schema), (std::vector<SchemaType>{SchemaType::Integer, SchemaType::String, SchemaType::Number,
                                                      SchemaType::Object, SchemaType::Boolean, SchemaType::Null}));
  try {
    // Type words are case-sensitive, so the capital letter makes this an unknown word.
    schema.addType("Integer");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid schema type: Integer");
  }
  // The enumeration has seven types, so 7 lies past the last of them when counting from zero. The
  // cast is legal to write, and the conversion has to catch it.
  EXPECT_THROW(schemaTypeToString(static_cast<SchemaType>(7)), std::invalid_argument);
}

// Properties are kept in byte order whatever the order of adding: keys that share a first
// byte, keys past ASCII, the empty key; adding a taken key again gives the property held.
TEST_F(SchemaIn, PropertiesInByteOrder) {
  Schema& schema = *schemaOf("3.1.0");
  for (const char* key : {"b", "a", "ab", "\xc3\xa9", "Z", "", "ba", "aa", "\x7f"}) {
    schema.addProperty(key);
  }
  Schema* held = schema.property("ab");
  // The same pointer means that the existing property was kept, with whatever had been set on it,
  // and not replaced by an empty one.
  EXPECT_EQ(schema.addProperty("ab"), held);
  std::vector<std::string> keys;
  for (const auto& [key, value] : schema.properties()) keys.push_back(key);
  // Bytes must compare as unsigned. Where char is signed, the first byte of the last key would be
  // negative and sort that key to the front. The order is also not alphabetical: "Z" comes before
  // "a".
  EXPECT_EQ(keys, (std::vector<std::string>{"", "Z", "a", "aa", "ab", "b", "ba", "\x7f", "\xc3\xa9"}));
}

// Each type word names its type; a word that shares a first letter or a size with one, or
// differs from one in a letter, names none.
TEST(SchemaTypeWords, NameTheirTypesAndNoOtherWordDoes) {
  for (SchemaType type : allSchemaTypes) {
    // Going from type to word and back must end at the start, which ties the two conversions
    // together for the full list.
    EXPECT_EQ(schemaTypeFromString(schemaTypeToString(type)), type) << schemaTypeToString(type);
  }
  // The near misses target shortcuts in the lookup: "nul" and "nulls" are off by one in length,
  // "numbeR" and "integet" differ in the last letter, and "xxxxxx" shares just its size with real
  // words. "\xff" is negative where char is signed, which would break a table indexed by the first
  // letter.
  for (const char* word : {"", "n", "nul", "nulls", "numbeR", "strinG", "integet", "boolean ", "Array", "objects",
                           "xxxxxx", "\xff"}) {
    EXPECT_THROW(schemaTypeFromString(word), std::invalid_argument) << word;
  }
}

TEST_F(SchemaIn, ExclusiveBoundFormsFollowTheVersion) {
  struct Case {
    const char* version;
    bool flag, number;
  };
  // In 3.0.3 the exclusive bound is a flag that modifies the plain bound, in 3.1.0 it is a number
  // of its own. Each form is refused under the other version.
  for (auto [version, flag, number] :
       std::initializer_list<Case>{{"3.0.3", true, false}, {"3.1.0", false, true}, {"3.2.0", false, false}}) {
    SCOPED_TRACE(version);
    // Has to run for each row before the setters, because it also switches the document to the
    // row's version.
    Schema& schema = *schemaOf(version);
    if (flag) {
      EXPECT_NO_THROW(schema.setExclusiveMaximum(true));
    } else {
      EXPECT_THROW(schema.setExclusiveMaximum(true), std::runtime_error);
    }
    if (number) {
      EXPECT_NO_THROW(schema.setExclusiveMinimum(5));
    } else {
      EXPECT_THROW(schema.setExclusiveMinimum(5), std::runtime_error);
    }
  }
}

TEST_F(SchemaIn, EffectiveBoundsCombineTheForms) {
  struct Case {
    std::optional<int> bound;
    std::optional<int> exclusive;
    const char *minimum, *maximum;
  };
  // The same pair serves as lower and upper bound, and the stricter form wins on each side. For 5
  // and exclusive 3, a minimum needs x >= 5 and x > 3, which leaves 5 inclusive; a maximum needs x
  // <= 5 and x < 3, which leaves 3 exclusive. On a tie at 5 the exclusive form wins, as it also
  // rules out 5 itself.
  for (auto [bound, exclusive, minimum, maximum] :
       std::initializer_list<Case>{{5, 5, "5 exclusive", "5 exclusive"},
                                   {5, 3, "5 inclusive", "3 exclusive"},
                                   {5, 7, "7 exclusive", "5 inclusive"},
                                   {std::nullopt, 7, "7 exclusive", "7 exclusive"},
                                   {5, std::nullopt, "5 inclusive", "5 inclusive"}}) {
    Schema& schema = *schemaOf("3.1.0");
    if (bound) {
      schema.setMinimum(*bound);
      schema.setMaximum(*bound);
    }
    if (exclusive) {
      schema.setExclusiveMinimum(*exclusive);
      schema.setExclusiveMaximum(*exclusive);
    }
    EXPECT_EQ(limitText(schema.effectiveMinimum()), minimum);
    EXPECT_EQ(limitText(schema.effectiveMaximum()), maximum);
  }
  Schema& flagged = *schemaOf("3.0.3");
  flagged.setExclusiveMaximum(true);
  // The flag has nothing to modify until a maximum exists, so alone it gives no limit. Once 10 is
  // set below, the stored flag takes effect, so the order of the two setters does not matter.
  EXPECT_EQ(limitText(flagged.effectiveMaximum()), "none");
  flagged.setMaximum(10);
  EXPECT_EQ(limitText(flagged.effectiveMaximum()), "10 exclusive");
}

TEST_F(SchemaIn, RequiredAndDependentRequiredKeepTheAuthorsOrder) {
  Schema& schema = *schemaOf("3.1.0");
  for (const char* name : {"name", "id", "name"}) {
    schema.addRequired(name);
  }
  // A repeated name is kept, so the list reads back as it was written.
  EXPECT_EQ(schema.required(), (std::vector<std::string>{"name", "id", "name"}));
  schema.removeRequired("name");
  // Removal takes out both occurrences of "name". Dropping just the first would leave the property
  // required.
  EXPECT_EQ(schema.required(), std::vector<std::string>{"id"});

  schema.addDependentRequired("b", "a");
  schema.addDependentRequired("a", "c");
  schema.addDependentRequired("a", "b");
  EXPECT_EQ(schema.dependentRequiredCount("a"), 2u);
  EXPECT_TRUE(schema.isDependentRequired("a", "b"));
  // "b" was added first and stays in front, although "a" has more entries and sorts before it.
  EXPECT_EQ(schema.dependentRequired().front().first, "b");
  schema.clearDependentRequired("a");
  EXPECT_EQ(schema.dependentRequired(), (DependentRequired{{"b", "a"}}));
}

// Title, dialect, properties and required live in blocks made on first use: absent
// before, kept while set, absent again once removed, and a change through a block still
// drops the kept predicate answers.
TEST_F(SchemaIn, KeywordsHeldOutOfLineBehaveAsFields) {
  Schema& schema = *schemaOf("3.1.0");
  EXPECT_EQ(schema.title(), std::nullopt);
  EXPECT_EQ(schema.dialect(), nullptr);
  EXPECT_TRUE(schema.properties().empty());
  EXPECT_TRUE(schema.required().empty());
  // Removing what was never set must do nothing, including when no storage for it exists yet.
  schema.removeDialect();
  EXPECT_EQ(schema.dialect(), nullptr);

  EXPECT_TRUE(schema.isTruthy());
  schema.addRequired("id");
  // The isTruthy call above has already produced an answer. Requiring a name has to discard it, or
  // the old true would be returned here.
  EXPECT_FALSE(schema.isTruthy());
  schema.setTitle("Pet");
  schema.setDialect(&SchemaDialect::Draft7);
  schema.setId("urn:pet");
  Schema* id = schema.addProperty("id");
  EXPECT_EQ(schema.title(), "Pet");
  EXPECT_EQ(schema.dialect(), &SchemaDialect::Draft7);
  EXPECT_EQ(schema.property("id"), id);
  EXPECT_TRUE(schema.isRequired("id"));

  schema.removeTitle();
  schema.removeDialect();
  schema.removeProperty("id");
  schema.clearRequired();
  EXPECT_EQ(schema.title(), std::nullopt);
  EXPECT_EQ(schema.dialect(), nullptr);
  // The id was not removed, so it must outlive the title and dialect that were set beside it.
  EXPECT_EQ(schema.id(), "urn:pet");
  EXPECT_FALSE(schema.hasProperty("id"));
  EXPECT_TRUE(schema.required().empty());
  // With the restrictions gone the schema accepts everything again. The remaining id identifies
  // the schema and does not restrict values.
  EXPECT_TRUE(schema.isTruthy());
}

TEST_F(SchemaIn, RemovesSeveralEnumValuesKeepingTheOrderOfTheRest) {
  struct Case {
    std::vector<std::size_t> indices;
    std::string kept;
  };
  // Indices count positions in the original list. Removing 1 and 3 from "abcde" gives "ace";
  // deleting one after the other without allowing for the shift would hit "e" and give "acd". A
  // repeated index counts once, so {2, 2} drops "c" and leaves "d" alone.
  for (const auto& [indices, kept] : std::initializer_list<Case>{
           {{}, "abcde"},
           {{0}, "bcde"},
           {{4}, "abcd"},
           {{1, 3}, "ace"},
           {{0, 1, 2, 3, 4}, ""},
           {{2, 2}, "abde"},
       }) {
    SCOPED_TRACE(kept);
    Schema& schema = *schemaOf("3.1.0");
    for (const char* value : {"a", "b", "c", "d", "e"}) schema.addEnum(value);
    schema.removeEnums(indices);
    std::string got;
    for (const auto& value : schema.enumValues()) got += value->string();
    EXPECT_EQ(got, kept);
  }
  Schema& schema = *schemaOf("3.1.0");
  schema.addEnum("a");
  // Index 1 is out of range for a single value. The valid index 0 in the same call must not be
  // acted on, so the size checked next is still 1.
  EXPECT_THROW(schema.removeEnums({0, 1}), std::out_of_range);
  EXPECT_EQ(schema.enumValues().size(), 1u);
}

TEST_F(SchemaIn, ValuesAreDeepCopies) {
  Schema& schema = *schemaOf("3.1.0");
  schema.addEnum(1);
  schema.addEnum(1);
  jv::JV one(1.0);
  // The enum was filled from an integer and is searched with 1.0, so numbers compare by value. The
  // enum itself does not filter duplicates and keeps both entries.
  EXPECT_TRUE(schema.hasEnumValue(&one));
  EXPECT_EQ(schema.enumValues().size(), 2u);
  jv::JV value(std::string_view("x"));
  schema.setDefaultValue(&value);
  // Changing the source after the call must not reach the stored default, which proves that it was
  // copied.
  value.setString("y");
  EXPECT_EQ(schema.defaultValue()->string(), "x");
  schema.addExample("e");
  EXPECT_THROW(schema.addExample("e"), std::runtime_error);
  // addExample refuses a name in use, whereas setExample replaces the value under it. It copies
  // the value as it is now, which is "y".
  schema.setExample("e", &value);
  EXPECT_EQ(schema.example("e")->string(), "y");
  schema.setContentEncoding("base64");
  // The refused name must leave the earlier encoding in place, so the check has to come before the
  // assignment.
  EXPECT_THROW(schema.setContentEncoding("base65"), std::runtime_error);
  EXPECT_EQ(schema.contentEncoding(), "base64");
  // Encoding names are compared without case, and kept as written.
  schema.setContentEncoding("BASE64");
  EXPECT_EQ(schema.contentEncoding(), "BASE64");
}

// "examples" holds one form: filling one form empties the other, so a rewrite never drops values.
TEST_F(SchemaIn, ExamplesHoldEitherAListOrNamedValues) {
  Schema& schema = *schemaOf("3.1.0");
  schema.addExample("e");
  schema.addExampleValue()->setString("first");
  // The returned value is left unfilled on purpose: an entry in the list starts out as null and
  // still counts.
  schema.addExampleValue();
  EXPECT_TRUE(schema.examples().empty());
  ASSERT_EQ(schema.exampleValues().size(), 2u);
  EXPECT_EQ(schema.exampleValues()[0]->string(), "first");
  EXPECT_EQ(schema.exampleValues()[1]->type(), jv::JV::Type::Null);
  jv::JV value(1.0);
  schema.setExample("e", &value);
  EXPECT_TRUE(schema.exampleValues().empty());
  schema.addExampleValue();
  // Clearing has to empty both forms, whichever one is in use at the time.
  schema.clearExamples();
  EXPECT_TRUE(schema.examples().empty());
  EXPECT_TRUE(schema.exampleValues().empty());
}

TEST_F(SchemaIn, SubSchemasInlineOrByReference) {
  Schema& pet = *schemaOf("3.1.0");
  Schema& list = *document.components()->addSchema("List");
  EXPECT_EQ(list.items(), nullptr);
  Schema* items = list.setItems();
  // Asking again returns the schema made before, so a second call does not lose what was set on
  // the first.
  EXPECT_EQ(list.setItems(), items);
  list.setItemsRef(&pet);
  EXPECT_EQ(list.items(), &pet);
  // With a reference in place there is no inline schema to hand out. The result is null and not
  // the target, so callers must check it before building on it.
  EXPECT_EQ(list.setItems(), nullptr);
  list.removeItems();
  // A schema knows the references that point at it, so removing the items must also take this
  // reference off the target's list.
  EXPECT_TRUE(pet.references().empty());

  Schema* name = list.addProperty("name");
  EXPECT_EQ(list.addProperty("name"), name);
  // A reference does not overwrite an existing inline property. The null result tells the caller
  // that nothing was added.
  EXPECT_EQ(list.addPropertyRef("name", &pet), nullptr);
  EXPECT_EQ(list.property("name"), name);

  EXPECT_THROW(list.allOf(0), std::out_of_range);
  Schema* first = list.addAllOf();
  list.addAllOfRef(&pet);
  Schema* third = list.addAllOf();
  // The later members move down by one, so the reference is now at 0. The address of the third
  // member stays valid, as the comparison below needs.
  list.removeAllOf(0);
  EXPECT_EQ(list.allOf(0), &pet);
  EXPECT_EQ(list.allOf(1), third);
  (void)first;

  Reference* dependent = list.setDependentSchemaRef("a", &pet);
  // The node getter gives the reference itself, while the plain getter follows it to the target.
  EXPECT_EQ(list.dependentSchemaNode("a"), dependent);
  EXPECT_EQ(list.dependentSchema("a"), &pet);

  // False is stored as a schema whose "not" holds an empty schema, which refuses everything.
  // Setting it a second time must leave that form as it is.
  Schema* nothing = list.setUnevaluatedProperties(false);
  ASSERT_NE(nothing->notSchema(), nullptr);
  list.setUnevaluatedProperties(false);
  EXPECT_TRUE(nothing->notSchema()->properties().empty());

  list.setDiscriminator("petType")->setMapping("dog", "#/components/schemas/Dog");
  // There is one discriminator per schema, so a second one is refused and the first keeps its
  // property name and mapping.
  EXPECT_THROW(list.setDiscriminator("other"), std::runtime_error);
  EXPECT_EQ(list.discriminator()->propertyName(), "petType");
  EXPECT_TRUE(list.discriminator()->hasMapping("dog"));
  // Values in byte order whatever the order of setting; setting a value again replaces its target.
  Discriminator* discriminator = list.discriminator();
  discriminator->setMapping("cat", "Cat");
  discriminator->setMapping("Zebra", "Zebra");
  discriminator->setMapping("dog", "Dog");
  std::vector<std::pair<std::string, std::string>> mapped(discriminator->mapping().begin(),
                                                          discriminator->mapping().end());
  EXPECT_EQ(mapped, (std::vector<std::pair<std::string, std::string>>{{"Zebra", "Zebra"}, {"cat", "Cat"}, {"dog", "Dog"}}));
}

TEST(DiscriminatorMapping, ATargetNamesAPointerOfItsOwnDocument) {
  struct Case {
    std::string_view target;
    std::optional<std::string> pointer;
  };
  // A bare name is taken as a component name, and its "~" becomes "~0" as JSON Pointer requires. A
  // fragment is already a pointer and is only percent-decoded, so "%2F" turns into a separator,
  // while "%zz" is no valid escape and stays. A target with a file name or a slash but no leading
  // "#" gives no pointer here.
  for (const auto& [target, pointer] : std::initializer_list<Case>{
           {"Cat", "/components/schemas/Cat"},
           {"Cat~Dog", "/components/schemas/Cat~0Dog"},
           {"#/components/schemas/Cat", "/components/schemas/Cat"},
           // A fragment is a URI's: its percent-escapes stand for the bytes they encode.
           {"#/components/schemas/%43at", "/components/schemas/Cat"},
           {"#/components/schemas/Cat%2FDog", "/components/schemas/Cat/Dog"},
           {"#/components/schemas/Cat%zz", "/components/schemas/Cat%zz"},
           {"pets.yaml#/components/schemas/Cat", std::nullopt},
           {"schemas/Cat", std::nullopt},
       }) {
    SCOPED_TRACE(target);
    EXPECT_EQ(mappingTargetPointer(target), pointer);
  }
}

// The value that leads to a schema: the first mapping key whose target is it (by name or by
// reference, or a described reference to it), else its component name unless the mapping
// holds that name; entries that lead nowhere are passed over.
TEST(DiscriminatorMapping, AValueLeadsToTheSchemaItsMappingOrItsNameNames) {
  const auto read = readFromString(R"({"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {},
    "components": {"schemas": {
      "Mapped": {"discriminator": {"propertyName": "kind", "mapping": {
        "b-cat": "#/components/schemas/Cat", "a-gone": "Missing", "c-cat": "Cat", "elsewhere": "other.yaml#/Dog",
        "Bird": "Dog", "fish": "#/components/schemas/Described"}}},
      "Named": {"discriminator": {"propertyName": "kind"}},
      "Cat": {"type": "object"}, "Dog": {"type": "object"}, "Bird": {"type": "object"},
      "Fish": {"type": "object"}, "Horse": {"type": "object"},
      "Described": {"$ref": "#/components/schemas/Fish", "description": "a fish"},
      "Inline": {"properties": {"pony": {"$ref": "#/components/schemas/Horse", "description": "a pony"},
                                "mule": {"type": "object"}}}}}})",
                                   FileFormat::JSON);
  // Also shows that "Missing" and "other.yaml#/Dog", which lead to no schema in this document, are
  // not reported as issues when reading.
  ASSERT_TRUE(read->issues.empty());
  const Components& components = *read->api->components();
  const Discriminator& mapped = *components.schema("Mapped")->discriminator();
  const Discriminator& named = *components.schema("Named")->discriminator();
  const Schema& inline_ = *components.schema("Inline");
  struct Case {
    // Holds a reference, not a copy, so the parsed document in read has to outlive the table.
    const Discriminator& discriminator;
    const Schema* selected;
    std::optional<std::string> value;
  };
  // Cat is the target of "b-cat" and "c-cat", and the first in byte order wins; "a-gone" sorts
  // earlier but leads nowhere. Without a mapping the component's name is used: pony is a described
  // reference, so it takes the name of its target Horse, while mule is inline and has no name to
  // give.
  for (const auto& [discriminator, selected, value] : std::initializer_list<Case>{
           {mapped, components.schema("Cat"), "b-cat"},
           {mapped, components.schema("Dog"), "Bird"},
           // The mapping holds the name "Bird" for another schema.
           {mapped, components.schema("Bird"), std::nullopt},
           {mapped, components.schema("Horse"), "Horse"},
           // Either may be a described reference to the other.
           {mapped, components.schema("Fish"), "fish"},
           {mapped, components.schema("Described"), "fish"},
           {named, components.schema("Described"), "Described"},
           {named, inline_.property("pony"), "Horse"},
           {named, inline_.property("mule"), std::nullopt},
       }) {
    SCOPED_TRACE(value.value_or("none"));
    // The lookup runs backwards, from schema to value, and an empty result means that no value
    // selects the schema.
    EXPECT_EQ(DiscriminatorValues(discriminator).valueOf(*selected), value);
  }
}

}  // namespace
}  // namespace zarvane::openapi
