/*
 * Checks how OpenAPI schemas become the texts of an HTML page: a readable type such as "array of
 * integers(int32)", and a JSON object of requirements such as bounds, patterns and allowed values.
 * The tests parse small YAML documents, look schemas up by name and compare the results with
 * expected text or JSON. Schema pointers come from the parsed document, so that document has to
 * stay in scope while they are used. The requirement tests pass in an empty JSON object, which the
 * collector fills in place. Table rows use non-fatal expectations under a trace of the row's name,
 * so one failing row doesn't hide the others.
 */
#include "openapi_generator_doc_html/src/schema_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::schemaDocument;

// A type list is put into a fixed order whatever order the document uses: [null, string, integer]
// reads "integer, string or null". The words for several types are joined by commas, with "or"
// before the last.
TEST(SchemaTypeString, WritesTypesInReadingOrderWithFormatsAndItems) {
  // The indentation is part of the YAML: the entries have to sit under components/schemas, where
  // the "$ref" paths point. 'null' is quoted because a bare null is YAML's null value and not the
  // name of a type.
  const auto document = schemaDocument(R"(
    Any: {}
    Never: {not: {}}
    NoType: {minLength: 1}
    Bool: {type: boolean}
    NullableString: {type: [string, 'null']}
    Three: {type: ['null', string, integer]}
    Formatted: {type: [string, integer], format: int64}
    Numbers: {type: number, format: double}
    AllButNull: {type: [object, array, string, number, integer, boolean]}
    AllTypes: {type: ['null', object, array, string, number, integer, boolean]}
    Array: {type: array}
    Ints: {type: array, items: {type: integer, format: int32}}
    IntRows: {type: array, items: {$ref: '#/components/schemas/Ints'}}
    Uuids: {type: array, items: {type: string, format: uuid}}
    AnyItems: {type: array, items: {}}
    NullableArray: {type: [array, 'null'], items: {type: object}}
    Cycle: {type: array, items: {$ref: '#/components/schemas/Cycle'}}
    Const: {const: cat}
    Values: {enum: [1, 2.5, x]}
    Wrapper: {allOf: [{$ref: '#/components/schemas/Ints'}], description: d}
    Choice: {type: array, items: {oneOf: [{type: string}, {type: integer}, {type: string, enum: [a]}]}}
    Rows: {type: array, items: {type: [array, 'null'], items: {type: string}}}
    OrNull: {anyOf: [{$ref: '#/components/schemas/Bool'}, {type: 'null'}]}
    OrAnything: {anyOf: [{type: string}, {}]}
    SelfWrapper: {allOf: [{$ref: '#/components/schemas/SelfWrapper'}]}
    Pair: {type: array, prefixItems: [{type: string}, {$ref: '#/components/schemas/Pair'}], items: false}
  )");
  // The plural form is the one that nests: the item type after "array of" is written in the
  // plural, even when the outer array is singular.
  struct Case {
    std::string name, singular, plural;
  };
  // Alternatives keep the document's order, unlike type lists: Choice gives "strings or integers",
  // while Formatted, a list of the same two types, puts the integer first. Naming all seven types
  // is the same as naming none, so AllTypes is "<any>", and dropping null from the list brings the
  // six names back. One alternative that accepts anything makes the whole "<any>", as in
  // OrAnything. The brackets in Rows show that "or nulls" belongs to the inner arrays; in
  // NullableArray, which has none, null belongs to the outer type.
  for (const auto& [name, singular, plural] : std::vector<Case>{
           {"Any", "<any>", "<any>"},
           {"Never", "<empty>", "<empty>"},
           {"NoType", "<any>", "<any>"},
           {"Bool", "boolean", "booleans"},
           {"NullableString", "string or null", "strings or nulls"},
           {"Three", "integer, string or null", "integers, strings or nulls"},
           {"Formatted", "integer(int64) or string(int64)", "integers(int64) or strings(int64)"},
           {"Numbers", "number(double)", "numbers(double)"},
           {"AllButNull", "boolean, integer, number, string, array or object",
            "booleans, integers, numbers, strings, arrays or objects"},
           {"AllTypes", "<any>", "<any>"},
           {"Array", "array", "arrays"},
           {"Ints", "array of integers(int32)", "arrays of integers(int32)"},
           {"IntRows", "array of arrays of integers(int32)", "arrays of arrays of integers(int32)"},
           {"Uuids", "array of strings(uuid)", "arrays of strings(uuid)"},
           {"AnyItems", "array of <any>", "arrays of <any>"},
           {"NullableArray", "array of objects or null", "arrays of objects or nulls"},
           {"Cycle", "array of <recursive>", "arrays of <recursive>"},
           // Without a type: the values', the allOf member's, the alternatives' (each once).
           {"Const", "string", "strings"},
           {"Values", "integer, number or string", "integers, numbers or strings"},
           {"Wrapper", "array of integers(int32)", "arrays of integers(int32)"},
           {"Choice", "array of (strings or integers)", "arrays of (strings or integers)"},
           {"Rows", "array of (arrays of strings or nulls)", "arrays of (arrays of strings or nulls)"},
           {"OrNull", "boolean or null", "booleans or nulls"},
           {"OrAnything", "<any>", "<any>"},
           {"SelfWrapper", "<any>", "<any>"},
           // A tuple within its own positions reads "[...]" there; no further items, no "...".
           {"Pair", "array [string, array [...]]", "arrays [string, array [...]]"},
       }) {
    SCOPED_TRACE(name);
    // The second argument picks the singular or plural wording; each row checks both, since the
    // plural has to reach each alternative ("strings or nulls") and not just the last word.
    EXPECT_EQ(schemaTypeString(document.schema(name), false), singular);
    EXPECT_EQ(schemaTypeString(document.schema(name), true), plural);
  }
}

