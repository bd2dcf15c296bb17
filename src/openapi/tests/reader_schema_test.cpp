// Reading schemas: keyword tables, the rules of OpenAPI 3.0 against 3.1, and what a
// faithful rewrite needs kept.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <string_view>
#include <vector>

#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/encoding.h"
#include "openapi/src/media_type.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/xml.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

// Keeps the model and the pointer into it together: the schema belongs to the result, so a test
// must hold the whole struct for as long as it uses the pointer.
struct SchemaRead {
  std::unique_ptr<OpenAPIReadResult> result;
  // Borrowed from the model that result owns; it dangles once result is destroyed.
  const Schema* schema;
  // Message texts alone, in the order in which the reader reported them; a test that needs a
  // position takes it from result->issues.
  std::vector<std::string> issues;
};

// Reads one component schema "S" in a document of the version.
SchemaRead readSchema(std::string_view version, std::string_view schema) {
  // Doubled braces are literal ones to fmt, so only the version and the schema are filled in, and
  // the braces of the schema text itself need no doubling. "3.1.0" and "true" give {"openapi":
  // "3.1.0", "components": {"schemas": {"S": true}}}. The document has neither "info" nor "paths",
  // and this read reports no issue for that.
  auto result = readFromString(
      fmt::format(R"({{"openapi": "{}", "components": {{"schemas": {{"S": {}}}}}}})", version, schema),
      FileFormat::JSON);
  std::vector<std::string> issues;
  for (const Issue& issue : result->issues) {
    issues.push_back(issue.message);
  }
  // Looked up before the return moves result away and leaves the local pointer null. The move
  // hands over ownership without moving the model, so the found pointer stays valid in the
  // returned struct.
  const Schema* found = result->api->components()->schema("S");
  return {std::move(result), found, std::move(issues)};
}

// Gives the types in the order the model holds them, so comparisons are sensitive to order. The
// schema is dereferenced unchecked and must not be null.
std::vector<std::string> typesOf(const Schema* schema) {
  std::vector<std::string> types;
  for (std::uint32_t index = 0; index < schema->typeCount(); ++index) {
    types.emplace_back(schemaTypeToString(schema->typeAt(index)));
  }
  return types;
}

// An empty list is held as one: it accepts no value, where a schema without a list accepts any.
TEST(ReaderSchema, AnEmptyEnumIsHeld) {
  // One flag serves two expectations: a list that is present but empty makes hasEnum and isFalsy
  // true together, and with no list both are false.
  struct Case {
    std::string_view version, schema;
    bool listed;
  };
  // The third row has an "enum" that is no list: it is dropped without an issue, and the schema
  // then behaves as the fourth one does, which has no "enum" at all.
  for (const auto& [version, schema, listed] : std::initializer_list<Case>{
           {"3.1.0", R"({"type": "string", "enum": []})", true},
           {"3.0.3", R"({"enum": []})", true},
           {"3.1.0", R"({"enum": "a"})", false},
           {"3.1.0", R"({"type": "string"})", false},
       }) {
    SCOPED_TRACE(schema);
    const SchemaRead read = readSchema(version, schema);
    EXPECT_EQ(read.issues, std::vector<std::string>{});
    // Empty in all four rows, so the values alone cannot tell an empty list from a missing one;
    // hasEnum below is what separates them.
    EXPECT_TRUE(read.schema->enumValues().empty());
    EXPECT_EQ(read.schema->hasEnum(), listed);
    EXPECT_EQ(read.schema->isFalsy(), listed);
  }
}

// JSON Schema allows "const" beside "enum": a value must equal the one and be among the other.
// The const is held as a one-value enum, as alone; the enum is kept beside it as written.
TEST(ReaderSchema, ConstBesideEnumIsReadWithIt) {
  struct Case {
    std::string version, schema;
    std::vector<std::string> issues;
    std::string held, beside;  // enumValues and enumBesideConst as JSON arrays
    // listedBeside is needed because "beside" reads "[]" both for an empty "enum" next to the
    // const and for none held there.
    bool listedBeside, falsy;
  };
  // Draft 4 has no "const", so under this dialect the enum is the one held and nothing stands
  // beside it, even in a 3.1.0 document.
  constexpr std::string_view draft4 = "http://json-schema.org/draft-04/schema#";
  // A const outside the enum leaves no acceptable value: with "enum" [1, 2] and "const" 3 the held
  // list is [3], the list beside it is [1,2], and the schema is falsy. With "const" 2 and "enum"
  // [1, 2, 2] the value 2 passes both, so it is not, and the repeated 2 is kept as written.
  for (const Case& testCase : std::initializer_list<Case>{
           {"3.1.0", R"({"type": "string", "enum": ["run"], "const": "run"})", {}, R"(["run"])", R"(["run"])", true,
            false},
           {"3.1.0", R"({"const": 2, "enum": [1, 2, 2]})", {}, "[2]", "[1,2,2]", true, false},
           {"3.1.0", R"({"enum": [1, 2], "const": 3})", {}, "[3]", "[1,2]", true, true},
           {"3.1.0", R"({"enum": [], "const": 3})", {}, "[3]", "[]", true, true},
           {"3.1.0", R"({"enum": "a", "const": 3})", {}, "[3]", "[]", false, false},
           {"3.0.3", R"({"enum": [1, 2], "const": 3})", {"const keyword is only supported in OpenAPI 3.1"}, "[1,2]",
            "[]", false, false},
           {"3.1.0", fmt::format(R"({{"$schema": "{}", "enum": [1, 2], "const": 3}})", draft4), {}, "[1,2]", "[]",
            false, false},
       }) {
    SCOPED_TRACE(fmt::format("{} {}", testCase.version, testCase.schema));
    const SchemaRead read = readSchema(testCase.version, testCase.schema);
    EXPECT_EQ(read.issues, testCase.issues);
    // Brings a list of separately owned values into one JSON text, so that a row can state its
    // expectation as a plain string.
    const auto json = [](const std::vector<std::unique_ptr<jv::JV>>& values) {
      jv::JV list;
      list.setArray();
      // addNull appends a placeholder element and returns it; the clone then fills it, so the
      // schema's own values are left untouched.
      for (const auto& value : values) value->cloneTo(*list.addNull());
      jv::JSONWriter writer;
      // No indentation gives the compact form that the rows are written in, such as "[1,2,2]".
      writer.setIndentSize(0);
      writer.write(list);
      return writer.takeOutput();
    };
    EXPECT_EQ(json(read.schema->enumValues()), testCase.held);
    EXPECT_EQ(json(read.schema->enumBesideConst()), testCase.beside);
    EXPECT_EQ(read.schema->hasEnumBesideConst(), testCase.listedBeside);
    EXPECT_EQ(read.schema->isFalsy(), testCase.falsy);
  }
}

