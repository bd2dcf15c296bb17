// Keywords written beside a "$ref" in a 3.1 schema apply together with its target: diff
// compares them wherever a schema stands, judges each by the rule for that keyword on the
// side where it stands, and places it at the keyword's own line. In 3.0 they are ignored.
#include "diff_texts.h"
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A document whose one operation takes a query parameter and a body and answers a list or a
// count: each slot given stands in its place, every other one is a plain reference.
struct Slots {
  std::string parameter = "{$ref: '#/components/schemas/Count'}";
  std::string body = "{$ref: '#/components/schemas/Body'}";
  std::string property = "{$ref: '#/components/schemas/Code'}";
  std::string alternative = "{$ref: '#/components/schemas/Code'}";
  std::string member = "{$ref: '#/components/schemas/Code'}";
  std::string items = "{$ref: '#/components/schemas/Code'}";
  std::string component = "{$ref: '#/components/schemas/Code'}";
  std::string response = "{$ref: '#/components/schemas/Count'}";
};

std::string document(const std::string& version, const Slots& slots) {
  return "openapi: " + version + "\n" +
         "info: {title: T, version: 1.0.0}\n"
         "paths:\n"
         "  /pay:\n"
         "    post:\n"
         "      parameters:\n"
         "        - {name: q, in: query, schema: " + slots.parameter + "}\n"
         "      requestBody:\n"
         "        content:\n"
         "          application/json:\n"
         "            schema: " + slots.body + "\n"
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n"
         "          content:\n"
         "            application/json:\n"
         "              schema: {type: array, items: " + slots.items + "}\n"
         "        '201':\n"
         "          description: made\n"
         "          content:\n"
         "            application/json:\n"
         "              schema: " + slots.response + "\n"
         "components:\n"
         "  schemas:\n"
         "    Code: {type: string, maxLength: 40}\n"
         "    Count: {type: integer}\n"
         "    Tags: {type: array, items: {type: string}}\n"
         "    Body:\n"
         "      type: object\n"
         "      properties:\n"
         "        amount: {type: integer}\n"
         "        currency: {type: string}\n"
         "        code: " + slots.property + "\n"
         "        choice: {oneOf: [" + slots.alternative + ", {type: boolean}]}\n"
         "        member: {allOf: [" + slots.member + "]}\n"
         "        alias: {$ref: '#/components/schemas/Alias'}\n"
         "    Alias: " + slots.component + "\n";
}

std::string beside(const std::string& target, const std::string& keywords) {
  return "{$ref: '#/components/schemas/" + target + "', " + keywords + "}";
}
std::string besideCode(const std::string& keywords) { return beside("Code", keywords); }

// Plain references in every slot but the one given.
Slots with(std::string Slots::*slot, const std::string& text) {
  Slots slots;
  slots.*slot = text;
  return slots;
}

}  // namespace

class KeywordsBesideReferenceDiff : public ZarvaneRun {};

