#include "openapi_diff/src/diffs/schema_diff.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/schema.h"
#include "openapi_diff/tests/document_walk.h"

namespace zarvane::openapi_diff {
namespace {

using Lines = std::vector<std::string>;

// A document whose components hold the given schemas (lines indented by four spaces).
std::string withSchemas(std::string_view schemas, std::string_view version = "3.1.0") {
  return "openapi: " + std::string(version) + "\ninfo: {title: t, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n" +
         std::string(schemas);
}

// Compares the named component schema of two documents as the components' diff would: read
// on no side of an exchange, where narrowing or widening it breaks nobody.
void compareSchema(DocumentWalk& walk, const std::string& name) {
  const std::string pointer = "/components/schemas/" + name;
  const auto scope = walk.context.enterScope(walk.source<openapi::Components>("/components"),
                                             walk.destination<openapi::Components>("/components"),
                                             ConfigKey::ComponentsSchemas, name);
  SchemaDiff(nullptr).process(walk.source<openapi::Schema>(pointer), walk.destination<openapi::Schema>(pointer),
                              walk.context);
}

struct Case {
  std::string_view name, source, destination;
  Lines expected;
};

void check(const Case& c, std::initializer_list<std::string> compared = {"S"},
           std::string_view rules = "extends: [recommended]\n") {
  SCOPED_TRACE(c.name);
  DocumentWalk walk(withSchemas(c.source), withSchemas(c.destination), rules);
  for (const std::string& name : compared) compareSchema(walk, name);
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), c.expected);
}

TEST(SchemaDiff, KeywordsOfOneSchema) {
  for (const Case& c : std::initializer_list<Case>{
           {"equal schemas", "    S: {type: string, enum: [a, b]}\n", "    S: {type: string, enum: [a, b]}\n", {}},
           {"a description", "    S: {description: a}\n", "    S: {description: b}\n",
            {"key_modified schemas[S] non-functional", "property_modified description non-functional"}},
           {"a type list grows", "    S: {type: string}\n", "    S: {type: [string, 'null']}\n",
            {"key_modified schemas[S] non-breaking", "element_added type[1] non-breaking"}},
           {"a type narrowed", "    S: {type: [integer, string]}\n", "    S: {type: string}\n",
            {"key_modified schemas[S] non-breaking", "element_removed type[0] non-breaking"}},
           {"a name made required takes its index in the sorted set", "    S: {required: [c, a]}\n",
            "    S: {required: [c, b, a]}\n", {"key_modified schemas[S] non-breaking", "element_added required[1] non-breaking"}},
           {"an enum value removed", "    S: {enum: [a, b, c]}\n", "    S: {enum: [a, c]}\n",
            {"key_modified schemas[S] non-breaking", "element_removed enum[1] non-breaking",
             "element_modified enum[1] none"}},
           {"an enum introduced is the keyword added", "    S: {type: string}\n", "    S: {type: string, enum: [a, b]}\n",
            {"key_modified schemas[S] non-breaking", "property_added enum non-breaking"}},
           {"an enum dropped is the keyword removed", "    S: {type: string, enum: [a, b]}\n", "    S: {type: string}\n",
            {"key_modified schemas[S] non-breaking", "property_removed enum non-breaking"}},
           {"a type dropped is the keyword removed", "    S: {type: [string, integer], maxLength: 1}\n",
            "    S: {maxLength: 1}\n", {"key_modified schemas[S] non-breaking", "property_removed type non-breaking"}},
           {"a constant changed", "    S: {const: 1}\n", "    S: {const: 2}\n",
            {"key_modified schemas[S] breaking", "property_modified const breaking"}},
           {"a constant added", "    S: {type: string}\n", "    S: {type: string, const: x}\n",
            {"key_modified schemas[S] non-breaking", "property_added const non-breaking"}},
           // A list of one value is judged as a constant, and named as the document wrote it.
           {"an enum of one value dropped", "    S: {type: string, enum: [DONE]}\n", "    S: {type: string}\n",
            {"key_modified schemas[S] non-breaking", "property_removed enum non-breaking"}},
           {"an enum of one value changed", "    S: {enum: [A]}\n", "    S: {enum: [B]}\n",
            {"key_modified schemas[S] breaking", "property_modified enum breaking"}},
           {"a constant written as an enum of one value", "    S: {const: A}\n", "    S: {enum: [B]}\n",
            {"key_modified schemas[S] breaking", "property_modified enum breaking"}},
           {"an enum of one value written as a constant", "    S: {enum: [A]}\n", "    S: {const: A}\n", {}},
           {"a bound and a length", "    S: {maximum: 5, minLength: 1}\n", "    S: {exclusiveMaximum: 5, minLength: 2}\n",
            {"key_modified schemas[S] non-breaking", "property_modified maximum non-breaking",
             "property_modified minLength non-breaking"}},
           {"a format removed", "    S: {type: string, format: date}\n", "    S: {type: string}\n",
            {"key_modified schemas[S] non-breaking", "property_removed format non-breaking"}},
           {"a flag set", "    S: {type: string}\n", "    S: {type: string, deprecated: true}\n",
            {"key_modified schemas[S] non-breaking", "property_modified deprecated non-breaking"}},
       }) {
    check(c);
  }
}