// Each row is read on its own and compared as a whole: types, messages and their order, and the
// number of enum values. A faulty schema still yields an object in the model; even the row whose
// schema is 5 has one, and the checks below dereference it.
TEST(ReaderSchema, VersionRulesAndKeywordProblems) {
  struct Case {
    std::string_view version, schema;
    std::vector<std::string> types, issues;
    // Is 1 only for the 3.1.0 row with a "const", which the model holds as a one-value enum; the
    // same keyword in 3.0.3 leaves 0 and an issue.
    std::size_t enumCount;
  };
  // Faults are dropped entry by entry: "type" ["string", 5, "null", "string"] keeps "string" and
  // "null", reports the 5 once and passes over the repeated "string" silently. The version sets
  // how "exclusiveMaximum" reads, a flag in 3.0.3 and a number in 3.1.0, unless "$schema" says
  // otherwise: the value 5 is accepted in a 3.0.3 document under 2020-12 and refused in a 3.1.0
  // document under draft 5.
  const std::vector<Case> cases = {
      {"3.1.0", "true", {}, {}, 0},
      {"3.1.0", "5", {}, {"Schema must be an object or boolean"}, 0},
      {"3.1.0", R"({"type": ["string", 5, "null", "string"]})", {"string", "null"},
       {"Expected string value for schema type"}, 0},
      {"3.1.0", R"({"type": 5})", {}, {"Expected string or array value for schema type"}, 0},
      {"3.0.3", R"({"const": 1})", {}, {"const keyword is only supported in OpenAPI 3.1"}, 0},
      {"3.1.0", R"({"const": 1})", {}, {}, 1},
      {"3.1.0", R"({"enum": "a"})", {}, {}, 0},
      {"3.0.3", R"({"exclusiveMaximum": 5})", {}, {"Expected boolean value"}, 0},
      {"3.1.0", R"({"exclusiveMaximum": "5"})", {}, {"Expected numeric value"}, 0},
      {"3.0.3", R"({"type": "string", "nullable": true})", {"string", "null"}, {}, 0},
      // "nullable" adds null to the stated types only: beside none it allows every value.
      {"3.0.3", R"({"nullable": true})", {}, {}, 0},
      {"3.0.3", R"({"nullable": true, "oneOf": [{"type": "string"}]})", {}, {}, 0},
      {"3.1.0", R"({"nullable": true})", {}, {}, 0},
      {"3.1.0", R"({"type": ["integer"], "nullable": true})", {"integer", "null"}, {}, 0},
      {"3.1.0", R"({"maxLength": 2.5, "minLength": 1})", {}, {"An integer value is expected for 'maxLength'."}, 0},
      {"3.1.0", R"({"$defs": {}, "definitions": {}})", {}, {"definitions and $defs are mutually exclusive"}, 0},
      {"3.1.0", R"({"dependentRequired": {"x": ["y", 2], "z": "w"}})", {}, {"Expected string value", "Expected array value"}, 0},
      {"3.1.0", R"({"contentEncoding": "rot13"})", {}, {"Invalid content encoding"}, 0},
      {"3.1.0", R"({"contentEncoding": "base64url"})", {}, {}, 0},
      {"3.1.0", R"({"contentEncoding": "BASE32HEX"})", {}, {}, 0},
      {"3.0.3", R"({"contentEncoding": "Quoted-Printable"})", {}, {}, 0},
      // Any well-formed media type, in any case; a malformed one is refused.
      {"3.1.0", R"({"contentMediaType": "Image/WebP"})", {}, {}, 0},
      {"3.0.3", R"({"contentMediaType": "application/vnd.acme.v2+JSON; charset=\"utf-8\""})", {}, {}, 0},
      {"3.1.0", R"({"contentMediaType": "image/png extra"})", {}, {"Invalid content media type"}, 0},
      {"3.1.0", R"({"contentMediaType": "png"})", {}, {"Invalid content media type"}, 0},
      {"3.1.0", R"({"discriminator": {"mapping": {}}, "title": "t"})", {}, {"Required property 'propertyName' is missing."}, 0},
      // A schema's own "$schema" decides how its bounds and those of its subschemas read;
      // an empty fragment names the same dialect.
      {"3.1.0", R"({"$schema": "http://json-schema.org/draft-04/schema#", "exclusiveMinimum": true, "minimum": 0})",
       {}, {}, 0},
      {"3.1.0", R"({"$schema": "http://json-schema.org/draft-04/schema#", "items": {"exclusiveMaximum": 5}})", {},
       {"Expected boolean value"}, 0},
      {"3.0.3", R"({"$schema": "https://json-schema.org/draft/2020-12/schema#", "exclusiveMaximum": 5})", {}, {}, 0},
      {"3.1.0", R"({"$schema": "https://json-schema.org/draft-05/schema#", "exclusiveMaximum": 5})", {},
       {"Expected boolean value"}, 0},
      // Integral values written with a fraction or an exponent are integers.
      {"3.1.0", R"({"maxLength": 1.0e2, "minLength": 3.0, "maxItems": 1E1, "minProperties": 18446744073709551615})",
       {}, {}, 0},
      {"3.1.0", R"({"maxLength": 18446744073709551616, "maxItems": 1e30})", {},
       {"'maxLength' must be an integer from 0 to 18446744073709551615",
        "'maxItems' must be an integer from 0 to 18446744073709551615"}, 0},
      // Counts are unsigned in the model: a negative one must not wrap to a huge bound.
      {"3.1.0", R"({"maxLength": -1, "minItems": -3, "maxProperties": 0})", {},
       {"A non-negative integer value is expected for 'maxLength'.",
        "A non-negative integer value is expected for 'minItems'."}, 0},
  };
  for (const Case& testCase : cases) {
    // Names the version and schema of the row in a failure message, as rows otherwise fail at the
    // same place in the code.
    SCOPED_TRACE(fmt::format("{} {}", testCase.version, testCase.schema));
    const SchemaRead read = readSchema(testCase.version, testCase.schema);
    EXPECT_EQ(typesOf(read.schema), testCase.types);
    EXPECT_EQ(read.issues, testCase.issues);
    EXPECT_EQ(read.schema->enumValues().size(), testCase.enumCount);
  }
  // The table only shows that such counts raise no issue; here their values are checked. 1.0e2
  // becomes 100, and 18446744073709551615, which is 2^64 - 1, comes through exactly, which a
  // detour through a double would not allow. One more is out of range, as the table shows.
  const SchemaRead counts = readSchema("3.1.0", R"({"maxLength": 1.0e2, "minProperties": 18446744073709551615})");
  EXPECT_EQ(counts.schema->maxLength(), 100U);
  EXPECT_EQ(counts.schema->minProperties(), 18446744073709551615U);
}

