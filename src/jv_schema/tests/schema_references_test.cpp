/*
 * Checks how references find their schemas, from the text of a URL up to dynamic scope. The first
 * tests call the URL functions directly, since references and ids can meet only if both are
 * brought to the same canonical text. The others compile whole schemas and judge by verdicts and
 * issue messages whether a reference reached the intended target. They cover ids and anchors as
 * bases, the differences between drafts, built-in documents, targets that cannot be found, and the
 * limits on depth.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/schema_context.h"
#include "jv_schema/src/schema_url.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

using ::testing::ElementsAre;
using testing::compileDraft4;
using testing::validateText;

TEST(SchemaUrl, ResolvesToOneCanonicalText) {
  struct Case {
    const char* reference;
    const char* base;
    const char* resolved;
  };
  // Scheme and host become lower case, a default port (443 for https, 80 for http) and an empty
  // fragment are dropped, and 8080 stays. Paths resolve against the base's folder: from /a/root,
  // "../b/./c" gives /b/c. In fragments a space or brace is escaped, while an escape that is not
  // needed is undone, so %61 becomes a. The two spellings of "a b" thus end as one text.
  for (auto [reference, base, resolved] : std::initializer_list<Case>{
           {"#foo", "https://example.com/root", "https://example.com/root#foo"},
           {"#", "https://example.com/root", "https://example.com/root"},
           {"http://json-schema.org/draft-04/schema#", "https://example.com/", "http://json-schema.org/draft-04/schema"},
           {"item", "https://example.com/a/root", "https://example.com/a/item"},
           {"../b/./c", "https://example.com/a/root", "https://example.com/b/c"},
           {"HTTPS://Example.COM:443", "https://x.org/", "https://example.com/"},
           {"http://example.com:80/a", "https://x.org/", "http://example.com/a"},
           {"http://example.com:8080/a", "https://x.org/", "http://example.com:8080/a"},
           {"#/definitions/a b", "https://example.com/", "https://example.com/#/definitions/a%20b"},
           {"#/definitions/a%20b", "https://example.com/", "https://example.com/#/definitions/a%20b"},
           {"#/definitions/%61", "https://example.com/", "https://example.com/#/definitions/a"},
           {"#/x/{id}", "https://example.com/", "https://example.com/#/x/%7Bid%7D"},
           {"urn:example:thing", "https://example.com/", "urn:example:thing"},
       }) {
    SCOPED_TRACE(reference);
    EXPECT_EQ(resolveUrl(reference, base), resolved);
  }
}

TEST(SchemaUrl, UnparseableReferenceIsAnErrorNamingIt) {
  EXPECT_THROW(resolveUrl("http://exa mple.com:port/", "https://example.com/"), InvalidUrlError);
  try {
    // This port is too large even for a 64-bit integer, so it must end in the same error as other
    // bad references, not in an overflow.
    resolveUrl("http://host:99999999999999999999/", "https://example.com/");
  } catch (const InvalidUrlError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("99999999999999999999"));
  }
}

TEST(SchemaUrl, CombinesBaseAndPointerPath) {
  JVPointer path;
  // Names are appended as they are; the slash in "x/y" is escaped to ~1 only when the pointer is
  // written out.
  path.append("properties");
  path.append("x/y");
  EXPECT_EQ(combineUrl("https://example.com/s", path), "https://example.com/s#/properties/x~1y");
  // A pointer already in the base gives way to the new path, so "/a" disappears. A plain name such
  // as "foo" is kept and the path is dropped instead. An empty path adds no "#".
  EXPECT_EQ(combineUrl("https://example.com/s#/a", path), "https://example.com/s#/properties/x~1y");
  EXPECT_EQ(combineUrl("https://example.com/s#foo", path), "https://example.com/s#foo");
  EXPECT_EQ(combineUrl("https://example.com/s", JVPointer()), "https://example.com/s");
}

TEST(SchemaReferences, ReachDefinitionsAndTheRoot) {
  // "child" refers to the root, so the same rules hold at every depth, and a%20b must find the
  // definition whose key has a plain space.
  auto schema = compileDraft4(R"({
    "definitions": {"name": {"type": "string"}, "a b": {"minimum": 3}},
    "properties": {
      "name": {"$ref": "#/definitions/name"},
      "spaced": {"$ref": "#/definitions/a%20b"},
      "child": {"$ref": "#"}
    }})");
  EXPECT_TRUE(validateText(*schema, R"({"name": "x", "spaced": 4, "child": {"name": "y"}})").valid);
  auto outcome = validateText(*schema, R"({"child": {"name": 1}})");
  EXPECT_FALSE(outcome.valid);
  // Issues run from the inside out: first the failed type, then the property holding the value,
  // then the property around that.
  EXPECT_THAT(outcome.messages, ElementsAre("type mismatch", "property name is invalid", "property child is invalid"));
  EXPECT_FALSE(validateText(*schema, R"({"spaced": 1})").valid);
}

TEST(SchemaReferences, ResolveAgainstIds) {
  // The id "item" resolves against the root's id and becomes the base for what lies inside it.
  // There "#/definitions/x" means the item's own definitions, not the root's. "other" comes to the
  // same address from inside the item and from the root, so both references reach one string
  // schema.
  auto schema = compileDraft4(R"({
    "id": "https://example.com/root",
    "properties": {
      "item": {
        "id": "item",
        "definitions": {"x": {"type": "integer"}},
        "properties": {"own": {"$ref": "#/definitions/x"}, "other": {"$ref": "other"}}
      },
      "viaId": {"$ref": "item#/definitions/x"},
      "viaOther": {"$ref": "other"}
    },
    "definitions": {"other": {"id": "other", "type": "string"}}
  })");
  EXPECT_TRUE(validateText(*schema, R"({"item": {"own": 1, "other": "s"}, "viaId": 2, "viaOther": "t"})").valid);
  EXPECT_FALSE(validateText(*schema, R"({"item": {"own": "1"}})").valid);
  EXPECT_FALSE(validateText(*schema, R"({"viaId": 1.5})").valid);
  EXPECT_FALSE(validateText(*schema, R"({"viaOther": 1})").valid);
}

TEST(SchemaReferences, InAnObjectWithItsOwnIdOnlyFragmentsPointIntoIt) {
  // "x" is defined only inside "a", so accepting "s" there shows that the fragment was looked up
  // in that object and not in the root. "other" has a path of its own and leads to the definition
  // "o" elsewhere in the document.
  auto schema = testing::compile(R"({
    "$id": "https://h.example/root",
    "properties": {
      "a": {"$id": "item", "$ref": "#/definitions/x", "definitions": {"x": {"type": "string"}}},
      "b": {"$id": "item2", "$ref": "other"}
    },
    "definitions": {"o": {"$id": "other", "type": "integer"}}
  })", "draft-06");
  EXPECT_TRUE(validateText(*schema, R"({"a": "s", "b": 1})").valid);
  EXPECT_FALSE(validateText(*schema, R"({"a": 1})").valid);
  EXPECT_FALSE(validateText(*schema, R"({"b": "s"})").valid);
}

TEST(SchemaReferences, RefHidesItsSiblingsButNotTheirDefinitionsInDraft4) {
  // The text "long" has four characters and passes, so maxLength 1 is not applied. The definitions
  // beside the reference can still be reached, or the number would not fail on its type.
  auto schema = compileDraft4(
      R"({"$ref": "#/definitions/a", "definitions": {"a": {"type": "string"}}, "maxLength": 1})");
  EXPECT_TRUE(validateText(*schema, "\"long\"").valid);
  EXPECT_THAT(validateText(*schema, "1").messages, ElementsAre("type mismatch"));
}

TEST(SchemaReferences, UnknownRemoteAndUnparseableReferencesAreIssuesNamingThem) {
  // Compilation succeeds although the target is unknown; the failure appears only on validation,
  // as an issue and not as an exception.
  auto remote = compileDraft4(R"({"$ref": "https://example.com/elsewhere.json#/x"})");
  EXPECT_THAT(validateText(*remote, "1").messages,
              ElementsAre("Cannot resolve reference: https://example.com/elsewhere.json#/x"));
  // Here the port is no number, so the URL itself cannot be read, and the message differs from
  // that of a readable address with nothing behind it.
  auto invalid = compileDraft4(R"({"$ref": "http://host:port/x"})");
  EXPECT_THAT(validateText(*invalid, "1").messages, ElementsAre("Invalid reference: http://host:port/x"));
}

TEST(SchemaReferences, ReachBuiltInDocuments) {
  auto schema = compileDraft4(R"({"$ref": "http://json-schema.org/draft-04/schema#"})");
  EXPECT_TRUE(validateText(*schema, R"({"type": "string", "minLength": 2})").valid);
  // The instance is itself judged as a draft-04 schema, and there "type" cannot be a number.
  auto outcome = validateText(*schema, R"({"type": 5})");
  EXPECT_FALSE(outcome.valid);
  EXPECT_FALSE(outcome.messages.empty());
}

TEST(SchemaReferences, CyclesAndDeepInstancesEndInAnIssue) {
  // The reference leads back to itself without moving into the value, so nothing but the depth
  // limit ends it.
  auto cycle = compileDraft4(R"({"$ref": "#"})");
  auto outcome = validateText(*cycle, "1");
  EXPECT_FALSE(outcome.valid);
  EXPECT_THAT(outcome.messages, ElementsAre("schemas are nested more than 1000 deep"));

  auto nested = compileDraft4(R"({"items": {"$ref": "#"}})");
  JV deep(JV::Array);
  JV* innermost = &deep;
  // addArray returns the new inner array, so each round goes one level further down; 5000 levels
  // are well past the limit of 1000.
  for (int i = 0; i < 5000; ++i) innermost = innermost->addArray();
  auto deepOutcome = testing::validate(*nested, &deep);
  EXPECT_FALSE(deepOutcome.valid);
  // Only the first message is fixed, since the enclosing levels may add theirs after it.
  EXPECT_EQ(deepOutcome.messages.front(), "schemas are nested more than 1000 deep");

  // Three arrays under the same schema pass, which shows that depth alone made the other value
  // fail.
  JV shallow(JV::Array);
  shallow.addArray()->addArray();
  EXPECT_TRUE(testing::validate(*nested, &shallow).valid);
}

TEST(SchemaReferences, DeeplyNestedSchemaDocumentIsRefused) {
  std::string text;
  // The text opens 600 objects and later closes as many, so it is well-formed JSON and only its
  // nesting can be the reason for the refusal.
  for (int i = 0; i < 600; ++i) text += "{\"not\": ";
  text += "{}";
  text += std::string(600, '}');
  EXPECT_THROW(compileDraft4(text), JVError);
}


// In 2019-09 and 2020-12 "$ref" is one keyword among the others, so the "$id" beside it
// is its base; drafts 4 to 7 ignore every sibling of "$ref", that "$id" as well.
TEST(SchemaReferences, BesideAnIdResolveAgainstItFrom201909On) {
  // Against the base /a/b.json both the reference and the nested "$id" resolve to /a/int.json, so
  // they meet: 5 passes and 11 exceeds 10.
  const char* minimal = R"({"$id": "https://ex.com/a/b.json", "$ref": "int.json",
      "$defs": {"i": {"$id": "int.json", "maximum": 10}}})";
  for (const char* dialect : {"2019-09", "2020-12"}) {
    SCOPED_TRACE(dialect);
    // In the last two rows "a" counts as evaluated because the referenced schema declares it. "b"
    // is declared nowhere, so unevaluatedProperties refuses it.
    testing::checkCases(dialect, {
        {minimal, "5", true, {}},
        {minimal, "11", false, {"value is greater than maximum"}},
        {R"({"$id": "https://ex.com/u", "$ref": "base", "unevaluatedProperties": false,
            "$defs": {"b": {"$id": "base", "properties": {"a": true}}}})", R"({"a": 1})", true, {}},
        {R"({"$id": "https://ex.com/u", "$ref": "base", "unevaluatedProperties": false,
            "$defs": {"b": {"$id": "base", "properties": {"a": true}}}})", R"({"a": 1, "b": 1})", false,
         {testing::noValue, "property b is invalid"}},
    });
  }
  // With the "$id" ignored, "int.json" resolves against the default base, where no schema is
  // found. Even 5 is refused, though the maximum of 10 would allow it.
  testing::checkCases("draft-07", {
      {R"({"$id": "https://ex.com/a/b.json", "$ref": "int.json",
          "definitions": {"i": {"$id": "int.json", "maximum": 10}}})", "5", false,
       {"Cannot resolve reference: https://schemas.zarvane.invalid/int.json"}},
  });
}

TEST(SchemaReferences, DynamicScopeAndAnchorsBesideIds) {
  // Both resources carry the dynamic anchor "node". When validation starts at the strict schema,
  // "#node" inside the tree leads back to the strict one, the outermost in scope, so children need
  // "data" as well. By the tree's own rules the child {"children": []} would pass.
  const char* strict = R"({"$id": "https://ex.com/strict", "$dynamicAnchor": "node", "$ref": "tree",
      "required": ["data"], "$defs": {"tree": {"$id": "tree", "$dynamicAnchor": "node", "type": "object",
      "properties": {"children": {"type": "array", "items": {"$dynamicRef": "#node"}}}}}})";
  // The same pair in the keywords of 2019-09: "$recursiveAnchor" on both resources lets "#" move
  // out to the strict schema.
  const char* recursive = R"({"$id": "https://ex.com/strict", "$recursiveAnchor": true, "$ref": "tree",
      "required": ["data"], "$defs": {"tree": {"$id": "tree", "$recursiveAnchor": true, "type": "object",
      "properties": {"children": {"type": "array", "items": {"$recursiveRef": "#"}}}}}})";
  // Two anchors of one name under two bases: each reference finds the one of its base.
  const char* anchors = R"({"$id": "https://ex.com/root", "properties": {"s": {"$ref": "#a"}, "i": {"$ref": "other#a"}},
      "$defs": {"x": {"$anchor": "a", "type": "string"},
                "y": {"$id": "other", "$defs": {"z": {"$anchor": "a", "type": "integer"}}}}})";
  testing::checkCases("2020-12", {
      {strict, R"({"data": 1, "children": [{"data": 2}]})", true, {}},
      {strict, R"({"data": 1, "children": [{"children": []}]})", false,
       {"Required property 'data' is missing", "array item does not match schema", "array item does not match schema",
        "property children is invalid"}},
      {anchors, R"({"s": "x", "i": 1})", true, {}},
      {anchors, R"({"s": 1})", false, {"type mismatch", "property s is invalid"}},
      {anchors, R"({"i": "x"})", false, {"type mismatch", "property i is invalid"}},
  });
  testing::checkCases("2019-09", {
      {recursive, R"({"data": 1, "children": [{"data": 2}]})", true, {}},
      {recursive, R"({"data": 1, "children": [{"children": []}]})", false,
       {"Required property 'data' is missing", "array item does not match schema", "array item does not match schema",
        "property children is invalid"}},
  });
}

// A JSON Pointer fragment reaches a schema below a nested id, as the document is written.
TEST(SchemaReferences, PointersCrossNestedIds) {
  // DEFS and "$id" are placeholders here, exchanged below for the names each dialect uses.
  const char* other = R"({"$id": "other.json", "DEFS": {"baz": {"$id": "folder/", "DEFS": {"bar": {"type": "integer"}}}}})";
  for (auto [dialect, defs, id] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"draft-04", "definitions", "id"},
           {"draft-07", "definitions", "$id"},
           {"2020-12", "$defs", "$id"}}) {
    SCOPED_TRACE(dialect);
    std::string schema = std::string(R"({"$id": "http://ex.com/root.json", "DEFS": {"other": )") + other +
                         R"(}, "properties": {"near": {"$ref": "#/DEFS/other/DEFS/baz/DEFS/bar"},
                                              "far": {"$ref": "other.json#/DEFS/baz/DEFS/bar"}}})";
    // The references contain DEFS too and are changed along with the keys, so pointers and members
    // keep matching. Each search resumes one character after the last hit; from the hit itself,
    // replacing "$id" by "$id" would never end.
    for (const auto& [from, to] : {std::pair{"DEFS", defs}, std::pair{"$id", id}})
      for (std::size_t at = schema.find(from); at != std::string::npos; at = schema.find(from, at + 1))
        schema.replace(at, std::string_view(from).size(), to);
    auto compiled = testing::compile(schema, dialect);
    // "near" starts at the root and crosses two nested ids on its way to "bar"; "far" starts at
    // the first of them and crosses only the second. Both must end at the same integer schema.
    EXPECT_TRUE(validateText(*compiled, R"({"near": 1, "far": 2})").valid);
    EXPECT_THAT(validateText(*compiled, R"({"near": "a"})").messages,
                ElementsAre("type mismatch", "property near is invalid"));
    EXPECT_THAT(validateText(*compiled, R"({"far": "a"})").messages,
                ElementsAre("type mismatch", "property far is invalid"));
  }
}

}  // namespace
}  // namespace zarvane::jv::schema