// Each change to a keyword beside a "$ref", compared both ways: the entry listing the keyword,
// placed at its value in the file where it stands, with its side and verdict, and the exit
// status that verdict gives.
TEST_F(KeywordsBesideReferenceDiff, ListsEachKeywordWhereItStandsBothWays) {
  enum File { Before, After };
  struct Case {
    std::string name;
    Slots before, after;
    std::string at;  // the text just before the value the entries are placed at
    std::string forward, backward;  // "kind keyword ... (side: ...). [verdict]" each way
    File forwardIn, backwardIn;     // the file holding that value
  };
  const std::string code = "'#/components/schemas/Code', ";
  const std::vector<Case> cases{
      {"a bound beside a property's $ref", with(&Slots::property, besideCode("maxLength: 8")),
       with(&Slots::property, besideCode("maxLength: 6")), "code: {$ref: " + code + "maxLength: ",
       "property_modified maxLength in POST /pay (side: request). [breaking]",
       "property_modified maxLength in POST /pay (side: request). [non-breaking]", After, Before},
      {"required beside the body's $ref", with(&Slots::body, "{$ref: '#/components/schemas/Body', required: [amount]}"),
       with(&Slots::body, "{$ref: '#/components/schemas/Body', required: [amount, currency]}"), "required: [amount, ",
       "element_added required 1 in POST /pay (side: request). [breaking]",
       "element_removed required 1 in POST /pay (side: request). [non-breaking]", After, After},
      {"a bound beside the answered items' $ref", with(&Slots::items, besideCode("maxLength: 6")),
       with(&Slots::items, besideCode("maxLength: 5")), "items: {$ref: " + code + "maxLength: ",
       "property_modified maxLength in POST /pay (side: response). [non-breaking]",
       "property_modified maxLength in POST /pay (side: response). [breaking]", After, Before},
      {"a minimum beside the parameter's $ref",
       with(&Slots::parameter, "{$ref: '#/components/schemas/Count', minimum: 1}"),
       with(&Slots::parameter, "{$ref: '#/components/schemas/Count', minimum: 2}"), "minimum: ",
       "property_modified minimum in POST /pay (side: request). [breaking]",
       "property_modified minimum in POST /pay (side: request). [non-breaking]", After, Before},
      {"an enum beside an allOf member's $ref", with(&Slots::member, besideCode("enum: [a, b]")),
       with(&Slots::member, besideCode("enum: [a]")), "member: {allOf: [{$ref: " + code + "enum: [a, ",
       "element_removed enum 1 in POST /pay (side: request). [breaking]",
       "element_added enum 1 in POST /pay (side: request). [non-breaking]", Before, Before},
      {"a pattern beside an alternative's $ref", with(&Slots::alternative, besideCode("minLength: 1")),
       with(&Slots::alternative, besideCode("minLength: 1, pattern: '^a'")), "pattern: ",
       "property_added pattern in POST /pay (side: request). [breaking]",
       "property_removed pattern in POST /pay (side: request). [non-breaking]", After, After},
      {"a bound beside a component's $ref", with(&Slots::component, besideCode("maxLength: 8")),
       with(&Slots::component, besideCode("maxLength: 6")), "Alias: {$ref: " + code + "maxLength: ",
       "property_modified maxLength in POST /pay (side: request). [breaking]",
       "property_modified maxLength in POST /pay (side: request). [non-breaking]", After, Before},
      {"deprecated beside the answered items' $ref", with(&Slots::items, besideCode("minLength: 1")),
       with(&Slots::items, besideCode("minLength: 1, deprecated: true")), "deprecated: ",
       "property_modified deprecated in POST /pay (side: response). [non-breaking]",
       "property_modified deprecated in POST /pay (side: response). [non-breaking]", After, After},
      {"a const beside an alternative's $ref", with(&Slots::alternative, besideCode("minLength: 1")),
       with(&Slots::alternative, besideCode("minLength: 1, const: ab")), "const: ",
       "property_added const in POST /pay (side: request). [breaking]",
       "property_removed const in POST /pay (side: request). [non-breaking]", After, After},
      {"properties beside the body's $ref", with(&Slots::body, beside("Body", "required: [amount]")),
       with(&Slots::body, beside("Body", "required: [amount], properties: {currency: {maxLength: 3}}")),
       "properties: {currency: {maxLength: ", "property_added maxLength in POST /pay (side: request). [breaking]",
       "property_removed maxLength in POST /pay (side: request). [non-breaking]", After, After},
      {"additionalProperties beside a property's $ref", with(&Slots::property, besideCode("minLength: 1")),
       with(&Slots::property, besideCode("minLength: 1, additionalProperties: false")), "additionalProperties: ",
       "property_added additionalProperties in POST /pay (side: request). [breaking]",
       "property_removed additionalProperties in POST /pay (side: request). [non-breaking]", After, After},
      {"items beside a component's $ref", with(&Slots::component, beside("Tags", "minItems: 1")),
       with(&Slots::component, beside("Tags", "minItems: 1, items: {maxLength: 2}")), "items: {maxLength: ",
       "property_added maxLength in POST /pay (side: request). [breaking]",
       "property_removed maxLength in POST /pay (side: request). [non-breaking]", After, After},
      {"a maximum beside the response's $ref", with(&Slots::response, beside("Count", "maximum: 10")),
       with(&Slots::response, beside("Count", "maximum: 5")), "Count', maximum: ",
       "property_modified maximum in POST /pay (side: response). [non-breaking]",
       "property_modified maximum in POST /pay (side: response). [breaking]", After, Before},
      {"readOnly beside a property's $ref", with(&Slots::property, besideCode("minLength: 1")),
       with(&Slots::property, besideCode("minLength: 1, readOnly: true")), "readOnly: ",
       "property_modified readOnly in POST /pay (side: request). [non-functional]",
       "property_modified readOnly in POST /pay (side: request). [non-functional]", After, After},
      {"a default beside the parameter's $ref", with(&Slots::parameter, beside("Count", "default: 1")),
       with(&Slots::parameter, beside("Count", "default: 2")), "default: ",
       "property_modified default in POST /pay (side: request). [breaking]",
       "property_modified default in POST /pay (side: request). [breaking]", After, Before},
      // The slot leads back to the schema it stands in: the cycle ends as a plain one does.
      {"a bound beside a $ref that closes a cycle", with(&Slots::property, beside("Body", "maxProperties: 3")),
       with(&Slots::property, beside("Body", "maxProperties: 2")), "maxProperties: ",
       "property_modified maxProperties in POST /pay (side: request). [breaking]",
       "property_modified maxProperties in POST /pay (side: request). [non-breaking]", After, Before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = document("3.1.0", c.before), after = document("3.1.0", c.after);
    writeFile("before.yaml", before);
    writeFile("after.yaml", after);
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "forward" : "backward");
      const std::string& entry = forward ? c.forward : c.backward;
      const bool inAfter = (forward ? c.forwardIn : c.backwardIn) == After;
      const std::string place =
          inAfter ? "after.yaml:" + placeOf(after, c.at, "") : "before.yaml:" + placeOf(before, c.at, "");
      const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix",
                                    forward ? "before.yaml" : "after.yaml", forward ? "after.yaml" : "before.yaml"});
      EXPECT_EQ(result.status, entry.ends_with("[breaking]") ? 1 : 0) << result.err;
      EXPECT_THAT(result.out, testing::HasSubstr(place + ": " + entry + "\n"));
    }
  }
}