// Draft 4 and draft 5 bound with flags; published documents write the flag in later drafts'
// schemas and in OpenAPI 3.1's own too, where other tools read it as draft 4 does.
TEST(ReaderSchema, AnExclusiveFlagQualifiesItsBoundInEveryDialect) {
  // The null dialect stands for a schema that declares none, whatever the version of the document.
  struct Case {
    std::string_view version, dialect;
    const SchemaDialect* read;
  };
  // The spelling of the URI varies on purpose: http or https, with or without the empty fragment
  // "#", lead to the same dialect object, as the two draft 5 rows show.
  const std::vector<Case> cases = {
      {"3.0.3", "", nullptr},
      {"3.1.0", "http://json-schema.org/draft-04/schema", &SchemaDialect::Draft4},
      {"3.1.0", "https://json-schema.org/draft-05/schema#", &SchemaDialect::Draft5},
      {"3.0.3", "http://json-schema.org/draft-05/schema", &SchemaDialect::Draft5},
      {"3.1.0", "https://json-schema.org/draft-06/schema#", &SchemaDialect::Draft6},
      {"3.1.0", "http://json-schema.org/draft-07/schema#", &SchemaDialect::Draft7},
      {"3.1.0", "https://json-schema.org/draft/2019-09/schema#", &SchemaDialect::Draft2019_09},
      {"3.1.0", "https://json-schema.org/draft/2020-12/schema", &SchemaDialect::Draft2020_12},
      {"3.1.0", "", nullptr},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(fmt::format("{} {}", testCase.version, testCase.dialect));
    // Holds the whole member with its trailing comma and space, so it can be put in front of
    // "minimum"; for an empty dialect nothing is inserted and the object stays valid JSON.
    const std::string dialect =
        testCase.dialect.empty() ? std::string() : fmt::format(R"("$schema": "{}", )", testCase.dialect);
    const SchemaRead read = readSchema(
        testCase.version,
        fmt::format(R"({{{}"minimum": 10, "exclusiveMinimum": true, "maximum": 20, "exclusiveMaximum": false}})", dialect));
    EXPECT_EQ(read.issues, std::vector<std::string>{});
    // Compares addresses, not contents: a declared dialect has to resolve to the one shared object
    // of that draft.
    EXPECT_EQ(read.schema->dialect(), testCase.read);
    // The bound is a variant that can hold a number as well as a flag. std::get<bool> throws when
    // another alternative is held, so the test stops here if the flag was read as something else.
    ASSERT_TRUE(std::holds_alternative<bool>(read.schema->exclusiveMinimum()));
    EXPECT_TRUE(std::get<bool>(read.schema->exclusiveMinimum()));
    EXPECT_FALSE(std::get<bool>(read.schema->exclusiveMaximum()));
    // The effective bound joins the two keywords: "minimum" 10 with the flag true gives the value
    // 10, exclusive, so 10 itself is refused. "maximum" 20 with the flag false stays inclusive.
    const auto minimum = read.schema->effectiveMinimum();
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->value.compare(number::Number(10)), 0);
    EXPECT_TRUE(minimum->exclusive);
    EXPECT_FALSE(read.schema->effectiveMaximum()->exclusive);
  }
}

