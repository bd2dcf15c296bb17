/*
 * Checks what can be concluded from a schema: whether it accepts everything or nothing, whether it
 * admits null, which limits its allOf members add up to, and how patterns, formats and dialects
 * are recognised. The Predicates tests build components in one document and question the finished
 * schemas; some then alter the model and ask again, so an answer must follow later changes. A
 * pattern is compiled before it is matched, and a refused one matches nothing, which the pattern
 * property cases rely on. The registry tests start from a fresh registry that already knows the
 * built-in names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/schema_pattern.h"

namespace zarvane::openapi {
namespace {

// Holds one document per test, since GoogleTest builds a new fixture for each. The version is
// 3.1.0 because the cases set exclusive bounds as numbers, which a 3.0.3 document refuses.
class Predicates : public ::testing::Test {
 protected:
  Predicates() { document.setSpecVersion("3.1.0"); }

  // Adds a component named by the running counter, lets build fill it in and returns it. The names
  // are "0", "1", "2" and so on, so a test can work out the name of an earlier schema from made.
  Schema* make(const std::function<void(Schema&)>& build) {
    Schema* schema = document.components()->addSchema(std::to_string(made++));
    build(*schema);
    return schema;
  }

  OpenAPI document;
  int made = 0;
};

// The two answers are not opposites: a schema that accepts some values and refuses others is
// neither truthy nor falsy, and many rows pin down just that middle ground.
TEST_F(Predicates, TruthyAndFalsyByTheRules) {
  struct Case {
    const char* what;
    std::function<void(Schema&)> build;
    bool truthy, falsy;
  };
  const std::vector<Case> cases = {
      {"empty", [](Schema&) {}, true, false},
      {"false schema", [](Schema& s) { s.setNot(); }, false, true},
      {"all seven types",
       [](Schema& s) {
         // Naming all the types excludes no value, so the result equals that of a schema without
         // types.
         for (auto t : allSchemaTypes) s.addType(t);
       },
       true, false},
      {"six types",
       [](Schema& s) {
         for (auto t : allSchemaTypes) s.addType(t);
         // One type short of the full set is enough to lose truthiness, as null is now refused
         // while other values still pass.
         s.removeType(SchemaType::Null);
       },
       false, false},
      {"empty enum", [](Schema& s) { s.setEmptyEnum(); }, false, true},
      {"empty enum beside a type",
       [](Schema& s) {
         s.addType(SchemaType::String);
         // An enum without values leaves nothing to match, so it decides the answer whatever the
         // type allows.
         s.setEmptyEnum();
       },
       false, true},
      {"enum of one value", [](Schema& s) { s.addEnum(1); }, false, false},
      {"enum cleared", [](Schema& s) {
         s.setEmptyEnum();
         // An absent enum restricts nothing while an empty one refuses everything, so clearing has
         // to remove the keyword and not just its values.
         s.clearEnums();
       },
       true, false},
      {"anyOf with an empty enum and a string",
       [](Schema& s) {
         // This branch can never match, but anyOf needs a single match and the string branch still
         // provides it. The result is neither truthy nor falsy.
         s.addAnyOf()->setEmptyEnum();
         s.addAnyOf()->addType(SchemaType::String);
       },
       false, false},
      {"pattern .*", [](Schema& s) { s.setPattern(".*"); }, true, false},
      {"pattern ^.*$", [](Schema& s) { s.setPattern("^.*$"); }, false, false},
      {"minItems 0", [](Schema& s) { s.setMinItems(0); }, true, false},
      {"maxItems 0", [](Schema& s) { s.setMaxItems(0); }, false, false},
      {"minLength 0", [](Schema& s) { s.setMinLength(0); }, false, false},
      {"string items", [](Schema& s) { s.setItems()->addType(SchemaType::String); }, false, false},
      // An empty array holds no item "contains" accepts: without "minContains" it asks for one.
      {"contains without minContains", [](Schema& s) { s.setContains()->addType(SchemaType::String); }, false, false},
      {"empty contains", [](Schema& s) { s.setContains(); }, false, false},
      {"contains with minContains 0",
       [](Schema& s) {
         s.setContains()->addType(SchemaType::String);
         // With a minimum of 0 matches, an array without any string passes too, so "contains" no
         // longer restricts anything.
         s.setMinContains(0);
       },
       true, false},
      {"contains with minContains 1",
       [](Schema& s) {
         s.setContains()->addType(SchemaType::String);
         // Asking for one match spells out the default, so the answer is the same as without
         // "minContains".
         s.setMinContains(1);
       },
       false, false},
      {"anyOf with an empty member",
       [](Schema& s) {
         s.addAnyOf()->addType(SchemaType::String);
         // An empty member accepts every value, which makes the whole anyOf truthy no matter what
         // the member beside it demands.
         s.addAnyOf();
       },
       true, false},
      {"anyOf string or number",
       [](Schema& s) {
         s.addAnyOf()->addType(SchemaType::String);
         s.addAnyOf()->addType(SchemaType::Number);
       },
       false, false},
      {"integer 5..4",
       [](Schema& s) {
         s.addType(SchemaType::Integer);
         s.setMinimum(5);
         // No number is at least 5 and at most 4, and the type leaves no other kind of value to
         // fall back on.
         s.setMaximum(4);
       },
       false, true},
      {"integer 5 exclusive max 5",
       [](Schema& s) {
         s.addType(SchemaType::Integer);
         s.setMinimum(5);
         // The bounds meet at 5, but the upper one excludes it, so nothing is left. An inclusive
         // maximum of 5 would still admit 5.
         s.setExclusiveMaximum(5);
       },
       false, true},
      {"exclusive min 5 max 5",
       [](Schema& s) {
         s.addType(SchemaType::Integer);
         s.setExclusiveMinimum(5);
         s.setMaximum(5);
       },
       false, false},
      {"integer or string 5..4",
       [](Schema& s) {
         s.addType(SchemaType::Integer);
         // Numeric bounds do not concern strings, so this second type keeps the schema satisfiable
         // although 5..4 admits no integer.
         s.addType(SchemaType::String);
         s.setMinimum(5);
         s.setMaximum(4);
       },
       false, false},
      {"integer lengths 3..1",
       [](Schema& s) {
         s.addType(SchemaType::Integer);
         s.setMinLength(3);
         // Length limits apply to strings alone. An integer has no length to check, so the
         // impossible range 3..1 does not matter here.
         s.setMaxLength(1);
       },
       false, false},
      {"untyped lengths 3..1",
       [](Schema& s) {
         s.setMinLength(3);
         s.setMaxLength(1);
       },
       false, true},
      {"required false property",
       [](Schema& s) {
         s.addRequired("id");
         // The name must be present, yet no value satisfies its schema, so no object can pass.
         // When the name is optional, an object passes by leaving it out, as the next case shows.
         s.addProperty("id")->setNot();
       },
       false, true},
      {"optional false property", [](Schema& s) { s.addProperty("id")->setNot(); }, false, false},
      {"pattern property ^x-",
       [](Schema& s) {
         s.addRequired("x-a");
         // The predicate applies a pattern property only if the pattern covers the whole name.
         // "^x-" covers two of the three characters of "x-a", so the false schema is not held
         // against the required name.
         s.addPatternProperty("^x-")->setNot();
       },
       false, false},
      {"pattern property x-.*",
       [](Schema& s) {
         s.addRequired("x-a");
         // Here ".*" takes in the rest of "x-a", so the required name falls under a schema that
         // accepts nothing.
         s.addPatternProperty("x-.*")->setNot();
       },
       false, true},
      {"invalid pattern property",
       [](Schema& s) {
         s.addRequired("x-a");
         // The unclosed group makes the pattern invalid. It must count as matching no name rather
         // than raise an error from inside a predicate.
         s.addPatternProperty("x-(")->setNot();
       },
       false, false},
      {"if truthy then false",
       [](Schema& s) {
         // An empty "if" holds for every value, so "then" always applies, and "then" refuses
         // everything.
         s.setIfSchema();
         s.setThenSchema()->setNot();
       },
       false, true},
  };
  for (const Case& test : cases) {
    // Names the row in a failure message, which would otherwise show just the shared line of the
    // loop.
    SCOPED_TRACE(test.what);
    Schema* schema = make(test.build);
    EXPECT_EQ(schema->isTruthy(), test.truthy);
    EXPECT_EQ(schema->isFalsy(), test.falsy);
  }
}

// Null has to pass the schema's own types and those of each allOf member. A schema without types
// lets it through, so one typed member is enough to turn the answer to false.
TEST_F(Predicates, NullableWhenEveryAllOfMemberAdmitsNull) {
  struct Case {
    const char* what;
    std::function<void(Schema&)> build;
    bool nullable;
  };
  const std::vector<Case> cases = {
      {"untyped", [](Schema&) {}, true},
      {"string", [](Schema& s) { s.addType(SchemaType::String); }, false},
      {"string or null",
       [](Schema& s) {
         s.addType(SchemaType::String);
         s.addType(SchemaType::Null);
       },
       true},
      {"untyped, string member", [](Schema& s) { s.addAllOf()->addType(SchemaType::String); }, false},
      {"null, untyped member",
       [](Schema& s) {
         s.addType(SchemaType::Null);
         // The added member is empty and takes nothing away, so the null type of the outer schema
         // still decides.
         s.addAllOf();
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(isNullable(make(test.build)), test.nullable);
  }
}

TEST_F(Predicates, FollowReferencesAndEndOnRecursiveSchemas) {
  // A tree whose children are trees again.
  Schema* tree = make([](Schema&) {});
  tree->addPropertyRef("children", tree)->node();
  tree->setItemsRef(tree);
  // Through allOf and anyOf the schema is part of its own definition, so a walk that did not
  // notice the return to its start would never end. The self-reference adds no demand of its own,
  // which is why the schema stays nullable.
  tree->addAllOfRef(tree);
  tree->addAnyOfRef(tree);
  EXPECT_FALSE(tree->isTruthy());
  EXPECT_FALSE(tree->isFalsy());
  EXPECT_TRUE(isNullable(tree));
  SchemaConstraints constraints;
  // Collecting walks the same loop and must end too. No member sets a length, so the limit stays
  // absent.
  collectConstraints(tree, constraints);
  EXPECT_FALSE(constraints.minLength);

  Schema* falseSchema = make([](Schema& s) { s.setNot(); });
  Schema* holder = make([](Schema&) {});
  holder->setContainsRef(falseSchema);
  // "contains" asks for at least one matching item, and the referenced schema accepts none.
  EXPECT_TRUE(holder->isFalsy());
  // Answers follow changes of the model.
  falseSchema->removeNot();
  EXPECT_FALSE(holder->isFalsy());
  // An array must still hold an item, which the empty one does not; a lost target asks nothing.
  EXPECT_FALSE(holder->isTruthy());
  // The tree took "0", falseSchema "1" and holder "2", so made is 3 and made - 2 names
  // falseSchema. A further make() call above would shift this and remove another component.
  document.components()->removeSchema(std::to_string(made - 2));
  EXPECT_TRUE(holder->isTruthy());
}

// Each link refers to the one before it twice, through items and through allOf. A walk that
// followed both without remembering finished schemas would double its work at every level, and
// plain recursion would go 5000 levels deep.
TEST_F(Predicates, DeepChainsOfReferencesDoNotExhaustTheStack) {
  Schema* previous = make([](Schema&) {});
  for (int index = 0; index < 5000; ++index) {
    Schema* next = make([](Schema&) {});
    next->setItemsRef(previous);
    next->addAllOfRef(previous);
    previous = next;
  }
  // previous is now the newest link, from which the whole chain can be reached. Asking here first
  // leaves no answers from earlier links to lean on.
  EXPECT_FALSE(previous->isFalsy());
  EXPECT_TRUE(isNullable(previous));
}

// A value must satisfy the schema and all its allOf members at once, so the strictest length wins:
// the larger of the minimums 2 and 5, the smaller of the maximums 10 and 8.
TEST_F(Predicates, ConstraintsMergeAllOfMembers) {
  Schema* schema = make([](Schema& s) {
    s.setMinLength(2);
    s.setPattern("a");
    Schema* first = s.addAllOf();
    first->setMinLength(5);
    first->setMaxLength(10);
    first->setPattern("b");
    first->setMinimum(5);
    Schema* second = s.addAllOf();
    second->setMaxLength(8);
    second->setPattern("a");
    second->setExclusiveMinimum(5);
    second->addType(SchemaType::String);
  });
  SchemaConstraints constraints;
  collectConstraints(schema, constraints);
  EXPECT_FALSE(isNullable(schema));
  EXPECT_EQ(constraints.minLength, 5u);
  EXPECT_EQ(constraints.maxLength, 8u);
  // The second "a" is dropped and the first places are kept: the schema's own pattern comes before
  // those of its members.
  EXPECT_EQ(constraints.patterns, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(constraints.minimum);
  EXPECT_EQ(constraints.minimum->value.toLong(), 5);
  EXPECT_FALSE(constraints.minimum->exclusive);

  Schema* raised = make([](Schema& s) {
    s.addAllOf()->setMinimum(5);
    s.addAllOf()->setMinimum(7);
  });
  SchemaConstraints raisedConstraints;
  rangeConstraints(raised, raisedConstraints);
  // The higher of two lower bounds wins whichever member holds it. Keeping 5 would let 6 through,
  // which the second member refuses.
  EXPECT_EQ(raisedConstraints.minimum->value.toLong(), 7);
}

// A pattern as the predicates use it: compiled once, then matched; a refused pattern
// matches nothing.
bool patternMatchesWholeText(std::string_view pattern, std::string_view text) {
  const auto expression = compileSchemaPattern(pattern);
  // The null check has to come first, since a refused pattern yields no expression to dereference.
  return expression && matchesWholeText(*expression, text);
}

TEST(SchemaPatterns, ProblemsAreReportedNotThrown) {
  EXPECT_FALSE(patternProblem("^[a-z]+$"));
  // Written out, the nested counts stand for 600 times 600, or 360,000 letters. The size alone
  // must not make the pattern a problem.
  EXPECT_FALSE(patternProblem("(a{600}){600}"));
  const auto problem = patternProblem("a(");
  ASSERT_TRUE(problem);
  // A search limited to position 0 tests for a prefix, so the engine's own wording after it may
  // vary.
  EXPECT_EQ(problem->rfind("Invalid regular expression 'a(': ", 0), 0u);
  // Brackets nested 5000 deep are balanced and still refused. The refusal must come back as a
  // problem text, not as an exception or a crash.
  EXPECT_TRUE(patternProblem(std::string(5000, '(') + std::string(5000, ')')));
  EXPECT_FALSE(patternMatchesWholeText("a(", "a("));
  EXPECT_TRUE(patternMatchesWholeText("x-.*", "x-a"));
  EXPECT_FALSE(patternMatchesWholeText("^x-", "x-a"));
  // Matching runs without recursing per character of the text; where the engine gives up,
  // the name counts as not matched.
  const std::string longName(1'000'000, 'a');
  EXPECT_TRUE(patternMatchesWholeText("[ab]*", longName));
  // The text fits this pattern as well as the one above. What differs is the repeated group, on
  // which the engine gives up, and that must end as "no match" and not as an exception.
  EXPECT_FALSE(patternMatchesWholeText("(a|b)*", longName));

  OpenAPI document;
  Schema* schema = document.components()->addSchema("S");
  schema->setPattern("[");
  schema->addPatternProperty("ok.*");
  auto problems = schemaPatternProblems(*schema);
  ASSERT_EQ(problems.size(), 1u);
  // The valid "ok.*" is passed over, and the entry is labelled with the keyword that holds the bad
  // pattern.
  EXPECT_EQ(problems[0].first, "pattern");
}

TEST(SchemaFormats, BuiltInAndCustom) {
  SchemaFormatRegistry registry;
  // Comparing addresses shows that a built-in name leads to the shared constant and not to a copy
  // of it.
  EXPECT_EQ(registry.get("int64"), &SchemaFormat::Int64);
  EXPECT_EQ(registry.get("int64")->types(), SchemaFormat::typeBit(SchemaType::Integer));
  EXPECT_EQ(registry.get("Int64"), nullptr);
  try {
    // int64 belongs to integers, so claiming it for strings is a conflict. Repeating a built-in
    // format with its own type is accepted, as the next test shows.
    registry.add("int64", SchemaType::String);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Schema format already exists: int64");
  }
  registry.add("money", SchemaType::Number);
  EXPECT_EQ(registry.get("money")->types(), SchemaFormat::typeBit(SchemaType::Number));
  // A custom name is taken after the first add, even for the same type. The leniency towards
  // repeated declarations covers the built-in formats.
  EXPECT_THROW(registry.add("money", SchemaType::Number), std::runtime_error);
  // Names of any length found again after the text they were added from is gone.
  for (const std::string name : {"iso-4217-currency-code-with-minor-units", "m"}) {
    // The temporary string is destroyed at the end of this statement, so a registry that kept a
    // view of it would look up names in freed memory.
    registry.add(std::string(name), SchemaType::String);
  }
  EXPECT_EQ(registry.get(std::string("iso-4217-currency-code-with-minor-units"))->name(),
            "iso-4217-currency-code-with-minor-units");
  EXPECT_EQ(registry.get("m")->types(), SchemaFormat::typeBit(SchemaType::String));

  // Custom names belong to the registry they were added to, so "money" must not show up in a
  // second one.
  SchemaFormatRegistry other;
  EXPECT_TRUE(other.has("password"));
  EXPECT_FALSE(other.has("money"));

  SchemaFormat custom("int64", SchemaType::String);
  // The two differ in type, integer against string, and still count as equal, so types play no
  // part in the comparison.
  EXPECT_TRUE(SchemaFormat::Int64.equal(&custom));
  EXPECT_FALSE(SchemaFormat::Int64.equal(nullptr));
}

// OpenAPI's own formats and those of the OpenAPI Initiative's Format Registry are built in,
// with the types the registry gives each; a configuration that declares one of them again with
// those types, or some of them, as configurations written before did, still loads, and one
// that gives it another type is refused.
TEST(SchemaFormats, StandardFormatsAreBuiltIn) {
  using enum SchemaType;
  struct Case {
    std::string_view name;
    std::vector<SchemaType> types;
  };
  SchemaFormatRegistry registry;
  for (const auto& [name, types] : std::initializer_list<Case>{
           {"byte", {String}},          {"binary", {String}},          {"int8", {Integer}},
           {"int16", {Integer}},        {"uint8", {Integer}},          {"uint16", {Integer}},
           {"uint32", {Integer}},       {"uint64", {Integer}},         {"double-int", {Number}},
           {"decimal", {String, Number}}, {"decimal128", {String, Number}}, {"char", {String}},
           {"base64url", {String}},     {"commonmark", {String}},      {"html", {String}},
           {"media-range", {String}},   {"date-time-local", {String}}, {"time-local", {String}},
           {"http-date", {String}},     {"sf-binary", {String}},       {"sf-boolean", {Boolean}},
           {"sf-decimal", {Number}},    {"sf-integer", {Integer}},     {"sf-string", {String}},
           {"sf-token", {String}},      {"unixtime", {Number, Integer}}}) {
    SCOPED_TRACE(name);
    const SchemaFormat* format = registry.get(name);
    ASSERT_NE(format, nullptr);
    std::uint32_t bits = 0;
    // Several types combine into one mask. For "decimal" the bits of String and Number are both
    // set, and the comparison below also fails on a bit too many.
    for (SchemaType type : types) bits |= SchemaFormat::typeBit(type);
    EXPECT_EQ(format->types(), bits);
    registry.add(name, types);
    // Declares each type alone, which is a subset for the formats with two types. Acceptance shows
    // as the absence of an exception, which would fail the test.
    for (SchemaType type : types) registry.add(name, type);
    for (SchemaType other : {String, Number, Integer, Boolean, Object, Array, Null}) {
      // Only types outside the format's own set must be refused. For "decimal" these are the five
      // besides String and Number.
      if (!format->appliesTo(other)) { EXPECT_THROW(registry.add(name, other), std::runtime_error); }
    }
  }
  EXPECT_EQ(registry.get("timestamp"), nullptr);
}

TEST(SchemaFormats, FromConfiguration) {
  SchemaFormatRegistry registry;
  // Null stands for a configuration without formats and is accepted, whereas a value that is not
  // an array is an error.
  registry.fromJV(nullptr);
  jv::JV object(jv::JV::Object);
  EXPECT_THROW(registry.fromJV(&object), std::runtime_error);
  jv::JV formats(jv::JV::Array);
  jv::JV* money = formats.addObject();
  money->setStringProperty("name", "money");
  money->setStringProperty("type", "number");
  // The bad entry sits between two good ones, to show what becomes of the entries before and after
  // the failure.
  jv::JV* bad = formats.addObject();
  bad->setStringProperty("name", "bad");
  bad->setStringProperty("type", "decimal");
  jv::JV* later = formats.addObject();
  later->setStringProperty("name", "later");
  later->setStringProperty("type", "string");
  try {
    registry.fromJV(&formats);
    ADD_FAILURE() << "no error";
  } catch (const jv::JVError& error) {
    // At the word, with the words there are.
    EXPECT_STREQ(error.what(),
                 "Invalid schema type: decimal; the values are null, boolean, object, array, number, string, integer");
    EXPECT_EQ(error.node, bad->property("type"));
  }
  // Entries are added one by one and not rolled back: the one before the error stays, and the one
  // after it is never reached.
  EXPECT_TRUE(registry.has("money"));
  EXPECT_FALSE(registry.has("later"));
  // A name taken already, at the name.
  try {
    // The same array now fails at its first entry, because "money" was kept from the failed load
    // above.
    registry.fromJV(&formats);
    ADD_FAILURE() << "no error";
  } catch (const jv::JVError& error) {
    EXPECT_STREQ(error.what(), "Schema format already exists: money");
    EXPECT_EQ(error.node, money->property("name"));
  }
  jv::JV nameless(jv::JV::Array);
  nameless.addObject();
  EXPECT_THROW(registry.fromJV(&nameless), jv::JVError);
}

// A word that some schemas of a description apply to numbers and others to strings is
// declared once with both types.
TEST(SchemaFormats, ACustomFormatMayNameSeveralTypes) {
  SchemaFormatRegistry registry;
  const auto formats =
      jv::readString(R"([{"name": "amount", "type": ["number", "string"]}, {"name": "id", "type": "string"}])",
                     FileFormat::JSON);
  registry.fromJV(formats->root());
  const SchemaFormat* amount = registry.get("amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_TRUE(amount->appliesTo(SchemaType::Number));
  EXPECT_TRUE(amount->appliesTo(SchemaType::String));
  // Number does not bring Integer with it. A format applies to the types it lists and to no
  // others.
  EXPECT_FALSE(amount->appliesTo(SchemaType::Integer));
  EXPECT_EQ(registry.get("id")->types(), SchemaFormat::typeBit(SchemaType::String));
}

// A meta-schema URI names its dialect with an empty fragment or none; anything else differs.
TEST(SchemaDialects, AnEmptyFragmentNamesTheSameDialect) {
  SchemaDialectRegistry registry;
  EXPECT_EQ(registry.get("http://json-schema.org/draft-04/schema#"), &SchemaDialect::Draft4);
  EXPECT_EQ(registry.get("http://json-schema.org/draft-04/schema"), &SchemaDialect::Draft4);
  EXPECT_EQ(registry.get("https://json-schema.org/draft/2020-12/schema#"), &SchemaDialect::Draft2020_12);
  EXPECT_EQ(registry.get("http://json-schema.org/draft-07/schema"), &SchemaDialect::Draft7);
  // The draft-07 URI is found under http and https alike, so the scheme does not separate these
  // dialects.
  EXPECT_EQ(registry.get("https://json-schema.org/draft-07/schema#"), &SchemaDialect::Draft7);
  EXPECT_EQ(registry.get("https://json-schema.org/draft-05/schema#"), &SchemaDialect::Draft5);
  EXPECT_EQ(registry.get("https://json-schema.org/draft-03/schema#"), nullptr);
  // One empty fragment is dropped, not more. A second "#", a fragment with content and a URI cut
  // short by a letter all lead to no dialect.
  EXPECT_EQ(registry.get("https://json-schema.org/draft/2020-12/schema##"), nullptr);
  EXPECT_EQ(registry.get("https://json-schema.org/draft/2020-12/schema#/x"), nullptr);
  EXPECT_EQ(registry.get("https://json-schema.org/draft/2020-12/schem"), nullptr);
}

}  // namespace
}  // namespace zarvane::openapi