// Builds 5000 arrays, each holding the one before it, so that a walk using one call frame per
// level would risk running out of stack.
TEST(SchemaTypeString, FollowsADeepItemsChainWithoutRecursion) {
  std::string schemas = "    Leaf: {type: string}\n";
  for (int level = 0; level < 5000; ++level) {
    // L0 refers to Leaf and each later level to the one below it, so L4999 is the outermost array.
    // The brackets around the conditional are needed because + binds tighter than ?:.
    schemas += "    L" + std::to_string(level) + ": {type: array, items: {$ref: '#/components/schemas/" +
               (level == 0 ? std::string("Leaf") : "L" + std::to_string(level - 1)) + "'}}\n";
  }
  const auto document = schemaDocument(schemas);
  const std::string text = schemaTypeString(document.schema("L4999"), false);
  // The outermost array is singular and the 4999 within it are plural, so the text is "array of ",
  // then "arrays of " 4999 times, then "strings": 50006 characters. Only its ends are compared,
  // which keeps a failure readable.
  EXPECT_EQ(text.substr(0, 18), "array of arrays of");
  // 17 is the length of "arrays of strings". A text shorter than that would make the subtraction
  // wrap round, and substr would throw, which also fails the test.
  EXPECT_EQ(text.substr(text.size() - 17), "arrays of strings");
}