// A keyword that checks values or applies subschemas is read only where the declared draft
// has it, in the schema declaring the draft and in its subschemas; the member stays in the
// object, and a rewrite of the changed schema gives it back.
TEST(ReaderSchema, AKeywordTheDeclaredDraftLacksIsNotRead) {
  using Held = bool (*)(const Schema&);
  // The keyword is the text of one or more members, put into a schema after its "$schema"; held
  // tells from the model alone whether it was read. A row names one draft without the keyword and
  // one with it.
  struct Case {
    std::string_view keyword;
    // A plain function pointer is enough because the checks below capture nothing.
    Held held;
    std::string_view lacking, having;
  };
  // Serves the "const" rows: a const that was read shows up as an enum value.
  const Held enumHeld = [](const Schema& schema) { return !schema.enumValues().empty(); };
  const Held containsHeld = [](const Schema& schema) { return schema.containsNode() != nullptr; };
  // Asks for both subschemas, because the row writes "if" and "then" and both must be left out or
  // read together.
  const Held ifHeld = [](const Schema& schema) { return schema.ifNode() != nullptr && schema.thenNode() != nullptr; };
  const Held namesHeld = [](const Schema& schema) { return schema.propertyNamesNode() != nullptr; };
  const Held dependentHeld = [](const Schema& schema) { return schema.hasDependentRequired(); };
  const Held unevaluatedHeld = [](const Schema& schema) { return schema.unevaluatedItemsNode() != nullptr; };
  const Held prefixHeld = [](const Schema& schema) { return !schema.prefixItemNodes().empty(); };
  const Held additionalHeld = [](const Schema& schema) { return schema.additionalItemsNode() != nullptr; };
  constexpr std::string_view draft4 = "http://json-schema.org/draft-04/schema#";
  constexpr std::string_view draft5 = "http://json-schema.org/draft-05/schema#";
  constexpr std::string_view draft6 = "http://json-schema.org/draft-06/schema#";
  constexpr std::string_view draft7 = "http://json-schema.org/draft-07/schema#";
  constexpr std::string_view draft2019 = "https://json-schema.org/draft/2019-09/schema";
  constexpr std::string_view draft2020 = "https://json-schema.org/draft/2020-12/schema";
  // In the rows down to "prefixItems" the lacking draft is the older one. The last row runs the
  // other way: 2020-12 no longer has "additionalItems", so 2019-09 is the draft that reads it.
  for (const auto& [keyword, held, lacking, having] : std::initializer_list<Case>{
           {R"("const": 7)", enumHeld, draft4, draft6},
           {R"("const": 7)", enumHeld, draft5, draft6},
           {R"("contains": {"type": "string"})", containsHeld, draft4, draft6},
           {R"("propertyNames": {"maxLength": 2})", namesHeld, draft4, draft6},
           {R"("if": {"minimum": 1}, "then": {"minimum": 3})", ifHeld, draft6, draft7},
           {R"("dependentRequired": {"a": ["b"]})", dependentHeld, draft7, draft2019},
           {R"("unevaluatedItems": false)", unevaluatedHeld, draft7, draft2019},
           {R"("prefixItems": [{"type": "string"}])", prefixHeld, draft7, draft2020},
           {R"("prefixItems": [{"type": "string"}])", prefixHeld, draft2019, draft2020},
           {R"("additionalItems": false)", additionalHeld, draft2020, draft2019},
       }) {
    SCOPED_TRACE(fmt::format("{} under {}", keyword, lacking));
    const SchemaRead lacks = readSchema("3.1.0", fmt::format(R"({{"$schema": "{}", {}}})", lacking, keyword));
    // An unread keyword is not a problem of the document, so no issue may be reported for it.
    EXPECT_EQ(lacks.issues, std::vector<std::string>{});
    EXPECT_FALSE(held(*lacks.schema));
    // In a subschema of the schema declaring the draft too.
    const SchemaRead inner = readSchema(
        "3.1.0", fmt::format(R"({{"$schema": "{}", "properties": {{"p": {{{}}}}}}})", lacking, keyword));
    // The property has no "$schema" of its own, so the keyword can only have been left out by the
    // dialect handed down from the schema around it.
    EXPECT_FALSE(held(*inner.schema->property("p")));
    // The counterpart that gives the checks above their meaning: the same text under the other
    // draft must be held, so a check that is always false cannot pass.
    const SchemaRead has = readSchema("3.1.0", fmt::format(R"({{"$schema": "{}", {}}})", having, keyword));
    EXPECT_TRUE(held(*has.schema));
  }
  // A draft declared by the document rules too; a schema's own declaration rules over it.
  const auto document = [&](std::string_view schema) {
    // "jsonSchemaDialect" sets draft 4 for the whole document, while the version is 3.1.0, whose
    // own dialect would read "const".
    return readFromString(fmt::format(R"({{"openapi": "3.1.0", "jsonSchemaDialect": "{}",
        "components": {{"schemas": {{"S": {}}}}}}})", draft4, schema), FileFormat::JSON);
  };
  // The returned result is a temporary that lives to the end of the full expression, so the model
  // may be followed in this one chain but no pointer into it may be kept.
  EXPECT_TRUE(document(R"({"const": 7})")->api->components()->schema("S")->enumValues().empty());
  // Draft 6 has "const" and the document's draft 4 does not, so a held value proves that the
  // nearer declaration wins.
  EXPECT_FALSE(document(fmt::format(R"({{"$schema": "{}", "const": 7}})", draft6))
                   ->api->components()->schema("S")->enumValues().empty());
  // Not read, the member comes back when the changed schema is written.
  const SchemaRead lacks = readSchema("3.1.0", fmt::format(R"({{"$schema": "{}", "const": 7}})", draft4));
  // readSchema hands out a const pointer; the cast allows a change in the very model that
  // lacks.result owns and that is written next.
  const_cast<Schema*>(lacks.schema)->setTitle("changed");
  std::string written;
  writeToString(lacks.result.get(), written, FileFormat::JSON);
  // The search text includes the space after the colon, so it depends on the writer's default
  // layout. On failure the whole output is printed.
  EXPECT_NE(written.find(R"("const": 7)"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("title": "changed")"), std::string::npos) << written;
}

// "examples" comes as a list of values (JSON Schema 2020-12) or as named values; each is
// kept in its own form, and a list does not end the schema nor the components after it.
TEST(ReaderSchema, ExamplesAreAListOrNamedValues) {
  // The expected list is given as JSON text and is "[]" wherever "examples" is no list; the names
  // are expected for the object form only.
  struct Case {
    std::string_view schema, listed;
    std::vector<std::string> named, issues;
  };
  // The named form comes out sorted by name: written as "z", "a", it is expected as "a", "z". The
  // list form keeps its order and its repeated 1299.99. Text or a number is neither form and costs
  // one issue.
  const std::vector<Case> cases = {
      {R"({"examples": [1299.99, "b", 1299.99, {"k": [1]}], "title": "t"})",
       R"([1299.99, "b", 1299.99, {"k": [1]}])", {}, {}},
      {R"({"examples": [], "title": "t"})", "[]", {}, {}},
      {R"({"examples": {"z": 1, "a": [2]}, "title": "t"})", "[]", {"a", "z"}, {}},
      {R"({"examples": "x", "title": "t"})", "[]", {}, {"An object value is expected for 'examples'."}},
      {R"({"examples": 5, "title": "t"})", "[]", {}, {"An object value is expected for 'examples'."}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.schema);
    const SchemaRead read = readSchema("3.1.0", testCase.schema);
    EXPECT_EQ(read.issues, testCase.issues);
    // The expectation is parsed by the value reader too, so elements are compared as JSON values
    // and not by their spelling.
    const auto listed = jv::readString(testCase.listed, FileFormat::JSON);
    const auto& values = read.schema->exampleValues();
    // Stops the test on a different size, since the loop below uses the same index in both lists.
    ASSERT_EQ(values.size(), listed->root()->size());
    for (std::size_t index = 0; index < values.size(); ++index) {
      EXPECT_TRUE(values[index]->equal(*listed->root()->at(index))) << index;
    }
    std::vector<std::string> named;
    for (const auto& [name, value] : read.schema->examples()) named.push_back(name);
    EXPECT_EQ(named, testCase.named);
    if (testCase.issues.empty()) {
      // "title" is written after "examples", so finding it shows that reading went on past the
      // list or the map.
      EXPECT_EQ(read.schema->title(), "t");
    }
  }
}

// The list closes together with three flow objects, as "]}}}", and "responses" follows one level
// further out. If the reader lost its place at the end of the list, "Error" would be missing or
// wrong.
TEST(ReaderSchema, ExamplesListedInAYamlSchemaLeaveTheComponentsAfterItRead) {
  auto result = checkedReadFromString(R"(openapi: 3.1.0
info: {title: T, version: '1'}
paths: {}
components:
  schemas:
    Pet: {type: object, properties: {price: {type: number, examples: [1299.99]}}}
  responses:
    Error: {description: Something went wrong.}
)",
                                      FileFormat::YAML);
  // Refers into the model owned by result, so result has to outlive it, as it does in this scope.
  const Components& components = *result->api->components();
  ASSERT_EQ(components.schema("Pet")->property("price")->exampleValues().size(), 1U);
  ASSERT_NE(components.response("Error"), nullptr);
  EXPECT_EQ(components.response("Error")->description(), "Something went wrong.");
}