// Values that moved record the pair of values now at their place; past the end of the
// source's list there is nothing to pair with.
TEST(SchemaDiff, EnumValuesThatMovedAreComparedByPlaceWhereBothListsReach) {
  constexpr std::string_view rules =
      "extends: [recommended]\nrules: {schema: {enum: {add_item: breaking, modify_item: non_functional}}}\n";
  for (const Case& c : std::initializer_list<Case>{
           {"reordered", "    S: {enum: [a, b, c]}\n", "    S: {enum: [b, a, c]}\n",
            {"key_modified schemas[S] non-functional", "element_modified enum[0] non-functional",
             "element_modified enum[1] non-functional"}},
           {"one added in front", "    S: {enum: [a, b]}\n", "    S: {enum: [c, a, b]}\n",
            {"key_modified schemas[S] breaking", "element_added enum[0] breaking",
             "element_modified enum[1] non-functional"}},
       }) {
    check(c, {"S"}, rules);
  }
}

TEST(SchemaDiff, SubschemasAndProperties) {
  for (const Case& c : std::initializer_list<Case>{
           {"a property removed",
            "    S: {type: object, properties: {a: {type: string}, b: {type: integer}}}\n",
            "    S: {type: object, properties: {a: {type: string}}}\n",
            {"key_modified schemas[S] non-breaking", "key_removed properties[b] non-breaking"}},
           {"a property retyped", "    S: {properties: {a: {type: string}}}\n",
            "    S: {properties: {a: {type: integer}}}\n",
            {"key_modified schemas[S] non-breaking", "key_modified properties[a] non-breaking",
             "element_added type[0] non-breaking", "element_removed type[0] non-breaking"}},
           {"a property added before one removed",
            "    S: {properties: {b: {description: x}}}\n", "    S: {properties: {a: {description: x}}}\n",
            {"key_modified schemas[S] non-breaking", "key_added properties[a] non-breaking",
             "key_removed properties[b] non-breaking"}},
           {"a pattern property retyped", "    S: {patternProperties: {'^x-': {type: string}}}\n",
            "    S: {patternProperties: {'^x-': {type: number}}}\n",
            {"key_modified schemas[S] non-breaking", "key_modified patternProperties[^x-] non-breaking",
             "element_added type[0] non-breaking", "element_removed type[0] non-breaking"}},
           {"items narrowed", "    S: {type: array, items: {type: [string, integer]}}\n",
            "    S: {type: array, items: {type: string}}\n",
            {"key_modified schemas[S] non-breaking", "property_modified items non-breaking",
             "element_removed type[1] non-breaking"}},
           // A component of its own: a member added narrows no exchange's schema. A member
           // that merges with the others is what it adds to the merge.
           {"an allOf member adds to the merge", "    S: {allOf: [{type: object}]}\n",
            "    S: {allOf: [{type: object}, {required: [id]}]}\n",
            {"key_modified schemas[S] non-breaking", "element_added required[0] non-breaking"}},
           {"an allOf that cannot merge grows without an enclosing scope", "    S: {allOf: [{format: date}]}\n",
            "    S: {allOf: [{format: date}, {format: date-time}]}\n",
            {"key_modified schemas[S] non-breaking", "element_added allOf[1] non-breaking"}},
           {"a discriminator mapping target", "    S: {discriminator: {propertyName: kind, mapping: {a: A, b: B}}}\n",
            "    S: {discriminator: {propertyName: kind, mapping: {a: A, b: C}}}\n",
            {"key_modified schemas[S] breaking", "property_modified discriminator breaking",
             "key_modified mapping[b] breaking"}},
           {"external documentation", "    S: {externalDocs: {url: 'https://a.example'}}\n",
            "    S: {externalDocs: {url: 'https://b.example'}}\n",
            {"key_modified schemas[S] non-functional", "property_modified externalDocs non-functional",
             "property_modified url non-functional"}},
           {"an xml flag", "    S: {xml: {name: s}}\n", "    S: {xml: {name: s, attribute: true}}\n",
            {"key_modified schemas[S] breaking", "property_modified xml breaking",
             "property_modified attribute breaking"}},
       }) {
    check(c);
  }
}