// Items, alternatives and tuple positions a page names (by their entry, say) read as named, and the schema's
// other types are all named beside them, in 3.1's type lists and 3.0's nullable alike.
TEST(SchemaTypeString, NamesNestedSchemasAndKeepsEveryOtherType) {
  // Pet, Cat, Dog and Snowflake are the schemas the callback below gives names to; the others are
  // spelled out from their types. Deep puts its integer inside six nested anyOf lists, and Ring
  // has itself as its first alternative.
  const std::string schemas = R"(
    Pet: {type: object}
    Cat: {type: object}
    Dog: {type: object}
    Pets: {type: [array, 'null'], items: {$ref: '#/components/schemas/Pet'}}
    PetsOrText: {type: [string, array], items: {$ref: '#/components/schemas/Pet'}}
    PetRows: {type: [array, 'null'], items: {type: array, items: {$ref: '#/components/schemas/Pet'}}}
    Animals: {type: array, items: {oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}}
    NullableAnimals: {type: [array, 'null'], items: {anyOf: [{$ref: '#/components/schemas/Cat'}, {type: string}]}}
    Choice: {oneOf: [{$ref: '#/components/schemas/Cat'}, {type: array, items: {$ref: '#/components/schemas/Dog'}}]}
    Deep: {anyOf: [{anyOf: [{anyOf: [{anyOf: [{anyOf: [{anyOf: [{type: integer, minimum: 100}]}]}]}]}]}, {type: 'null'}]}
    Ring: {oneOf: [{$ref: '#/components/schemas/Ring'}, {type: string}]}
    Tuple: {type: array, prefixItems: [{$ref: '#/components/schemas/Cat'}, {type: string}], items: {$ref: '#/components/schemas/Dog'}}
    Snowflake: {type: string, pattern: '^[0-9]+$'}
    Ids: {oneOf: [{type: string}, {type: array, maxItems: 100, items: {oneOf: [{type: 'null'}, {$ref: '#/components/schemas/Snowflake'}]}}]}
    Mixed:
      type: array
      prefixItems: [{anyOf: [{$ref: '#/components/schemas/Cat'}, {type: 'null'}]}, {type: string}]
      items: {oneOf: [{$ref: '#/components/schemas/Dog'}, {type: integer}]}
  )";
  const auto document31 = schemaDocument(schemas);
  // Written out in full because the version line matters here: "nullable: true" is how 3.0 allows
  // null, where 3.1 adds 'null' to the type list.
  const testing::TestDocument document30(R"(openapi: 3.0.3
info: {title: t, version: '1'}
paths: {}
components:
  schemas:
    Pet: {type: object}
    NullablePets: {type: array, nullable: true, items: {$ref: '#/components/schemas/Pet'}}
)");
  // Returning a text makes the schema read as that text; returning nullopt leaves it to be
  // described by its types. The bool is ignored, so a name stays the same in singular and plural
  // places, as in "arrays of Pet".
  const NestedSchemaName name = [&](const openapi::Schema* schema, bool) -> std::optional<TypeText> {
    for (const char* named : {"Pet", "Cat", "Dog", "Snowflake"}) {
      // Schemas are matched by address, which works because following a "$ref" leads to the same
      // object that the lookup by name returns. The 3.0 document defines only Pet of these four
      // names, so the null check keeps a null schema from matching a lookup that finds nothing.
      if (schema == document31.schema(named) || (schema != nullptr && schema == document30.schema(named))) {
        return TypeText{.text = named};
      }
    }
    return std::nullopt;
  };
  struct Case {
    std::string version, name, text;
  };
  // Names are not merged with the types they stand for: Snowflake is a string, yet Ids reads
  // "nulls or Snowflake" for its items. In Mixed the tuple's positions are singular, "(Cat or
  // null)", as each holds one value, while the further items after "..." are plural, "(Dog or
  // integers)". Ring becomes "<any>" although it also lists a string, because the alternative that
  // leads back to itself counts as anything.
  for (const auto& [version, schema, text] : std::vector<Case>{
           {"3.1", "Pets", "array of Pet or null"},
           {"3.0", "NullablePets", "array of Pet or null"},
           {"3.1", "PetsOrText", "string or array of Pet"},
           {"3.1", "PetRows", "array of arrays of Pet or null"},
           // Items, positions and further items that are several alternatives are grouped.
           {"3.1", "Animals", "array of (Cat or Dog)"},
           {"3.1", "NullableAnimals", "array of (Cat or strings) or null"},
           {"3.1", "Ids", "string or array of (nulls or Snowflake)"},
           {"3.1", "Mixed", "array [(Cat or null), string, ...(Dog or integers)]"},
           {"3.1", "Choice", "Cat or array of Dog"},
           {"3.1", "Tuple", "array [Cat, string, ...Dog]"},
           // Alternatives are read through however deep they nest; a ring through "$ref" ends.
           {"3.1", "Deep", "integer or null"},
           {"3.1", "Ring", "<any>"},
       }) {
    SCOPED_TRACE(schema);
    const auto& document = version == "3.0" ? document30 : document31;
    // Uses the variant that takes the naming callback; its result is a structure, of which only
    // the text is compared here.
    EXPECT_EQ(schemaTypeText(document.schema(schema), false, name).text, text);
  }
  // Unnamed, the items read as their types.
  EXPECT_EQ(schemaTypeString(document30.schema("NullablePets"), false), "array of objects or null");
}