// A keyword of a wrong form costs its own value: the keywords read after it, subschemas with
// their texts among them, are still read, and the problem stands at the keyword's value.
TEST(ReaderSchema, AKeywordOfAWrongFormCostsItsValueAlone) {
  struct Case {
    std::string_view keyword, message;
  };
  // Where a list has one bad entry the message names that entry: ["string", "strin"] reports
  // "strin" alone. The fault may also lie deeper, as in the last row, whose "$ref" of the wrong
  // kind sits inside "not".
  for (const auto& [keyword, message] : std::initializer_list<Case>{
           {R"("type": "text")", "Invalid schema type: text"},
           {R"("type": ["string", "strin"])", "Invalid schema type: strin"},
           {R"("required": true)", "An array value is expected for 'required'."},
           {R"("properties": ["a"])", "An object value is expected for 'properties'."},
           {R"("minimum": "a")", "A numeric value is expected for 'minimum'."},
           {R"("nullable": "yes")", "A boolean value is expected for 'nullable'."},
           {R"("format": 5)", "A string value is expected for 'format'."},
           {R"("$schema": 5)", "A string value is expected for '$schema'."},
           {R"("$defs": [])", "An object value is expected for '$defs'."},
           {R"("allOf": {})", "An array value is expected for 'allOf'."},
           {R"("dependentRequired": [])", "An object value is expected for 'dependentRequired'."},
           {R"("contentEncoding": 5)", "A string value is expected for 'contentEncoding'."},
           {R"("examples": 5)", "An object value is expected for 'examples'."},
           {R"("not": {"$ref": 5})", "A string value is expected for '$ref'."},
       }) {
    SCOPED_TRACE(keyword);
    // The faulty keyword stands between "$id" and the other members, so the checks below cover
    // what is written before it and after it. No row may use one of those surrounding keywords, or
    // the object would hold a member twice.
    const std::string schema = fmt::format(
        R"({{"$id": "i", {}, "title": "t", "description": "d", "items": {{"description": "item"}}}})", keyword);
    const SchemaRead read = readSchema("3.1.0", schema);
    // Exactly one message is allowed, so a fault may not set off further problems in the members
    // around it.
    EXPECT_EQ(read.issues, std::vector<std::string>{std::string(message)});
    // Guards the access to the first issue below; the messages were compared by an EXPECT, which
    // would let the test run on.
    ASSERT_EQ(read.result->issues.size(), 1U);
    // Each problem's value is the keyword's value, or the part of it at fault.
    EXPECT_EQ(read.result->issues[0].pos.line, 1);
    // The text that readSchema puts before the schema is 53 characters long, so the schema opens
    // at column 54. The bound therefore rejects a position at the document (1), at "components"
    // (36) or at "schemas" (48).
    EXPECT_GT(read.result->issues[0].pos.column, 50);
    EXPECT_EQ(read.schema->id(), "i");
    EXPECT_EQ(read.schema->title(), "t");
    EXPECT_EQ(read.schema->description(), "d");
    // Stops here on null, as the next check dereferences the item schema.
    ASSERT_NE(read.schema->items(), nullptr);
    EXPECT_EQ(read.schema->items()->description(), "item");
  }
}