// In 3.0 a "$ref" object is a reference whatever stands beside it: the same changes are no
// change at all; beside a "description" alone, 3.1 keeps its described reference.
TEST_F(KeywordsBesideReferenceDiff, ThreeZeroIgnoresThemAndATextAloneChangesNoSchema) {
  struct Case {
    std::string version;
    Slots before, after;
  };
  Slots bounded, narrowed, described, redescribed;
  bounded.property = besideCode("maxLength: 8");
  bounded.items = besideCode("maxLength: 6");
  bounded.alternative = besideCode("enum: [a, b]");
  bounded.member = besideCode("pattern: '^a'");
  bounded.parameter = beside("Count", "minimum: 1, default: 1");
  bounded.body = beside("Body", "required: [amount]");
  bounded.response = beside("Count", "maximum: 10");
  narrowed.property = besideCode("maxLength: 6, readOnly: true, additionalProperties: false");
  narrowed.items = besideCode("maxLength: 5, deprecated: true");
  narrowed.alternative = besideCode("enum: [a], const: a");
  narrowed.member = besideCode("pattern: '^b', items: {maxLength: 1}");
  narrowed.parameter = beside("Count", "minimum: 2, default: 2");
  narrowed.body = beside("Body", "required: [amount, currency], properties: {currency: {maxLength: 3}}");
  narrowed.response = beside("Count", "maximum: 5");
  described.property = besideCode("description: first");
  redescribed.property = besideCode("description: second");
  for (const Case& c : std::vector<Case>{{"3.0.3", bounded, narrowed}, {"3.1.0", described, redescribed}}) {
    SCOPED_TRACE(c.version);
    writeFile("before.yaml", document(c.version, c.before));
    writeFile("after.yaml", document(c.version, c.after));
    const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", "before.yaml", "after.yaml"});
    EXPECT_EQ(result.status, 0) << result.err;
    if (c.version.starts_with("3.0")) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("maxLength")));
    EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("[breaking]")));
  }
}

// The one place 3.0 reads keywords beside a "$ref": a component's top, an alias written with
// bounds of its own, which the request body reaches through a property.
TEST_F(KeywordsBesideReferenceDiff, ThreeZeroReadsThemAtAComponentsTopOnly) {
  writeFile("before.yaml", document("3.0.3", with(&Slots::component, besideCode("maxLength: 8"))));
  writeFile("after.yaml", document("3.0.3", with(&Slots::component, besideCode("maxLength: 6"))));
  const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", "before.yaml", "after.yaml"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_THAT(result.out, testing::HasSubstr("property_modified maxLength"));
  EXPECT_THAT(result.out, testing::HasSubstr("[breaking]"));
}