// A bound is kept only when the schema has a type it applies to. Mixed is an array or object, so
// its item and property counts stay and its minLength of 7 is dropped; Untyped names no type and
// loses both bounds.
TEST(CollectRequirements, AddsTheBoundsThatFitTheTypesAndScalarEnumValues) {
  // The unusual spellings are deliberate input: 1.50 must keep its trailing zero and 1e-30 its
  // exponent, and 9007199254740993 is 2^53 + 1, which a double would round.
  const auto document = schemaDocument(R"(
    IntRange: {type: integer, minimum: 0, exclusiveMaximum: 10}
    Price: {type: number, minimum: 5, maximum: 99.5}
    IntWithLength: {type: integer, minLength: 1}
    Text: {type: string, minLength: 1, maxLength: 20}
    Mixed: {type: [array, object], minItems: 1, maxItems: 3, minProperties: 2, maxProperties: 4, minLength: 7}
    Untyped: {minimum: 1, maxLength: 3}
    Enum: {enum: [a, 1, 2.5, true, null, [1], {k: v}]}
    ObjectsOnly: {enum: [[1], {k: v}]}
    Tight: {type: number, minimum: 1, exclusiveMinimum: 3, maximum: 9, exclusiveMaximum: 12, multipleOf: 0.5}
    Code: {type: string, pattern: '^[a-z]+$', default: ab, examples: [cd, ef], deprecated: true, readOnly: true}
    Sizes: {type: array, uniqueItems: true, items: {type: string, enum: [s, l]}, writeOnly: true}
    Point: {type: object, default: {x: 1, y: [2]}, example: {x: 0}}
    Wide: {type: integer, minimum: -9223372036854775808, maximum: 18446744073709551615, default: 9223372036854775807, enum: [123456789012345678901234567890]}
    Fine: {type: number, exclusiveMinimum: 0.1000000000000000000000000001, maximum: 1.50, multipleOf: 1e-30, example: 0.30000000000000000000000000000000001}
    Huge: {type: [string, array], maxLength: 18446744073709551615, maxItems: 9007199254740993}
  )");
  struct Case {
    std::string name, data;
  };
  // Defaults, examples and allowed values are JSON texts held inside JSON strings, hence the
  // doubled quoting of "\"ab\"", whereas a pattern is stored as plain text. In Tight, the
  // exclusive 3 is stricter than the minimum of 1 and the maximum of 9 is stricter than the
  // exclusive 12, so one bound is left on each side. Arrays and objects in an enum are left out,
  // and when nothing else remains, as in ObjectsOnly, the key is absent instead of holding an
  // empty list.
  for (const auto& [name, data] : std::vector<Case>{
           {"IntRange", R"({"minimum":"0","exclusiveMaximum":"10"})"},
           {"Price", R"({"minimum":"5","maximum":"99.5"})"},
           {"IntWithLength", "{}"},
           {"Text", R"({"minLength":"1","maxLength":"20"})"},
           {"Mixed", R"({"minItems":"1","maxItems":"3","minProperties":"2","maxProperties":"4"})"},
           {"Untyped", "{}"},
           // Each value as JSON writes it: numbers unquoted and exact, strings quoted.
           {"Enum", R"({"allowedValues":["\"a\"","1","2.5","true","null"]})"},
           {"ObjectsOnly", "{}"},
           // The bound in force: the higher lower bound, the lower upper bound.
           {"Tight", R"({"exclusiveMinimum":"3","maximum":"9","multipleOf":"0.5"})"},
           {"Code", R"({"pattern":"^[a-z]+$","defaultValue":"\"ab\"","example":"\"cd\"","deprecated":true,"readOnly":true})"},
           {"Sizes", R"({"uniqueItems":true,"allowedItemValues":["\"s\"","\"l\""],"writeOnly":true})"},
           {"Point", R"({"defaultValue":"{\"x\":1,\"y\":[2]}","example":"{\"x\":0}"})"},
           // Numbers and counts as the document writes them, beyond what a double or a
           // script's number holds.
           {"Wide", R"({"minimum":"-9223372036854775808","maximum":"18446744073709551615",
                        "allowedValues":["123456789012345678901234567890"],"defaultValue":"9223372036854775807"})"},
           {"Fine", R"({"exclusiveMinimum":"0.1000000000000000000000000001","maximum":"1.50","multipleOf":"1e-30",
                        "example":"0.30000000000000000000000000000000001"})"},
           {"Huge", R"({"maxLength":"18446744073709551615","maxItems":"9007199254740993"})"},
       }) {
    SCOPED_TRACE(name);
    // Starts as an object because a default-constructed json is null, which would not equal the
    // "{}" expected of schemas that add nothing.
    nlohmann::json collected = nlohmann::json::object();
    collectRequirements(document.schema(name), collected);
    // Comparing parsed values makes spacing and key order irrelevant, but the order within a list
    // of allowed values still counts.
    EXPECT_EQ(collected, nlohmann::json::parse(data));
  }
}