// The schema refers to itself from several places, so a followed reference can be checked by
// comparing its pointer with the schema's own address.
TEST(ReaderSchema, KeywordsLandInTheirSlots) {
  const SchemaRead read = readSchema("3.1.0", R"({
    "type": "object", "required": ["a", 1, "b"], "minProperties": 1,
    "properties": {"a": {"type": "string", "maxLength": 3}, "b": {"$ref": "#/components/schemas/S", "description": "dropped"}},
    "additionalProperties": false, "allOf": [{}, {"$ref": "#/components/schemas/S"}],
    "prefixItems": [true], "examples": {"one": {"a": "x"}},
    "discriminator": {"propertyName": "kind", "mapping": {"k": "#/components/schemas/S"}, "x-d": 1},
    "xml": {"name": "n", "wrapped": true}, "externalDocs": {"url": "u"},
    "exclusiveMinimum": 0.1, "x-s": [1]})");
  ASSERT_EQ(read.issues, std::vector<std::string>{});
  const Schema* schema = read.schema;
  // The entry 1 is no text and is left out without an issue, while "a" and "b" keep their order.
  EXPECT_EQ(schema->required(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(schema->minProperties(), 1U);
  EXPECT_EQ(schema->property("a")->maxLength(), 3U);
  // The reference is followed to the schema itself. The description beside it does not turn the
  // property into a schema of its own.
  EXPECT_EQ(schema->property("b"), schema);
  // A "false" is held as a schema with a "not", so code that walks the model meets a schema here
  // and no special boolean.
  EXPECT_NE(schema->additionalProperties()->notNode(), nullptr);
  EXPECT_EQ(schema->allOf(1), schema);
  // The boolean "true" counts as a schema too and takes up its place in the list.
  EXPECT_EQ(schema->prefixItemNodes().size(), 1U);
  EXPECT_NE(schema->example("one"), nullptr);
  EXPECT_TRUE(schema->hasExtension("x-s"));
  EXPECT_EQ(std::get<number::Number>(schema->exclusiveMinimum()).compare(0.1), 0);
  const OpenAPIReadResult& result = *read.result;
  // A member name given with the node is appended to the pointer of that node.
  EXPECT_EQ(result.jsonPointer(schema, "properties"), "/components/schemas/S/properties");
  EXPECT_EQ(result.propOrder(schema, "properties"), (std::vector<std::string>{"a", "b"}));
  // The discriminator, the XML object and the external documentation are nodes with pointers of
  // their own, found from the object alone without naming a member.
  EXPECT_EQ(result.jsonPointer(schema->discriminator()), "/components/schemas/S/discriminator");
  EXPECT_EQ(result.jsonPointer(schema->xml()), "/components/schemas/S/xml");
  EXPECT_EQ(result.jsonPointer(schema->externalDocs()), "/components/schemas/S/externalDocs");
}

// Members are looked at in key byte order: keys that sort before "$ref" or after the "x-"
// keys neither hide a reference nor pass for extensions.
TEST(ReaderSchema, ReferencesAndExtensionsAreFoundAmongKeysThatSortAroundThem) {
  // In byte order "!" and "#" come before "$", and "$defs" before "$ref", so a look at the first
  // key, or at the first key with a "$", would miss the reference or take "b" for one. "x" sorts
  // before "x-a", while "x." and "y" sort after "x-b", since "." follows "-"; those three are no
  // extensions.
  const SchemaRead read = readSchema("3.1.0", R"({"properties": {
    "a": {"!": 1, "$ref": "#/components/schemas/S"}, "b": {"#": 1, "$defs": {}}},
    "x-b": 2, "x.": 3, "x-a": 1, "y": 4, "x": 5})");
  ASSERT_EQ(read.issues, std::vector<std::string>{});
  EXPECT_EQ(read.schema->property("a"), read.schema);
  EXPECT_NE(read.schema->property("b"), read.schema);
  std::vector<std::string> extensions;
  for (const auto& [name, value] : read.schema->extensions()) extensions.push_back(name);
  // Sorted by name, although "x-b" is written first.
  EXPECT_EQ(extensions, (std::vector<std::string>{"x-a", "x-b"}));
}