// A version that wraps the other among its alternatives (a null or a note around a reference)
// loses or gains the other alternatives, and the wrapped one is compared with the other
// version: the reference's own alternatives are never taken for the wrapper's.
TEST(SchemaDiff, AVersionWrappingTheOtherAmongItsAlternativesAddsOrRemovesAlternatives) {
  const auto holding = [](const std::string& property, const std::string& duration) {
    return "    S: {properties: {p: " + property + "}}\n    D: {type: integer, oneOf: [" + duration + "]}\n";
  };
  const std::string durations = "{const: 60}, {const: 1440}, {const: 4320}";
  const std::string referring = "{$ref: '#/components/schemas/D'}";
  const std::string unwrapped = holding(referring, durations);
  const std::string nullable = holding("{oneOf: [{type: 'null'}, " + referring + "]}", durations);
  const std::string noted =
      holding("{description: d, anyOf: [" + referring + ", {type: 'null'}]}", durations + ", {const: 1}");
  for (const Case& c : std::initializer_list<Case>{
           {"a null dropped", nullable, unwrapped,
            {"key_modified schemas[S] non-breaking", "key_modified properties[p] non-breaking",
             "element_removed oneOf[0] non-breaking"}},
           {"a null added around a reference that changed", unwrapped, noted,
            {"key_modified schemas[S] non-breaking", "key_modified properties[p] non-breaking",
             "element_modified anyOf[0] non-breaking", "element_added oneOf[3] non-breaking",
             "element_added anyOf[1] non-breaking"}},
           // Written in place, the alternative of the other version's type is that version changed.
           {"a null added before a string that loses its bound", "    S: {type: string, maxLength: 5}\n",
            "    S: {anyOf: [{type: 'null'}, {type: string}]}\n",
            {"key_modified schemas[S] non-breaking", "element_added anyOf[0] non-breaking",
             "element_modified anyOf[1] non-breaking", "property_removed maxLength non-breaking"}},
           // An integer is a number: either alternative could be the one kept.
           {"an integer and a number for a bounded integer", "    S: {type: integer, maximum: 5}\n",
            "    S: {anyOf: [{type: integer}, {type: number}]}\n",
            {"key_modified schemas[S] non-breaking", "property_removed type non-breaking",
             "property_removed maximum non-breaking", "property_added anyOf non-breaking"}},
           // Alternatives on both sides are compared as such.
           {"a bounded string with alternatives of its own",
            "    S: {type: string, maxLength: 5, anyOf: [{format: date}, {format: email}]}\n",
            "    S: {anyOf: [{type: string}, {type: 'null'}]}\n",
            {"key_modified schemas[S] non-breaking", "property_removed type non-breaking",
             "property_removed maxLength non-breaking", "element_modified anyOf[0] non-breaking",
             "property_added type non-breaking", "property_removed format non-breaking",
             "element_modified anyOf[1] non-breaking", "property_added type non-breaking",
             "property_removed format non-breaking"}},
       }) {
    check(c);
  }
}