TEST(CollectRequirements, MergesSchemasAValueMustFitTogether) {
  // Several of these schemas have no type of their own, such as Shorter and Untyped, so which of
  // their bounds apply depends on the schemas they are combined with.
  const auto document = schemaDocument(R"(
    Len: {type: string, minLength: 1, maxLength: 10, pattern: '^[a-z]+$', default: abc}
    Shorter: {minLength: 2, maxLength: 5, pattern: '^[b-z]+$', readOnly: true, default: bc, example: bcd}
    Kinds: {type: string, enum: [a, b, c]}
    OnlyA: {enum: [a]}
    OnlyZ: {enum: [z]}
    CandB: {enum: [c, b, x]}
    NarrowedKinds: {allOf: [{$ref: '#/components/schemas/Kinds'}], enum: [c, a, z]}
    Sizes: {type: array, maxItems: 4, items: {enum: [s, m, l]}}
    Large: {minItems: 1, items: {enum: [l, xl]}}
    Untyped: {minimum: 3, maxLength: 4}
    Count: {type: integer, maximum: 9, deprecated: true}
  )");
  struct Case {
    std::vector<std::string> names;
    std::string data;
  };
  // Swapping Len and Shorter changes only the pattern and the default; the bounds stay 2 and 5.
  // For Kinds, CandB and OnlyA, the first two share b and c, but no value is in all three, so the
  // result is the whole first list and not that partial match. Untyped keeps its minimum of 3
  // beside the integer Count and loses its maxLength; beside the string Len it is the reverse, and
  // its maxLength of 4 replaces 10.
  for (const auto& [names, data] : std::vector<Case>{
           // Bounds the tighter, pattern and default the first's that gives one, a flag set by either.
           {{"Len", "Shorter"},
            R"({"minLength":"2","maxLength":"5","pattern":"^[a-z]+$","defaultValue":"\"abc\"",
                "example":"\"bcd\"","readOnly":true})"},
           {{"Shorter", "Len"},
            R"({"minLength":"2","maxLength":"5","pattern":"^[b-z]+$","defaultValue":"\"bc\"",
                "example":"\"bcd\"","readOnly":true})"},
           // The values every list holds, in the first list's order; the first's when they share none.
           {{"Kinds", "OnlyA"}, R"({"allowedValues":["\"a\""]})"},
           {{"Kinds", "CandB"}, R"({"allowedValues":["\"b\"","\"c\""]})"},
           {{"Kinds", "CandB", "OnlyA"}, R"({"allowedValues":["\"a\"","\"b\"","\"c\""]})"},
           {{"OnlyA", "OnlyZ"}, R"({"allowedValues":["\"a\""]})"},
           {{"NarrowedKinds"}, R"({"allowedValues":["\"c\"","\"a\""]})"},
           {{"Sizes", "Large"}, R"({"minItems":"1","maxItems":"4","allowedItemValues":["\"l\""]})"},
           // The types of the first that names any decide which bounds apply.
           {{"Untyped", "Count"}, R"({"minimum":"3","maximum":"9","deprecated":true})"},
           {{"Untyped", "Len"}, R"({"minLength":"1","maxLength":"4","pattern":"^[a-z]+$","defaultValue":"\"abc\""})"},
       }) {
    // The order of the pointers is part of the input, since the first schema wins where values
    // can't be combined. They point into the document and own nothing.
    std::vector<const openapi::Schema*> schemas;
    for (const std::string& name : names) schemas.push_back(document.schema(name));
    // A vector has no stream operator, so it is turned into text before being traced.
    SCOPED_TRACE(::testing::PrintToString(names));
    nlohmann::json collected = nlohmann::json::object();
    collectRequirements(schemas, collected);
    EXPECT_EQ(collected, nlohmann::json::parse(data));
  }
}