// A reference with a "description" beside it that gains keywords (or loses them) keeps that
// text beside its "$ref": the keywords are the change, listed at their place with their
// verdict, and no description is added or removed, whatever the place.
TEST_F(KeywordsBesideReferenceDiff, KeywordsBesideADescribedReferenceAreTheChangeAlone) {
  struct Case {
    std::string name;
    Slots described, bounded;
    std::string at;  // the text just before the keyword's value in the bounded version
    std::string keyword;
    bool breaksForward;  // whether adding the keyword breaks (removing it then does not)
  };
  const std::string code = "'#/components/schemas/Code', description: d, ";
  const std::vector<Case> cases{
      {"a property", with(&Slots::property, besideCode("description: d")),
       with(&Slots::property, besideCode("description: d, maxLength: 8")), "code: {$ref: " + code + "maxLength: ",
       "property_modified maxLength", true},
      {"the answered items", with(&Slots::items, besideCode("description: d")),
       with(&Slots::items, besideCode("description: d, maxLength: 5")), "items: {$ref: " + code + "maxLength: ",
       "property_modified maxLength", false},
      {"the body", with(&Slots::body, "{$ref: '#/components/schemas/Body', description: d}"),
       with(&Slots::body, "{$ref: '#/components/schemas/Body', description: d, required: [amount]}"),
       "required: [", "element_added required 0", true},
      {"the parameter", with(&Slots::parameter, "{$ref: '#/components/schemas/Count', description: d}"),
       with(&Slots::parameter, "{$ref: '#/components/schemas/Count', description: d, minimum: 1}"), "minimum: ",
       "property_added minimum", true},
      {"an alternative", with(&Slots::alternative, besideCode("description: d")),
       with(&Slots::alternative, besideCode("description: d, pattern: '^a'")), "pattern: ", "property_added pattern",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string described = document("3.1.0", c.described), bounded = document("3.1.0", c.bounded);
    writeFile("described.yaml", described);
    writeFile("bounded.yaml", bounded);
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "keywords added" : "keywords removed");
      const RunResult result =
          run({"diff", "--report", "detailed", "--formatter", "unix", forward ? "described.yaml" : "bounded.yaml",
               forward ? "bounded.yaml" : "described.yaml"});
      const bool breaks = forward == c.breaksForward;
      EXPECT_EQ(result.status, breaks ? 1 : 0) << result.err;
      EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("description")));
      if (forward) {
        EXPECT_THAT(result.out, testing::HasSubstr("bounded.yaml:" + placeOf(bounded, c.at, "") + ": " + c.keyword));
      } else {
        EXPECT_THAT(result.out, testing::HasSubstr(c.keyword.substr(c.keyword.find(' ') + 1)));
      }
    }
  }
}

// "nullable" is read in 3.1 as 3.0 defines it: beside a "type" it adds null, beside a "$ref"
// (no type) nothing, as beside an inline allOf; no value of such a schema is null.
TEST_F(KeywordsBesideReferenceDiff, NullableBesideAReferenceAddsNothingAsBesideAnInlineAllOf) {
  Slots before, after;
  before.property = besideCode("minLength: 1");
  after.property = besideCode("minLength: 1, nullable: true");
  before.member = "{type: string}";
  after.member = "{type: string, nullable: true}";
  const std::string written = document("3.1.0", after);
  writeFile("before.yaml", document("3.1.0", before));
  writeFile("after.yaml", written);
  const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", "before.yaml", "after.yaml"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The null type added beside the inline type alone.
  EXPECT_THAT(result.out, testing::HasSubstr("after.yaml:" + placeOf(written, "{type: string, nullable: ", "") +
                                             ": element_added type 1 in POST /pay"));
  EXPECT_THAT(result.out, testing::Not(testing::HasSubstr("properties code")));
  const RunResult data = run({"generate", "data", "after.yaml", "--pointer",
                              "/components/schemas/Body/properties/code", "-n", "20", "-o", "values.json"});
  ASSERT_EQ(data.status, 0) << data.err;
  EXPECT_THAT(readFile("values.json"), testing::Not(testing::HasSubstr("null")));
}