// Notes beside the alternatives are the kept alternative's where it writes none of its own:
// a note that moves from the plain schema to beside the keyword, or back, is no change, one
// that changes is told where the wrapper writes it, and the kept alternative's own notes are
// what it says.
TEST(SchemaDiff, NotesBesideTheAlternativesAreTheKeptAlternatives) {
  for (const Case& c : std::initializer_list<Case>{
           {"notes moved beside", "    S: {type: string, description: d, title: t, x-n: 1}\n",
            "    S: {anyOf: [{type: string}, {type: 'null'}], description: d, title: t, x-n: 1}\n",
            {"key_modified schemas[S] non-breaking", "element_added anyOf[1] non-breaking"}},
           {"notes moved from beside", "    S: {description: d, oneOf: [{type: 'null'}, {type: string}]}\n",
            "    S: {type: string, description: d}\n",
            {"key_modified schemas[S] non-breaking", "element_removed oneOf[0] non-breaking"}},
           {"notes changed beside", "    S: {type: string, description: d, x-n: 1}\n",
            "    S: {anyOf: [{type: string}, {type: 'null'}], description: e, x-n: 2}\n",
            {"key_modified schemas[S] non-breaking", "element_modified anyOf[0] non-functional",
             "property_modified description non-functional", "extension_modified specVersion[x-n] non-functional",
             "element_added anyOf[1] non-breaking"}},
           {"the kept alternative's own note", "    S: {type: string, description: d}\n",
            "    S: {anyOf: [{type: string, description: d}, {type: 'null'}], description: a string or null}\n",
            {"key_modified schemas[S] non-breaking", "element_added anyOf[1] non-breaking"}},
       }) {
    check(c);
  }
}

TEST(SchemaDiff, ABoundWrittenInEitherVersionsFormIsTheSameBound) {
  DocumentWalk walk(withSchemas("    S: {minimum: 5, exclusiveMinimum: true}\n", "3.0.3"),
                    withSchemas("    S: {exclusiveMinimum: 5}\n"));
  compareSchema(walk, "S");
  walk.context.finish();
  EXPECT_EQ(walk.delivered(), Lines{});
}

// The reader holds a false schema as one whose "not" schema has no text of its own: a false
// schema that comes or goes is told by the keyword holding it, at the false value, and that
// "not", which no document wrote, is listed nowhere while its change still weighs: without
// it the keyword's change would weigh nothing and not be told at all.
TEST(SchemaDiff, AFalseSchemaIsToldByItsKeywordAlone) {
  const std::string destination = "    S: {type: object, additionalProperties: false}\n";
  for (const bool narrowing : {true, false}) {
    SCOPED_TRACE(narrowing);
    const std::string before = withSchemas("    S: {type: object, additionalProperties: true}\n");
    const std::string after = withSchemas(destination);
    DocumentWalk walk(narrowing ? before : after, narrowing ? after : before);
    compareSchema(walk, "S");
    walk.context.finish();
    // How much the change weighs is judged elsewhere; here, what it is called and where.
    ASSERT_EQ(walk.report.changes.size(), 2u);
    EXPECT_EQ(walk.report.changes[1].type, ChangeType::PropertyModified);
    EXPECT_EQ(walk.report.changes[1].configKey, ConfigKey::SchemaAdditionalProperties);
    EXPECT_EQ(walk.report.changes[0].severity, walk.report.changes[1].severity);
    // Both versions write the value at the same column.
    EXPECT_EQ(walk.report.changes[1].position, (Pos{6, static_cast<int>(destination.find("false")) + 1}));
  }
}