// Alternatives that each allow only values they list are the schema's allowed values, each
// an alternative lists alone followed by its title; other alternatives list none.
TEST(CollectRequirements, ChoicesAmongValuesAreTheAllowedValues) {
  // Mixed and Refused each have one alternative that yields no list: an open string, and a const
  // of b that its own enum of [c] rules out. Listing just the other alternative's values would
  // then be incomplete, so nothing is listed.
  const auto document = schemaDocument(R"(
    Order: {type: string, oneOf: [{title: NEWEST, const: newest-first}, {title: OLDEST, const: oldest-first}]}
    Kind: {anyOf: [{const: like}, {enum: [love]}, {enum: [wow, sad], title: Others}]}
    Codes: {type: integer, oneOf: [{const: 0, title: TEXT}, {const: 2, title: VOICE, description: Voice.}]}
    OrNull: {anyOf: [{type: string, enum: [a, b]}, {type: 'null'}]}
    Nested: {oneOf: [{oneOf: [{const: x, title: X}]}, {anyOf: [{const: 'y'}]}]}
    Named: {const: z, title: Zed}
    ByReference: {oneOf: [{$ref: '#/components/schemas/Named'}, {$ref: '#/components/schemas/Named', title: Again}]}
    Narrowed: {enum: [oldest-first, never], allOf: [{$ref: '#/components/schemas/Order'}]}
    Mixed: {oneOf: [{const: a}, {type: string, minLength: 3}]}
    Refused: {oneOf: [{const: a}, {const: b, enum: [c]}]}
    Items: {type: array, maxItems: 100, items: {oneOf: [{const: 1, title: One}, {const: 2}]}}
  )");
  struct Case {
    std::string name, data;
  };
  // The j delimiter is needed where a title ends a value, because the characters )" would close a
  // plain raw string early. ByReference keeps z twice since the titles differ. Narrowed shows no
  // "(OLDEST)": the schema's own untitled list comes first and supplies the entry. In OrNull the
  // null type counts as a list of the single value null.
  for (const auto& [name, data] : std::vector<Case>{
           {"Order", R"j({"allowedValues":["\"newest-first\" (NEWEST)","\"oldest-first\" (OLDEST)"]})j"},
           // A title names a value its alternative lists alone.
           {"Kind", R"({"allowedValues":["\"like\"","\"love\"","\"wow\"","\"sad\""]})"},
           {"Codes", R"j({"allowedValues":["0 (TEXT)","2 (VOICE)"]})j"},
           {"OrNull", R"({"allowedValues":["\"a\"","\"b\"","null"]})"},
           {"Nested", R"j({"allowedValues":["\"x\" (X)","\"y\""]})j"},
           // In 3.1 a title beside the "$ref" names the value; through a plain "$ref", the target's.
           {"ByReference", R"j({"allowedValues":["\"z\" (Zed)","\"z\" (Again)"]})j"},
           // A list of the schema's own and its member's choice: the values both allow.
           {"Narrowed", R"({"allowedValues":["\"oldest-first\""]})"},
           {"Mixed", "{}"},
           {"Refused", "{}"},
           {"Items", R"j({"maxItems":"100","allowedItemValues":["1 (One)","2"]})j"},
       }) {
    SCOPED_TRACE(name);
    nlohmann::json collected = nlohmann::json::object();
    collectRequirements(document.schema(name), collected);
    EXPECT_EQ(collected, nlohmann::json::parse(data));
  }
  // The page's titles are its translations.
  nlohmann::json translated = nlohmann::json::object();
  // The callback gets the schema that carries the title and returns the words to put in brackets
  // after the value. Both alternatives of Order have a title, so it can be dereferenced without a
  // check.
  collectRequirements(document.schema("Order"), translated,
                      [](const openapi::Schema* titled) { return "T-" + *titled->title(); });
  EXPECT_EQ(translated, nlohmann::json::parse(R"j({"allowedValues":["\"newest-first\" (T-NEWEST)",
                                                                  "\"oldest-first\" (T-OLDEST)"]})j"));
  // The type reads as the values' types.
  EXPECT_EQ(schemaTypeString(document.schema("Kind"), false), "string");
  // The enum's strings and the null alternative are combined into one type text, with null last.
  EXPECT_EQ(schemaTypeString(document.schema("OrNull"), false), "string or null");
}

// In 3.0 exclusiveMinimum and exclusiveMaximum are booleans that change the meaning of minimum and
// maximum, while in 3.1 they are numbers of their own. Both forms end up in the same output keys.
TEST(CollectRequirements, ReadsOpenApi30ExclusiveFlagsAsTheComparison) {
  const testing::TestDocument document(R"(openapi: 3.0.3
info: {title: t, version: '1'}
paths: {}
components:
  schemas:
    Positive: {type: integer, minimum: 0, exclusiveMinimum: true, maximum: 9, exclusiveMaximum: false}
    Below: {type: number, maximum: 11, exclusiveMaximum: true}
)");
  nlohmann::json positive = nlohmann::json::object();
  collectRequirements(document.schema("Positive"), positive);
  // The true flag moves the 0 from minimum to exclusiveMinimum, so no minimum is written as well;
  // the false flag leaves 9 as an ordinary maximum.
  EXPECT_EQ(positive, nlohmann::json::parse(R"({"exclusiveMinimum":"0","maximum":"9"})"));
  nlohmann::json below = nlohmann::json::object();
  collectRequirements(document.schema("Below"), below);
  // Only the upper side is given, and it alone appears: the flag turns the maximum of 11 into an
  // exclusive one and no lower bound is made up.
  EXPECT_EQ(below, nlohmann::json::parse(R"({"exclusiveMaximum":"11"})"));
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