TEST(ReaderSchema, DefinitionsThatAreOnlyAReferenceStayReferences) {
  const SchemaRead read = readSchema("3.1.0", R"({"$defs": {"inline": {"type": "string"}, "shared": {"$ref": "#/components/schemas/S"}}})");
  ASSERT_EQ(read.issues, std::vector<std::string>{});
  // Asking by name follows the reference and gives the target, here the schema that holds the
  // definition.
  EXPECT_EQ(read.schema->definition("shared"), read.schema);
  // The stored node is looked at directly, without following it: it must still be a Reference, or
  // the fact that the definition was only a "$ref" would be lost.
  EXPECT_NE(dynamic_cast<const Reference*>(findNode(read.schema->definitions(), "shared")), nullptr);
  // The order is kept under the name "definitions" even though the document writes "$defs".
  EXPECT_EQ(read.result->propOrder(read.schema, "definitions"), (std::vector<std::string>{"inline", "shared"}));
}

// A component schema that is a "$ref" applies its target as a first "allOf" entry would;
// the object stays the schema's own value.
TEST(ReaderSchema, AComponentSchemaThatIsAReferenceAppliesItsTarget) {
  // "T" is written after "S", so the reference points forward. Its "not" with an empty schema
  // refuses every value, which makes the effect of the target visible in "S".
  auto result = readFromString(R"({"openapi": "3.0.3", "components": {"schemas": {)"
                               R"("S": {"$ref": "#/components/schemas/T", "description": "d"}, "T": {"not": {}}}}})",
                               FileFormat::JSON);
  ASSERT_TRUE(result->issues.empty());
  const Components* components = result->api->components();
  const Schema* alias = components->schema("S");
  // The document writes no "allOf"; the single entry is the one made for the "$ref".
  ASSERT_EQ(alias->allOfNodes().size(), 1U);
  EXPECT_EQ(alias->allOfNodes().front()->nodeType(), NodeType::Reference);
  EXPECT_EQ(alias->allOf(0), components->schema("T"));
  EXPECT_EQ(alias->description(), "d");
  // Nothing in "S" itself refuses a value, so it can be falsy only through its target.
  EXPECT_TRUE(alias->isFalsy());
  // The pointer of the component leads to the schema that holds the reference and not on to "T".
  EXPECT_EQ(result->findNode("/components/schemas/S"), alias);

  // A component schema that leads to another file is reported once, with the same words as a
  // reference elsewhere, and without an unresolved reference beside it.
  const SchemaRead external = readSchema("3.1.0", R"({"$ref": "other.yaml#/S"})");
  EXPECT_EQ(external.issues,
            (std::vector<std::string>{
                "Reference other.yaml#/S refers to another file; zarvane reads one file: bundle the description first"}));
}

// Keywords beside a "$ref" apply together with its target where the dialect in force says so
// (3.1's own, 2019-09, 2020-12): the slot holds a schema whose first "allOf" entry is the
// reference, in every place a schema stands. Elsewhere, and beside texts alone in 3.1, it
// stays a reference; a 3.0 reference holds no text, so there a description is the schema's
// keyword. Either way the rewrite gives the object back as written.
TEST(ReaderSchema, KeywordsBesideAReferenceApplyWithItWhereTheDialectSaysSo) {
  // "maxLength" checks values, while the description of the next constant is only a text; that
  // difference decides the 3.1.0 rows. The 6 differs from the 8 of "Code", so the two limits
  // cannot be confused.
  constexpr std::string_view beside = R"({"$ref": "#/components/schemas/Code", "maxLength": 6})";
  constexpr std::string_view described = R"({"$ref": "#/components/schemas/Code", "description": "d"})";
  // JSON pointers, in which "~1" stands for a "/" within a key: "~1a" is the path "/a". The first
  // five places lie inside "S" and so under its "$schema"; the other four lie outside it.
  constexpr std::string_view places[] = {
      "/components/schemas/S/properties/p",
      "/components/schemas/S/items",
      "/components/schemas/S/oneOf/0",
      "/components/schemas/S/allOf/0",
      "/components/schemas/S/additionalProperties",
      "/paths/~1a/post/parameters/0/schema",
      "/paths/~1a/post/requestBody/content/application~1json/schema",
      "/paths/~1a/post/responses/200/content/application~1json/schema",
      "/paths/~1a/post/responses/200/headers/h/schema",
  };
  // schemaDialect is a complete member with its trailing comma, or empty, and goes to the front of
  // "S"; conjunction says whether the slot becomes a schema with an "allOf" entry or stays a
  // reference.
  struct Case {
    std::string_view version, slot, schemaDialect;
    bool conjunction;
  };
  // The same slot turns on the dialect: with "maxLength" it is a conjunction in 3.1.0, a reference
  // under draft 7, and in 3.0.3 a conjunction only once "S" declares 2020-12. The description
  // alone stays a reference in 3.1.0 but makes a schema in 3.0.3 under 2020-12.
  for (const Case& c : std::initializer_list<Case>{
           {"3.1.0", beside, "", true},
           {"3.1.0", described, "", false},
           {"3.1.0", R"({"$ref": "#/components/schemas/Code", "summary": "s", "x-note": 1})", "", false},
           {"3.0.3", beside, "", false},
           {"3.1.0", beside, R"("$schema": "http://json-schema.org/draft-07/schema#",)", false},
           {"3.0.3", beside, R"("$schema": "https://json-schema.org/draft/2020-12/schema",)", true},
           {"3.0.3", described, R"("$schema": "https://json-schema.org/draft/2020-12/schema",)", true},
           {"3.0.3", described, R"("$schema": "http://json-schema.org/draft-07/schema#",)", false},
       }) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.version, c.slot, c.schemaDialect));
    // The arguments are numbered because the slot is used nine times, once for each entry of
    // places; a place added there needs a {1} here as well.
    const std::string text = fmt::format(
        R"({{"openapi": "{0}", "paths": {{"/a": {{"post": {{)"
        R"("parameters": [{{"name": "q", "in": "query", "schema": {1}}}],)"
        R"("requestBody": {{"content": {{"application/json": {{"schema": {1}}}}}}},)"
        R"("responses": {{"200": {{"description": "ok", "headers": {{"h": {{"schema": {1}}}}},)"
        R"("content": {{"application/json": {{"schema": {1}}}}}}}}}}}}}}},)"
        R"("components": {{"schemas": {{"Code": {{"type": "string", "maxLength": 8}},)"
        R"("S": {{{2} "properties": {{"p": {1}}}, "items": {1}, "oneOf": [{1}], "allOf": [{1}],)"
        R"("additionalProperties": {1}}}}}}}}})",
        c.version, c.slot, c.schemaDialect);
    auto result = readFromString(text, FileFormat::JSON);
    const Schema* code = result->api->components()->schema("Code");
    for (std::string_view place : places) {
      // Only schemas carry a "$schema" that rules their subschemas.
      if (!c.schemaDialect.empty() && !place.starts_with("/components")) continue;
      SCOPED_TRACE(place);
      // Gives the node that stands in the slot without following it, so its type tells a reference
      // from a schema that wraps one.
      const Node* node = result->findNode(std::string(place));
      ASSERT_NE(node, nullptr);
      if (c.conjunction) {
        ASSERT_EQ(node->nodeType(), NodeType::Schema);
        // Valid only because the assertion on the node type has just passed.
        const auto* schema = static_cast<const Schema*>(node);
        ASSERT_EQ(schema->allOfNodes().size(), 1U);
        EXPECT_EQ(schema->allOfNodes().front()->nodeType(), NodeType::Reference);
        EXPECT_EQ(schema->allOf(0), code);
        // Only these two slots occur in rows that expect a conjunction, so the other branch is the
        // one with "maxLength".
        if (c.slot == described) {
          EXPECT_EQ(schema->description(), "d");
        } else {
          // The slot's own limit of 6 and not the 8 of "Code": the target's keywords stay behind
          // the reference and are not copied into the schema.
          EXPECT_EQ(schema->maxLength(), 6U);
        }
      } else {
        EXPECT_EQ(node->nodeType(), NodeType::Reference);
      }
    }
    EXPECT_TRUE(result->issues.empty());
    // Writes a document without indentation, so that two texts with different layout can be
    // compared as strings.
    const auto compact = [](const jv::JVDoc& doc) {
      std::string out;
      jv::writeString(doc, out, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
      return out;
    };
    std::string written;
    writeToString(result.get(), written, FileFormat::JSON);
    // The rewritten text is parsed again and both sides pass through the same writer, so only the
    // content counts: a slot held as a schema must not be written with the "allOf" that the model
    // made for it.
    EXPECT_EQ(compact(*jv::readString(written, FileFormat::JSON)), compact(*result->doc));
  }
}

TEST(ReaderSchema, NestingAsDeepAsTheValueReaderAllowsIsRead) {
  // With the innermost empty schema and the three objects that readSchema puts around it, the
  // document nests 994 objects deep. A reader that used up more than one level for each subschema
  // would need far more than that.
  constexpr int depth = 990;
  std::string schema;
  for (int level = 0; level < depth; ++level) {
    schema += R"({"items": )";
  }
  // The innermost schema, closed in itself; the closing braces added next match the levels opened
  // by the loop.
  schema += "{}";
  schema += std::string(depth, '}');
  const SchemaRead read = readSchema("3.1.0", schema);
  // Reaching a depth limit would have to show as an issue here, as the check after it looks at the
  // outermost level only.
  EXPECT_TRUE(read.issues.empty());
  EXPECT_NE(read.schema->items(), nullptr);
}

}  // namespace
}  // namespace zarvane::openapi