// A change inside a schema that reaches itself is told where the schema is compared, and the
// walk ends; a schema shared by two properties of one component is told once there, under
// the first, while both properties are told as modified.
TEST(SchemaDiff, ReferencesEndAtCyclesAndSharedSchemasAreToldOnceWhereReached) {
  // A component of its own is read on no side: a retyped value weighs where an operation reads it.
  const Lines retyped = {"element_added type[0] non-breaking", "element_removed type[0] non-breaking"};
  const auto with = [](Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  check({"a schema that refers to itself",
         "    S: {type: object, properties: {next: {$ref: '#/components/schemas/S'}, v: {type: string}}}\n",
         "    S: {type: object, properties: {next: {$ref: '#/components/schemas/S'}, v: {type: integer}}}\n",
         with({"key_modified schemas[S] non-breaking", "key_modified properties[v] non-breaking"}, retyped)});
  check({"two schemas that refer to each other",
         "    A: {properties: {b: {$ref: '#/components/schemas/B'}}}\n"
         "    B: {properties: {a: {$ref: '#/components/schemas/A'}, x: {type: string}}}\n",
         "    A: {properties: {b: {$ref: '#/components/schemas/B'}}}\n"
         "    B: {properties: {a: {$ref: '#/components/schemas/A'}, x: {type: integer}}}\n",
         with({"key_modified schemas[A] non-breaking", "key_modified properties[b] non-breaking",
               "key_modified properties[x] non-breaking"},
              retyped)},
        {"A"});
  // B is first compared inside A, where the walk ends at A; compared on its own, B leads
  // to A again and tells A's change there.
  check({"a change inside a cycle, told wherever the cycle is entered",
         "    A: {description: x, properties: {b: {$ref: '#/components/schemas/B'}}}\n"
         "    B: {properties: {a: {$ref: '#/components/schemas/A'}}}\n",
         "    A: {description: y, properties: {b: {$ref: '#/components/schemas/B'}}}\n"
         "    B: {properties: {a: {$ref: '#/components/schemas/A'}}}\n",
         {"key_modified schemas[A] non-functional", "property_modified description non-functional",
          "key_modified schemas[B] non-functional", "key_modified properties[a] non-functional",
          "property_modified description non-functional"}},
        {"A", "B"});
  // No reference leads to either: each is reached by its name alone.
  check({"two schemas whose discriminators select each other",
         "    S: {discriminator: {propertyName: k, mapping: {t: T}}}\n"
         "    T: {properties: {w: {type: string}}, discriminator: {propertyName: k, mapping: {s: S}}}\n",
         "    S: {discriminator: {propertyName: k, mapping: {t: T}}}\n"
         "    T: {properties: {w: {type: integer}}, discriminator: {propertyName: k, mapping: {s: S}}}\n",
         with({"key_modified schemas[S] non-breaking", "property_modified discriminator non-breaking",
               "key_modified mapping[t] non-breaking", "key_modified properties[w] non-breaking"},
              retyped)});
  check({"a schema shared by two properties",
         "    R: {properties: {p: {$ref: '#/components/schemas/S'}, q: {$ref: '#/components/schemas/S'}}}\n"
         "    S: {type: string}\n",
         "    R: {properties: {p: {$ref: '#/components/schemas/S'}, q: {$ref: '#/components/schemas/S'}}}\n"
         "    S: {type: integer}\n",
         with(with({"key_modified schemas[R] non-breaking", "key_modified properties[p] non-breaking"}, retyped),
              {"key_modified properties[q] non-breaking"})},
        {"R"});
}

}  // namespace
}  // namespace zarvane::openapi_diff
