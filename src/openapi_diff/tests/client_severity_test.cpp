// One-change pairs that any API reviewer classifies the same way, each compared both ways
// with the recommended rules: whether the change breaks a client of the older description.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"

namespace zarvane::openapi_diff {
namespace {

// The parts of one operation's document that the cases change.
struct Parts {
  std::string title = "Pets";
  std::string operation = "summary: Add a pet";
  std::string parameters = "[{name: limit, in: query, schema: {type: integer}}]";
  std::string request = "{$ref: '#/components/schemas/Kind'}";
  std::string response = "{type: string}";
  std::string headers = "{}";
  std::string components =
      "{schemas: {Kind: {type: string, enum: [a, b]}, "
      "Duration: {type: integer, oneOf: [{enum: [60]}, {enum: [1440]}, {enum: [4320]}]}, "
      "Cat: {type: object, required: [kind], properties: {kind: {type: string, enum: [cat]}}}, "
      "Dog: {type: object, required: [kind], properties: {kind: {type: string, enum: [dog]}}}, "
      "Named: {properties: {name: {type: string}}}}}";
};

std::string document(const std::string& version, const Parts& parts) {
  return "openapi: " + version + "\ninfo: {title: " + parts.title +
         ", version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    post:\n"
         "      " + parts.operation + "\n"
         "      parameters: " + parts.parameters + "\n"
         "      requestBody: {content: {application/json: {schema: " + parts.request + "}}}\n"
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n"
         "          headers: " + parts.headers + "\n"
         "          content: {application/json: {schema: " + parts.response + "}}\n"
         "components: " + parts.components + "\n";
}

// The worst change; the report given by name, printed, when asked for.
ChangeSeverity compare(const std::string& source, const std::string& destination, std::string* output = nullptr,
                       const std::string& reportName = "changelog") {
  std::ostringstream printed;
  Differ differ(printed);
  differ.setDefaultConfig();
  const std::string report = output != nullptr ? reportName : "status";
  differ.setReport(report);
  differ.setFormatter(report, "stylish");
  const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
  const auto severity = static_cast<ChangeSeverity>(differ.process(before.get(), after.get()) & 0xFFFFFFFFU);
  if (output != nullptr) *output = printed.str();
  return severity;
}

using Part = std::string Parts::*;

struct Case {
  std::string name;
  Part part;
  std::string before;
  std::string after;
  bool breaking;         // before -> after
  bool swapIsBreaking;   // after -> before
  std::string onlyIn{};  // an OpenAPI version the pair is written for, else both
};

// A schema that widens or narrows what it allows, as a request body and as a response:
// the server reads the request, so a narrowing breaks its clients; the client reads the
// response, so a widening does.
struct SchemaPair {
  std::string name;
  std::string before;
  std::string after;
  bool widens;
  std::string onlyIn{};
};

std::vector<Case> cases() {
  std::vector<SchemaPair> schemas{
      {"enum value added", "{type: string, enum: [a, b]}", "{type: string, enum: [a, b, c]}", true},
      {"maxLength raised", "{type: string, maxLength: 10}", "{type: string, maxLength: 20}", true},
      {"maximum raised", "{type: integer, maximum: 10}", "{type: integer, maximum: 20}", true},
      {"minimum lowered", "{type: integer, minimum: 5}", "{type: integer, minimum: 1}", true},
      {"minLength raised", "{type: string, minLength: 1}", "{type: string, minLength: 3}", false},
      {"maxItems lowered", "{type: array, items: {type: string}, maxItems: 10}",
       "{type: array, items: {type: string}, maxItems: 5}", false},
      {"exclusive maximum made inclusive", "{type: integer, maximum: 10, exclusiveMaximum: true}",
       "{type: integer, maximum: 10}", true, "3.0.3"},
      {"exclusive maximum made inclusive", "{type: integer, exclusiveMaximum: 10}", "{type: integer, maximum: 10}",
       true, "3.1.0"},
      // A keyword introduced narrows what is allowed, whatever it holds; one dropped widens it.
      {"enum introduced", "{type: string}", "{type: string, enum: [failed, pending]}", false},
      {"enum of one value introduced", "{type: string}", "{type: string, enum: [failed]}", false},
      {"const introduced", "{type: string}", "{type: string, const: failed}", false, "3.1.0"},
      {"type introduced", "{maxLength: 10}", "{type: string, maxLength: 10}", false},
      {"types introduced", "{maxLength: 10}", "{type: [string, integer], maxLength: 10}", false, "3.1.0"},
      {"maxLength introduced", "{type: string}", "{type: string, maxLength: 10}", false},
      {"minimum introduced", "{type: integer}", "{type: integer, minimum: 1}", false},
      {"items introduced", "{type: array}", "{type: array, items: {type: string}}", false},
      {"not introduced", "{type: string}", "{type: string, not: {enum: [x]}}", false},
      {"contains introduced", "{type: array}", "{type: array, contains: {type: string}}", false, "3.1.0"},
      {"items made unique", "{type: array, items: {type: string}, uniqueItems: false}",
       "{type: array, items: {type: string}, uniqueItems: true}", false},
      {"uniqueItems introduced", "{type: array, items: {type: string}}",
       "{type: array, items: {type: string}, uniqueItems: true}", false},
      {"prefixItems introduced", "{type: array}", "{type: array, prefixItems: [{type: string}]}", false, "3.1.0"},
      {"prefixItems entry added", "{type: array, prefixItems: [{type: string}]}",
       "{type: array, prefixItems: [{type: string}, {type: integer}]}", false, "3.1.0"},
      {"prefixItems entry widened", "{type: array, prefixItems: [{type: string, maxLength: 2}]}",
       "{type: array, prefixItems: [{type: string, maxLength: 4}]}", true, "3.1.0"},
      // What the subschema of a "not" lets through, the schema holding it rejects.
      {"value excluded by not", "{type: string, not: {enum: [x, y]}}", "{type: string, not: {enum: [x, y, z]}}",
       false},
      {"bound under not raised", "{type: string, not: {maxLength: 2}}", "{type: string, not: {maxLength: 4}}", false},
      {"bound under two nots raised", "{type: string, not: {not: {maxLength: 2}}}",
       "{type: string, not: {not: {maxLength: 4}}}", true},
      {"pattern added", "{type: string}", "{type: string, pattern: '^[a-z]+$'}", false},
      {"format added", "{type: string}", "{type: string, format: date}", false},
      {"property made required", "{type: object, properties: {name: {type: string}}}",
       "{type: object, properties: {name: {type: string}}, required: [name]}", false},
      {"required property removed",
       "{type: object, properties: {name: {type: string}, age: {type: integer}}, required: [name, age]}",
       "{type: object, properties: {name: {type: string}}, required: [name]}", true},
      {"additionalProperties made false", "{type: object, properties: {name: {type: string}}}",
       "{type: object, properties: {name: {type: string}}, additionalProperties: false}", false},
      {"nullable added", "{type: string}", "{type: string, nullable: true}", true, "3.0.3"},
      {"null type added", "{type: string}", "{type: [string, 'null']}", true, "3.1.0"},
      {"type widened", "{type: integer}", "{type: [integer, string]}", true, "3.1.0"},
      // Every integer is a number.
      {"number narrowed to integer", "{type: number}", "{type: integer}", false},
      {"nullable number narrowed to integer", "{type: [number, 'null']}", "{type: [integer, 'null']}", false,
       "3.1.0"},
      {"nullable number narrowed to integer", "{type: number, nullable: true}", "{type: integer, nullable: true}",
       false, "3.0.3"},
      {"integer made one of the types beside number", "{type: [number, string]}", "{type: [integer, string]}", false,
       "3.1.0"},
      {"oneOf alternative added in front", "{oneOf: [{type: string}, {type: integer}]}",
       "{oneOf: [{type: boolean}, {type: string}, {type: integer}]}", true},
      {"anyOf alternative added between", "{anyOf: [{type: string}, {type: integer}]}",
       "{anyOf: [{type: string}, {type: boolean}, {type: integer}]}", true},
      {"allOf member added", "{allOf: [{type: object}]}", "{allOf: [{type: object}, {required: [name]}]}", false},
      // A choice that comes or goes whole is the keyword introduced or dropped, whatever its
      // alternatives are; with the keyword kept, one alternative of two dropped narrows.
      {"oneOf dropped", "{oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}", "{}",
       true},
      {"anyOf dropped", "{anyOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}", "{}",
       true},
      {"oneOf alternative of two dropped",
       "{oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}",
       "{oneOf: [{$ref: '#/components/schemas/Cat'}]}", false},
      // What the values of undeclared properties may be is judged as a declared property's is.
      {"additionalProperties widened", "{type: object, additionalProperties: {type: string, maxLength: 400}}",
       "{type: object, additionalProperties: {type: string, maxLength: 2048}}", true},
      {"additionalProperties made a schema", "{type: object, additionalProperties: true}",
       "{type: object, additionalProperties: {type: string}}", false},
      {"unevaluatedProperties widened", "{type: object, unevaluatedProperties: {type: string, maxLength: 4}}",
       "{type: object, unevaluatedProperties: {type: string, maxLength: 8}}", true, "3.1.0"},
      // The referenced schema's own alternatives are its own, not the wrapper's.
      {"null alternative dropped around a reference", "{oneOf: [{type: 'null'}, {$ref: '#/components/schemas/Duration'}]}",
       "{$ref: '#/components/schemas/Duration'}", false, "3.1.0"},
      {"alternative dropped around a reference",
       "{description: a duration or a word, anyOf: [{$ref: '#/components/schemas/Duration'}, {type: string}]}",
       "{$ref: '#/components/schemas/Duration'}", false},
  };
  // A schema made one alternative of a new oneOf or anyOf, beside a null (3.1) or an integer
  // (3.0), has alternatives added around it: it widens, wherever its notes sit.
  const std::string notes = "description: d, title: t, example: e, x-note: n";
  for (const auto& [version, other] : {std::pair{"3.0.3", "{type: integer}"}, {"3.1.0", "{type: 'null'}"}}) {
    for (const std::string keyword : {"oneOf", "anyOf"}) {
      const std::string around = "{" + keyword + ": [{type: string";
      schemas.push_back({keyword + " wrapped around a schema, notes inside", "{type: string, " + notes + "}",
                         around + ", " + notes + "}, " + other + "]}", true, version});
      schemas.push_back({keyword + " wrapped around a schema, notes beside", "{type: string, " + notes + "}",
                         around + "}, " + other + "], " + notes + "}", true, version});
      schemas.push_back({keyword + " wrapped around a schema, no notes", "{type: string}",
                         around + "}, " + other + "]}", true, version});
      schemas.push_back({keyword + " wrapped around a schema, notes only inside", "{type: string}",
                         around + ", " + notes + "}, " + other + "]}", true, version});
      schemas.push_back({keyword + " wrapped around a schema, notes beside, note changed",
                         "{type: string, description: d}", around + "}, " + other + "], description: e}", true,
                         version});
    }
  }
  std::vector<Case> all;
  for (const SchemaPair& pair : schemas) {
    all.push_back({"request: " + pair.name, &Parts::request, pair.before, pair.after, !pair.widens, pair.widens,
                   pair.onlyIn});
    all.push_back({"response: " + pair.name, &Parts::response, pair.before, pair.after, pair.widens, !pair.widens,
                   pair.onlyIn});
  }
  // A discriminator over alternatives that each require its property with a value of their
  // own selects no other value than they do: it breaks nobody, coming or going. One that sends
  // a value elsewhere than the alternative requiring it is judged as any discriminator.
  const std::string pets = "oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]";
  const auto discriminated = [&](const std::string& mapping) {
    return "{" + pets + ", discriminator: {propertyName: kind" + mapping + "}}";
  };
  const std::string mapped = ", mapping: {cat: '#/components/schemas/Cat', dog: Dog}";
  const std::vector<Case> sameOnBothSides{
      {"description under additionalProperties added", nullptr, "{type: object, additionalProperties: {type: string}}",
       "{type: object, additionalProperties: {type: string, description: a label}}", false, false},
      {"discriminator added over alternatives requiring its values", nullptr, "{" + pets + "}", discriminated(mapped),
       false, false},
      {"mapping added to a discriminator", nullptr, discriminated(""), discriminated(mapped), false, false},
      {"mapping entry added for the alternative requiring its value", nullptr,
       discriminated(", mapping: {dog: Dog}"), discriminated(mapped), false, false},
      {"discriminator added whose mapping crosses the alternatives", nullptr, "{" + pets + "}",
       discriminated(", mapping: {cat: Dog, dog: Cat}"), true, false},
      {"discriminator added whose values name no alternative", nullptr, "{" + pets + "}", discriminated(""), true,
       false},
  };
  for (const Case& change : sameOnBothSides) {
    for (const auto& [side, reading] : {std::pair{"request: ", &Parts::request}, {"response: ", &Parts::response}}) {
      Case sided = change;
      sided.name = side + change.name;
      sided.part = reading;
      all.push_back(sided);
    }
  }
  const std::string limit = "{name: limit, in: query, schema: {type: integer}}";
  std::vector<Case> others{
      {"request: enum value added to a query parameter",
       &Parts::parameters, "[{name: kind, in: query, schema: {type: string, enum: [a, b]}}]",
       "[{name: kind, in: query, schema: {type: string, enum: [a, b, c]}}]", false, true},
      // The component is read where the request refers to it, not where it is declared.
      {"request: enum value added to a referenced component", &Parts::components,
       "{schemas: {Kind: {type: string, enum: [a, b]}}}", "{schemas: {Kind: {type: string, enum: [a, b, c]}}}", false,
       true},
      // A component is made one alternative as a schema written in place is.
      {"request: referenced component wrapped, its note beside", &Parts::components,
       "{schemas: {Kind: {type: string, description: d}}}",
       "{schemas: {Kind: {oneOf: [{type: string}, {type: 'null'}], description: d}}}", false, true, "3.1.0"},
      {"request: referenced component wrapped, its note beside", &Parts::components,
       "{schemas: {Kind: {type: string, description: d}}}",
       "{schemas: {Kind: {anyOf: [{type: string}, {type: integer}], description: d}}}", false, true, "3.0.3"},
      // The enum narrows what the server accepts; the other way the bound does.
      {"request: enum introduced in place of a bound", &Parts::request, "{type: string, maxLength: 5000}",
       "{type: string, enum: [failed, pending]}", true, true},
      {"request: query parameter narrowed from number to integer", &Parts::parameters,
       "[{name: limit, in: query, schema: {type: number}}]", "[{name: limit, in: query, schema: {type: integer}}]",
       true, false},
      {"optional parameter added", &Parts::parameters, "[" + limit + "]",
       "[" + limit + ", {name: page, in: query, schema: {type: integer}}]", false, true},
      {"required parameter added", &Parts::parameters, "[" + limit + "]",
       "[" + limit + ", {name: page, in: query, required: true, schema: {type: integer}}]", true, true},
      {"parameter made required", &Parts::parameters, "[" + limit + "]",
       "[{name: limit, in: query, required: true, schema: {type: integer}}]", true, false},
      {"response header added", &Parts::headers, "{}", "{X-Rate: {schema: {type: integer}}}", false, true},
      {"title changed", &Parts::title, "Pets", "Pet store", false, false},
      {"operation deprecated", &Parts::operation, "summary: Add a pet", "summary: Add a pet\n      deprecated: true",
       false, false},
      {"summary changed", &Parts::operation, "summary: Add a pet", "summary: Adds a pet", false, false},
      {"description added", &Parts::operation, "summary: Add a pet", "summary: Add a pet\n      description: Adds one.",
       false, false},
      {"example changed", &Parts::parameters, "[{name: limit, in: query, schema: {type: integer}, example: 1}]",
       "[{name: limit, in: query, schema: {type: integer}, example: 2}]", false, false},
      // A union of components made another component: the choice dropped widens, the
      // other's property comes; the other way the choice comes and the property goes.
      {"request: oneOf made another component", &Parts::request,
       "{oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}",
       "{$ref: '#/components/schemas/Named'}", false, true},
      {"response: oneOf made another component", &Parts::response,
       "{oneOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}",
       "{$ref: '#/components/schemas/Named'}", true, true},
      {"response: anyOf made a plain object", &Parts::response, "{anyOf: [{type: string}, {type: integer}]}",
       "{type: object}", true, true},
      {"response property removed", &Parts::response,
       "{type: object, properties: {name: {type: string}, age: {type: integer}}}",
       "{type: object, properties: {name: {type: string}}}", true, false},
  };
  all.insert(all.end(), others.begin(), others.end());
  return all;
}

TEST(ClientSeverity, ABreakingChangeIsOneThatBreaksAClientOfTheOlderDescription) {
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    for (const Case& change : cases()) {
      if (!change.onlyIn.empty() && change.onlyIn != version) continue;
      SCOPED_TRACE(version + " " + change.name);
      Parts before;
      Parts after;
      before.*change.part = change.before;
      after.*change.part = change.after;
      // A change nobody sees would pass either way: each must be found.
      const ChangeSeverity forward = compare(document(version, before), document(version, after));
      const ChangeSeverity swapped = compare(document(version, after), document(version, before));
      EXPECT_NE(forward, ChangeSeverity::None);
      EXPECT_NE(swapped, ChangeSeverity::None);
      EXPECT_EQ(forward == ChangeSeverity::Breaking, change.breaking) << severityToString(forward);
      EXPECT_EQ(swapped == ChangeSeverity::Breaking, change.swapIsBreaking) << severityToString(swapped);
    }
  }
}

// The entries of a detailed stylish report after the first schema changed, each as
// "severity kind name[ index]": what the comparison of that schema found.
std::vector<std::string> schemaEntries(const std::string& detailed) {
  std::vector<std::string> entries;
  std::istringstream lines(detailed);
  bool below = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string lineNumber, column, entry, side, word;
    // A file's name heads the lines placed in it; the side column is left out.
    if (!(words >> lineNumber >> column >> entry >> side)) continue;
    while (words >> word && word != "in") entry += " " + word;
    if (below) entries.push_back(entry);
    below = below || entry.ends_with(" property_modified schema");
  }
  return entries;
}

// A schema that becomes one alternative of a new oneOf or anyOf while it changes itself: what
// changed in it is judged beside the alternatives that come or go, so a bound added in it
// narrows a request that the alternative added widens, and a bound dropped widens a response
// that the alternative dropped narrows. The kept alternative is the same component, or,
// written in place, the one alternative of the other version's type when every other
// alternative is of another type; where two could be it, the keyword counts as introduced or
// dropped whole.
TEST(ClientSeverity, AKeptAlternativeThatChangesIsJudgedToo) {
  const std::string word = "{$ref: '#/components/schemas/Word'}";
  const auto withWord = [](const std::string& bound) {
    return "{schemas: {Word: {type: string" + bound + "}}}";
  };
  struct Change {
    std::string name;
    Part side;
    std::string plain, alternative, boundBefore, boundAfter;  // the bounds in Word
    bool wraps;  // else the alternatives go
    bool breaking;
    std::vector<std::string> entries;  // after the schema's own
  };
  const std::string bound = ", maxLength: 5";
  for (const auto& [version, other] : {std::pair{"3.0.3", "{type: integer}"}, {"3.1.0", "{type: 'null'}"}}) {
    for (const std::string keyword : {"oneOf", "anyOf"}) {
      const auto wrapper = [&](const std::string& alternative) {
        return "{" + keyword + ": [" + alternative + ", " + other + "], description: d}";
      };
      // The kept alternative's entry, its bound's and the other alternative's, with their severities.
      const auto judged = [&](const char* kept, const std::string& boundEntry, const std::string& otherEntry) {
        return std::vector<std::string>{std::string(kept) + " element_modified " + keyword + " 0", boundEntry,
                                        otherEntry + " " + keyword + " 1"};
      };
      // Followed by the change of the component itself, told where it is written.
      const auto inWord = [](std::vector<std::string> entries, const std::string& boundEntry) {
        entries.insert(entries.end(), {"non-breaking key_modified schemas Word", boundEntry});
        return entries;
      };
      const std::string added = "breaking property_added maxLength";
      const std::string dropped = "breaking property_removed maxLength";
      const std::string plain = "{type: string, description: d}";
      const std::string bounded = "{type: string, description: d" + bound + "}";
      const std::string kept = "{type: string}";
      const std::string keptBounded = "{type: string" + bound + "}";
      const Change changes[] = {
          {"request: wrapped, bound added in the component", &Parts::request, word, word, "", bound, true, true,
           inWord(judged("breaking", added, "non-breaking element_added"), "non-" + added)},
          {"request: wrapped, bound dropped from the component", &Parts::request, word, word, bound, "", true, false,
           inWord(judged("non-breaking", "non-" + dropped, "non-breaking element_added"), "non-" + dropped)},
          {"response: unwrapped, bound dropped from the component", &Parts::response, word, word, bound, "", false,
           true, inWord(judged("breaking", dropped, "non-breaking element_removed"), "non-" + dropped)},
          {"response: unwrapped, bound added in the component", &Parts::response, word, word, "", bound, false, false,
           inWord(judged("non-breaking", "non-" + added, "non-breaking element_removed"), "non-" + added)},
          {"request: wrapped, bound added in place", &Parts::request, plain, keptBounded, "", "", true, true,
           judged("breaking", added, "non-breaking element_added")},
          {"request: wrapped, bound dropped in place", &Parts::request, bounded, kept, "", "", true, false,
           judged("non-breaking", "non-" + dropped, "non-breaking element_added")},
          {"request: unwrapped, bound added in place", &Parts::request, bounded, kept, "", "", false, true,
           judged("breaking", added, "breaking element_removed")},
          {"request: unwrapped, bound dropped in place", &Parts::request, plain, keptBounded, "", "", false, true,
           judged("non-breaking", "non-" + dropped, "breaking element_removed")},
          {"response: wrapped, bound added in place", &Parts::response, plain, keptBounded, "", "", true, true,
           judged("non-breaking", "non-" + added, "breaking element_added")},
          {"response: wrapped, bound dropped in place", &Parts::response, bounded, kept, "", "", true, true,
           judged("breaking", dropped, "breaking element_added")},
          {"response: unwrapped, bound added in place", &Parts::response, bounded, kept, "", "", false, false,
           judged("non-breaking", "non-" + added, "non-breaking element_removed")},
          {"response: unwrapped, bound dropped in place", &Parts::response, plain, keptBounded, "", "", false, true,
           judged("breaking", dropped, "non-breaking element_removed")},
          // Two strings, or a string and what any type may be: either could be the schema kept.
          {"request: wrapped beside another of its type, bound dropped", &Parts::request, bounded,
           kept + ", {type: string, format: date}", "", "", true, true,
           {"non-breaking property_removed type", "non-" + dropped, "breaking property_added " + keyword}},
          {"request: wrapped beside a component of its type, bound dropped", &Parts::request, bounded,
           kept + ", " + word, "", "", true, true,
           {"non-breaking property_removed type", "non-" + dropped, "breaking property_added " + keyword}},
          {"request: wrapped beside one of no type, bound dropped", &Parts::request, bounded,
           kept + ", {enum: [x]}", "", "", true, true,
           {"non-breaking property_removed type", "non-" + dropped, "breaking property_added " + keyword}},
          // Reached through a reference on one side only: not the same schema written anew.
          {"request: a component wrapped as an alternative written in place, bound dropped", &Parts::request, word,
           kept, bound, bound, true, true,
           {"non-functional property_added description", "non-breaking property_removed type", "non-" + dropped,
            "breaking property_added " + keyword}},
      };
      for (const Change& change : changes) {
        SCOPED_TRACE(std::string(version) + " " + keyword + " " + change.name);
        Parts before;
        before.request = "{type: string}";
        Parts after = before;
        before.components = withWord(change.boundBefore);
        after.components = withWord(change.boundAfter);
        before.*change.side = change.wraps ? change.plain : wrapper(change.alternative);
        after.*change.side = change.wraps ? wrapper(change.alternative) : change.plain;
        std::string detailed;
        const ChangeSeverity severity = compare(document(version, before), document(version, after), &detailed,
                                                "detailed");
        EXPECT_EQ(severity, change.breaking ? ChangeSeverity::Breaking : ChangeSeverity::NonBreaking)
            << severityToString(severity);
        EXPECT_EQ(schemaEntries(detailed), change.entries) << detailed;
      }
    }
  }
}

// A schema whose "type" lists several types and the same schema written as alternatives, each
// stating one of those types (in place, through a "$ref", or beside one), accept the same
// values: they are compared type by type, each keyword beside the types with the alternative
// of the type it bears on, so only what those pairs differ in counts, on the side it narrows.
TEST(ClientSeverity, ATypeArrayAndAlternativesOfItsTypesAreComparedTypeByType) {
  enum class Change { Equal, Narrowed, Widened };  // from the type array to the alternatives
  struct Pair {
    std::string name, typeArray, alternatives;
    Change change;
  };
  std::vector<Pair> pairs;
  const auto alternative = [](const std::string& spelling, const std::string& type) -> std::string {
    const bool text = type == "string";
    if (spelling == "in place") return text ? "{type: string, maxLength: 40}" : "{type: integer, maximum: 100}";
    if (spelling == "$ref") {
      return text ? "{$ref: '#/components/schemas/Text'}" : "{$ref: '#/components/schemas/Count'}";
    }
    return text ? "{$ref: '#/components/schemas/AnyText', maxLength: 40}"
                : "{$ref: '#/components/schemas/AnyCount', maximum: 100}";
  };
  // The bound that changes is the last type's: maxLength bears on the string alone, maximum on
  // the integer alone.
  const std::pair<Change, std::pair<int, int>> bounds[] = {
      {Change::Equal, {40, 100}}, {Change::Narrowed, {60, 200}}, {Change::Widened, {20, 50}}};
  const char* const changeNames[] = {"equal", "narrowed", "widened"};
  for (const std::vector<std::string>& types : {std::vector<std::string>{"string", "'null'"},
                                                {"string", "integer", "'null'"},
                                                {"string"},
                                                {"string", "integer"}}) {
    const bool integer = types.size() > 1 && types[1] == "integer";
    std::string listed;
    for (const std::string& type : types) listed += (listed.empty() ? "" : ", ") + type;
    for (const std::string keyword : {"anyOf", "oneOf"}) {
      for (const std::string spelling : {"in place", "$ref", "$ref with keywords beside"}) {
        for (const auto& [change, bound] : bounds) {
          const int length = integer ? 40 : bound.first;
          std::string typeArray = "{type: [" + listed + "], maxLength: " + std::to_string(length);
          if (integer) typeArray += ", maximum: " + std::to_string(bound.second);
          typeArray += "}";
          // The null first in a oneOf, last in an anyOf.
          std::vector<std::string> written;
          for (const std::string& type : types) {
            written.push_back(type == "'null'" ? "{type: 'null'}" : alternative(spelling, type));
          }
          if (keyword == "oneOf") std::rotate(written.rbegin(), written.rbegin() + 1, written.rend());
          std::string alternatives;
          for (const std::string& entry : written) alternatives += (alternatives.empty() ? "" : ", ") + entry;
          pairs.push_back({"[" + listed + "] " + keyword + " " + spelling + " " + changeNames[static_cast<int>(change)],
                           typeArray, "{" + keyword + ": [" + alternatives + "]}", change});
        }
      }
    }
  }
  // Notes, formats, values and subschemas bear on the alternatives of their types; a type of
  // the array no alternative states, or an alternative of a type it does not list, is a type
  // removed or added.
  const std::vector<Pair> others{
      {"values of each type", "{type: [string, 'null'], enum: [a, b, null]}",
       "{anyOf: [{type: string, enum: [a, b]}, {type: 'null'}]}", Change::Equal},
      {"a null the values leave out", "{type: [string, 'null'], enum: [a, b]}",
       "{anyOf: [{type: string, enum: [a, b]}, {type: 'null'}]}", Change::Widened},
      {"a value added", "{type: [string, integer], enum: [a, b, 1]}",
       "{oneOf: [{type: string, enum: [a, b]}, {type: integer, enum: [1, 2]}]}", Change::Widened},
      {"a format and notes", "{type: [string, 'null'], format: date, description: d, x-note: n}",
       "{oneOf: [{type: 'null'}, {type: string, format: date}], description: d, x-note: n}", Change::Equal},
      {"a format of the integer", "{type: [integer, 'null'], format: int64, minimum: 0}",
       "{oneOf: [{type: 'null'}, {type: integer, format: int64, minimum: 1}]}", Change::Narrowed},
      {"items", "{type: [array, 'null'], items: {type: string, maxLength: 5}, maxItems: 3}",
       "{anyOf: [{type: array, items: {type: string, maxLength: 5}, maxItems: 3}, {type: 'null'}]}", Change::Equal},
      {"properties", "{type: [object, 'null'], properties: {name: {type: string}}, required: [name]}",
       "{anyOf: [{$ref: '#/components/schemas/Named'}, {type: 'null'}]}", Change::Widened},
      {"an integer beside a number", "{type: [integer, number, 'null'], minimum: 0}",
       "{anyOf: [{type: integer, minimum: 0}, {type: number, minimum: 0}, {type: 'null'}]}", Change::Equal},
      {"a number beside an integer narrowed", "{type: [integer, number, 'null'], minimum: 0}",
       "{anyOf: [{type: 'null'}, {type: number, minimum: 1}, {type: integer, minimum: 0}]}", Change::Narrowed},
      {"a not of the string", "{type: [string, 'null'], not: {const: x}}",
       "{anyOf: [{type: string, not: {const: x}}, {type: 'null'}]}", Change::Equal},
      {"a not of the string narrowed", "{type: [string, 'null'], not: {const: x}}",
       "{oneOf: [{type: 'null'}, {type: string, not: {enum: [x, y]}}]}", Change::Narrowed},
      {"a type no alternative states", "{type: [string, integer, 'null']}",
       "{oneOf: [{type: string}, {type: 'null'}]}", Change::Narrowed},
      {"an alternative of another type", "{type: [string, 'null']}",
       "{anyOf: [{type: string}, {type: 'null'}, {type: boolean}]}", Change::Widened},
  };
  const std::size_t spelled = pairs.size();
  pairs.insert(pairs.end(), others.begin(), others.end());
  const std::string components =
      "{schemas: {Text: {type: string, maxLength: 40}, Count: {type: integer, maximum: 100}, AnyText: {type: string}, "
      "AnyCount: {type: integer}, Named: {type: object, properties: {name: {type: string}}}";
  // The alternatives written in place, or in a component (in both documents) that the schema
  // refers to, directly or through an alias. The alias is followed before any alternative is
  // read, so the other keywords' rows suffice for it.
  for (const std::string referred : {"", "Alternatives", "Alias"}) {
    for (std::size_t at = referred == "Alias" ? spelled : 0; at < pairs.size(); ++at) {
      const Pair& pair = pairs[at];
      for (const auto& [side, reading] : {std::pair{"request", &Parts::request}, {"response", &Parts::response}}) {
        for (const bool forward : {true, false}) {
          SCOPED_TRACE(pair.name + " in the " + side + (forward ? ", made alternatives" : ", made a type array") +
                       (referred.empty() ? "" : ", through " + referred));
          Parts typeArray;
          typeArray.request = "{type: string}";
          typeArray.components = components + (referred.empty() ? "" : ", Alternatives: " + pair.alternatives +
                                                     ", Alias: {$ref: '#/components/schemas/Alternatives'}") +
                                 "}}";
          Parts alternatives = typeArray;
          typeArray.*reading = pair.typeArray;
          alternatives.*reading =
              referred.empty() ? pair.alternatives : "{$ref: '#/components/schemas/" + referred + "'}";
          std::string detailed;
          const ChangeSeverity severity =
              compare(document("3.1.0", forward ? typeArray : alternatives),
                      document("3.1.0", forward ? alternatives : typeArray), &detailed, "detailed");
          // The change as it reads from the older document to the newer.
          const Change change = forward || pair.change == Change::Equal ? pair.change
                                : pair.change == Change::Narrowed       ? Change::Widened
                                                                        : Change::Narrowed;
          const bool inRequest = reading == &Parts::request;
          const ChangeSeverity expected = change == Change::Equal                     ? ChangeSeverity::None
                                          : (change == Change::Narrowed) == inRequest ? ChangeSeverity::Breaking
                                                                                      : ChangeSeverity::NonBreaking;
          EXPECT_EQ(severity, expected) << severityToString(severity) << "\n" << detailed;
        }
      }
    }
  }
}

// Over alternatives no value can satisfy two of (of types sharing no value, of values in
// common with no other's, or objects told apart by a property's single value, in the
// alternative or in one of its allOf members), anyOf and oneOf
// accept the same values: one written as the other is compared alternative by alternative,
// in place or in a component, in a request or a response, either way. Over alternatives that
// may overlap, oneOf refuses a value two accept: the keyword is replaced, breaking both ways.
TEST(ClientSeverity, AnyOfAndOneOfOverAlternativesThatNeverOverlapAreOneChoice) {
  enum class Change { Equal, Narrowed, Replaced };  // from the anyOf to the oneOf
  struct Pair {
    std::string name, anyOf, oneOf;
    Change change;
  };
  const auto choice = [](const std::string& keyword, const std::string& alternatives,
                         const std::string& beside = "") {
    return "{" + beside + keyword + ": [" + alternatives + "]}";
  };
  const auto pair = [&](const std::string& name, const std::string& alternatives, Change change,
                        const std::string& beside = "") {
    return Pair{name, choice("anyOf", alternatives, beside), choice("oneOf", alternatives, beside), change};
  };
  const std::vector<Pair> pairs{
      pair("a string or a null", "{type: string, maxLength: 20}, {type: 'null'}", Change::Equal),
      pair("three types", "{type: string}, {type: integer}, {type: boolean}", Change::Equal),
      pair("a number that is no integer and an integer", "{type: number, const: 1.5}, {type: integer}", Change::Equal),
      pair("two consts", "{const: a}, {const: b}", Change::Equal),
      pair("enums with no value in common", "{type: string, enum: [a, b]}, {enum: [c, 3]}", Change::Equal),
      pair("a const and a type it is not of", "{const: a}, {type: integer, minimum: 0}", Change::Equal),
      pair("components told apart by a required property", "{$ref: '#/components/schemas/Cat'}, "
           "{$ref: '#/components/schemas/Dog'}", Change::Equal),
      pair("components told apart by a discriminator", "{$ref: '#/components/schemas/Bird'}, "
           "{$ref: '#/components/schemas/Fish'}", Change::Equal, "discriminator: {propertyName: kind}, "),
      pair("subtypes told apart by a member's const", "{$ref: '#/components/schemas/Cow'}, "
           "{$ref: '#/components/schemas/Hen'}", Change::Equal),
      pair("subtypes of a discriminating base", "{$ref: '#/components/schemas/Ox'}, "
           "{$ref: '#/components/schemas/Ewe'}", Change::Equal),
      pair("objects told apart beside their type", "{properties: {kind: {const: a}}, required: [kind]}, "
           "{properties: {kind: {enum: [b]}}}", Change::Equal, "type: object, "),
      {"a string narrowed or a null", choice("anyOf", "{type: string, maxLength: 20}, {type: 'null'}"),
       choice("oneOf", "{type: 'null'}, {type: string, maxLength: 10}"), Change::Narrowed},
      pair("an integer and a number", "{type: integer}, {type: number}", Change::Replaced),
      pair("one number spelled twice", "{const: 1}, {const: 1.0}", Change::Replaced),
      pair("two strings", "{type: string}, {type: string, format: email}", Change::Replaced),
      pair("properties that need not be there", "{$ref: '#/components/schemas/Bird'}, "
           "{$ref: '#/components/schemas/Fish'}", Change::Replaced),
      pair("property values of any type", "{properties: {kind: {const: a}}, required: [kind]}, "
           "{properties: {kind: {const: b}}, required: [kind]}", Change::Replaced),
      pair("a string or anything", "{type: string}, {}", Change::Replaced),
  };
  const std::string components =
      "{schemas: {Cat: {type: object, required: [kind], properties: {kind: {type: string, enum: [cat]}}}, "
      "Dog: {type: object, required: [kind], properties: {kind: {type: string, enum: [dog]}}}, "
      "Bird: {type: object, properties: {kind: {const: bird}}}, "
      "Fish: {type: object, properties: {kind: {const: fish}}}, "
      "Pet: {type: object, required: [kind], properties: {kind: {type: string}}}, "
      "Cow: {allOf: [{$ref: '#/components/schemas/Pet'}, {properties: {kind: {const: cow}}}]}, "
      "Hen: {allOf: [{$ref: '#/components/schemas/Pet'}, {properties: {kind: {const: hen}}}]}, "
      "Animal: {type: object, discriminator: {propertyName: kind}, properties: {kind: {type: string}}}, "
      "Ox: {allOf: [{$ref: '#/components/schemas/Animal'}, {properties: {kind: {const: ox}}}]}, "
      "Ewe: {allOf: [{$ref: '#/components/schemas/Animal'}, {properties: {kind: {const: ewe}}}]}";
  for (const std::string referred : {"", "Alternatives", "Alias"}) {
    for (const Pair& pair : pairs) {
      for (const auto& [side, reading] : {std::pair{"request", &Parts::request}, {"response", &Parts::response}}) {
        for (const bool forward : {true, false}) {
          SCOPED_TRACE(pair.name + " in the " + side + (forward ? ", made oneOf" : ", made anyOf") +
                       (referred.empty() ? "" : ", through " + referred));
          Parts anyOf;
          anyOf.request = "{type: string}";
          Parts oneOf = anyOf;
          const std::string alias = ", Alias: {$ref: '#/components/schemas/Alternatives'}";
          anyOf.components = components + (referred.empty() ? "" : ", Alternatives: " + pair.anyOf + alias) + "}}";
          oneOf.components = components + (referred.empty() ? "" : ", Alternatives: " + pair.oneOf + alias) + "}}";
          anyOf.*reading = referred.empty() ? pair.anyOf : "{$ref: '#/components/schemas/" + referred + "'}";
          oneOf.*reading = referred.empty() ? pair.oneOf : "{$ref: '#/components/schemas/" + referred + "'}";
          std::string detailed;
          const ChangeSeverity severity = compare(document("3.1.0", forward ? anyOf : oneOf),
                                                  document("3.1.0", forward ? oneOf : anyOf), &detailed, "detailed");
          const bool inRequest = reading == &Parts::request;
          const ChangeSeverity expected = pair.change == Change::Equal      ? ChangeSeverity::None
                                          : pair.change == Change::Replaced ? ChangeSeverity::Breaking
                                          : forward == inRequest            ? ChangeSeverity::Breaking
                                                                            : ChangeSeverity::NonBreaking;
          EXPECT_EQ(severity, expected) << severityToString(severity) << "\n" << detailed;
        }
      }
    }
  }
}

// A nullable written as a type list, as anyOf with a null or as oneOf with a null is one
// meaning: any two of the spellings compare equal.
TEST(ClientSeverity, TheSpellingsOfOneNullableAreEqual) {
  const std::vector<std::string> spellings{"{type: [string, 'null'], maxLength: 20}",
                                           "{anyOf: [{type: string, maxLength: 20}, {type: 'null'}]}",
                                           "{oneOf: [{type: 'null'}, {type: string, maxLength: 20}]}"};
  for (const std::string& before : spellings) {
    for (const std::string& after : spellings) {
      for (const Part part : {&Parts::request, &Parts::response}) {
        SCOPED_TRACE(before + " made " + after);
        Parts source, destination;
        source.*part = before;
        destination.*part = after;
        std::string detailed;
        EXPECT_EQ(compare(document("3.1.0", source), document("3.1.0", destination), &detailed, "detailed"),
                  ChangeSeverity::None)
            << detailed;
      }
    }
  }
}

// In a callback or a webhook the API sends the request and the client, receiving it, reads
// it: a widening of what the request holds breaks the client, a narrowing does not. The
// client answers, so what its response may hold is judged as a request to the API is.
TEST(ClientSeverity, ACallbackOrWebhookRequestIsReadByTheClientThatReceivesIt) {
  struct Exchange {
    std::string parameters = "[{name: X-Event, in: header, schema: {type: string, enum: [created, deleted]}}]";
    std::string bodyRequired = "true";
    std::string request = "{type: object, properties: {id: {type: string, maxLength: 10}}}";
    std::string response = "{type: object, properties: {ack: {type: string, maxLength: 10}}}";
  };
  const auto operation = [](const Exchange& exchange) {
    return "{post: {parameters: " + exchange.parameters +
           ", requestBody: {required: " + exchange.bodyRequired + ", content: {application/json: {schema: " +
           exchange.request +
           "}}}, responses: {'200': {description: received, content: {application/json: {schema: " +
           exchange.response + "}}}}}}";
  };
  enum class Placement { Callback, ReferencedCallback, Webhook };
  const auto document = [&](Placement placement, const Exchange& exchange) {
    const std::string callback = "{'{$request.body#/url}': " + operation(exchange) + "}";
    const bool webhook = placement == Placement::Webhook;
    return std::string("openapi: ") + (webhook ? "3.1.0" : "3.0.3") +
           "\ninfo: {title: Hooks, version: 1.0.0}\n"
           "paths:\n"
           "  /subscriptions:\n"
           "    post:\n"
           "      responses: {'201': {description: subscribed}}\n" +
           (placement == Placement::Callback ? "      callbacks: {onEvent: " + callback + "}\n" : "") +
           (placement == Placement::ReferencedCallback
                ? "      callbacks: {onEvent: {$ref: '#/components/callbacks/Event'}}\n"
                  "components: {callbacks: {Event: " + callback + "}}\n"
                : "") +
           (webhook ? "webhooks: {event: " + operation(exchange) + "}\n" : "");
  };
  using Part = std::string Exchange::*;
  struct Widening {
    const char* name;
    Part part;
    std::string before, after;
  };
  const Widening widenings[] = {
      {"request's bound raised", &Exchange::request,
       "{type: object, properties: {id: {type: string, maxLength: 10}}}",
       "{type: object, properties: {id: {type: string, maxLength: 20}}}"},
      {"request's property no longer required", &Exchange::request,
       "{type: object, required: [id], properties: {id: {type: string}}}",
       "{type: object, properties: {id: {type: string}}}"},
      {"parameter's enum value added", &Exchange::parameters,
       "[{name: X-Event, in: header, schema: {type: string, enum: [created, deleted]}}]",
       "[{name: X-Event, in: header, schema: {type: string, enum: [created, deleted, moved]}}]"},
      {"request body made optional", &Exchange::bodyRequired, "true", "false"},
      {"parameter made optional", &Exchange::parameters,
       "[{name: X-Event, in: header, required: true, schema: {type: string}}]",
       "[{name: X-Event, in: header, schema: {type: string}}]"},
      {"required parameter dropped", &Exchange::parameters,
       "[{name: X-Event, in: header, required: true, schema: {type: string}}, "
       "{name: X-Delivery, in: header, required: true, schema: {type: string}}]",
       "[{name: X-Event, in: header, required: true, schema: {type: string}}]"},
      {"response's bound raised", &Exchange::response,
       "{type: object, properties: {ack: {type: string, maxLength: 10}}}",
       "{type: object, properties: {ack: {type: string, maxLength: 20}}}"},
  };
  for (const Placement placement : {Placement::Callback, Placement::ReferencedCallback, Placement::Webhook}) {
    for (const Widening& widening : widenings) {
      const char* const placementNames[] = {"callback", "referenced callback", "webhook"};
      SCOPED_TRACE(std::string(placementNames[static_cast<int>(placement)]) + ": " + widening.name);
      Exchange narrow;
      Exchange wide;
      narrow.*widening.part = widening.before;
      wide.*widening.part = widening.after;
      // The client reads what the API sends it and is broken by a widening of it.
      const bool readByClient = widening.part != &Exchange::response;
      const ChangeSeverity widened = compare(document(placement, narrow), document(placement, wide));
      const ChangeSeverity narrowed = compare(document(placement, wide), document(placement, narrow));
      EXPECT_EQ(widened, readByClient ? ChangeSeverity::Breaking : ChangeSeverity::NonBreaking)
          << severityToString(widened);
      EXPECT_EQ(narrowed, readByClient ? ChangeSeverity::NonBreaking : ChangeSeverity::Breaking)
          << severityToString(narrowed);
    }
  }
}

// Two versions of a part of a document, named for what changes (after empty: as before).
struct NamedPair {
  const char* name;
  std::string before;
  std::string after = {};
};

// A schema that a value of a discriminator selects, through the mapping or implicitly by its
// component name, is read wherever the discriminating schema is read, as an alternative of
// a oneOf is: a property made required in it breaks a request, not a response, and the
// other way round. The operations show its change, as one of a component they use.
TEST(ClientSeverity, ASchemaADiscriminatorSelectsIsReadWhereTheDiscriminatingSchemaIs) {
  const auto components = [](const std::string& discriminator, const std::string& required) {
    return "{schemas: {Pet: {type: object, required: [petType], properties: {petType: {type: string}}, "
           "discriminator: " + discriminator + "}, "
           "Cat: {allOf: [{$ref: '#/components/schemas/Pet'}, "
           "{type: object, required: " + required + ", properties: {meow: {type: string}, purr: {type: string}}}]}}}";
  };
  const std::string implicit = "{propertyName: petType}";
  const NamedPair selections[] = {
      {"mapping to a reference", "{propertyName: petType, mapping: {cat: '#/components/schemas/Cat'}}"},
      {"mapping to a name", "{propertyName: petType, mapping: {cat: Cat}}"},
      {"implicit", implicit},
      // The value and the schema it selects stay: only how they are written changes.
      {"mapping dropped", "{propertyName: petType, mapping: {Cat: Cat}}", implicit},
  };
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    for (const auto& selection : selections) {
      const std::string& discriminator = selection.before;
      const std::string& discriminatorAfter = selection.after.empty() ? discriminator : selection.after;
      for (const auto& [side, reading] : {std::pair{"request", &Parts::request}, {"response", &Parts::response}}) {
        SCOPED_TRACE(version + " " + selection.name + " " + side);
        Parts before;
        before.request = "{type: string}";
        before.*reading = "{$ref: '#/components/schemas/Pet'}";
        Parts after = before;
        before.components = components(discriminator, "[meow]");
        after.components = components(discriminatorAfter, "[meow, purr]");
        const bool inRequest = reading == &Parts::request;
        std::string changelog;
        const ChangeSeverity forward = compare(document(version, before), document(version, after), &changelog);
        const ChangeSeverity swapped = compare(document(version, after), document(version, before));
        EXPECT_EQ(changelog.find("component schema Cat"), std::string::npos) << changelog;
        std::string detailed;
        compare(document(version, before), document(version, after), &detailed, "detailed");
        EXPECT_NE(detailed.find("element_added required 1 in POST /pets"), std::string::npos) << detailed;
        EXPECT_EQ(forward == ChangeSeverity::Breaking, inRequest) << severityToString(forward);
        EXPECT_EQ(swapped == ChangeSeverity::Breaking, !inRequest) << severityToString(swapped);
      }
    }
  }
}

// A value that a discriminator comes to select, through a new entry of its mapping or by a
// schema that comes to extend the discriminating one without a mapping, widens what it
// allows: a client of a response meets a value it does not know, one of a request does not.
// The operation tells it, so that no report leaves it out.
TEST(ClientSeverity, AValueADiscriminatorComesToSelectWidensWhatItAllows) {
  const std::string pet = "Pet: {type: object, required: [petType], properties: {petType: {type: string}}, "
                          "discriminator: {propertyName: petType";
  const std::string cat = "Cat: {allOf: [{$ref: '#/components/schemas/Pet'}]}";
  const std::string extendingDog = "Dog: {allOf: [{$ref: '#/components/schemas/Pet'}]}";
  const NamedPair selections[] = {
      {"mapping entry added", "{schemas: {" + pet + ", mapping: {cat: Cat}}}, " + cat + ", " + extendingDog + "}}",
       "{schemas: {" + pet + ", mapping: {cat: Cat, dog: Dog}}}, " + cat + ", " + extendingDog + "}}"},
      {"schema come to extend it", "{schemas: {" + pet + "}}, " + cat + ", Dog: {type: object}}}",
       "{schemas: {" + pet + "}}, " + cat + ", " + extendingDog + "}}"},
  };
  for (const auto& selection : selections) {
    for (const auto& [side, reading] : {std::pair{"request", &Parts::request}, {"response", &Parts::response}}) {
      SCOPED_TRACE(std::string(selection.name) + " " + side);
      Parts before;
      before.request = "{type: string}";
      before.*reading = "{$ref: '#/components/schemas/Pet'}";
      Parts after = before;
      before.components = selection.before;
      after.components = selection.after;
      const bool inRequest = reading == &Parts::request;
      std::string changelog;
      const ChangeSeverity forward = compare(document("3.0.3", before), document("3.0.3", after), &changelog);
      const ChangeSeverity swapped = compare(document("3.0.3", after), document("3.0.3", before));
      EXPECT_NE(changelog.find("Operation modified POST /pets"), std::string::npos) << changelog;
      EXPECT_EQ(forward, inRequest ? ChangeSeverity::NonBreaking : ChangeSeverity::Breaking)
          << severityToString(forward);
      EXPECT_EQ(swapped, inRequest ? ChangeSeverity::Breaking : ChangeSeverity::NonBreaking)
          << severityToString(swapped);
    }
  }
}

// Without a mapping, a discriminator on a schema with alternatives selects among them: a
// schema that extends the discriminating one without being one of them is used nowhere, and
// its change is told under Components, breaking no client.
TEST(ClientSeverity, ADiscriminatorWithAlternativesSelectsNoOtherSchema) {
  const auto components = [](const std::string& required) {
    return "{schemas: {Pet: {type: object, required: [petType], properties: {petType: {type: string}}, "
           "oneOf: [{$ref: '#/components/schemas/Dog'}], discriminator: {propertyName: petType}}, "
           "Dog: {type: object}, "
           "Cat: {allOf: [{$ref: '#/components/schemas/Pet'}, {type: object, required: " + required + "}]}}}";
  };
  Parts before;
  before.request = "{$ref: '#/components/schemas/Pet'}";
  Parts after = before;
  before.components = components("[meow]");
  after.components = components("[meow, purr]");
  std::string changelog;
  EXPECT_EQ(compare(document("3.0.3", before), document("3.0.3", after), &changelog), ChangeSeverity::NonBreaking);
  EXPECT_NE(changelog.find("Modified component schema Cat"), std::string::npos) << changelog;
}

// The value an alternative requires of a discriminator's property is the one its merge
// requires: stated in the alternative itself or in one of its allOf members, however deep or
// in the component a member refers to, as a const, an enum of one value or a $ref with a
// const beside it, and the name required in another member or not. A
// discriminator or a mapping entry that comes over such alternatives, sending each value to
// the alternative requiring it (or to the schema it is an alias of, or to an alias of it),
// breaks nobody; one that sends a value elsewhere is judged as any discriminator.
TEST(ClientSeverity, TheValueAnAlternativeRequiresIsTheOneItsMergeRequires) {
  struct Written {
    const char* name;
    std::string (*alternative)(const std::string& value);
  };
  const Written writings[] = {
      {"stated in the alternative",
       [](const std::string& value) {
         return "{type: object, required: [kind], properties: {kind: {const: " + value + "}}}";
       }},
      {"stated beside a $ref",
       [](const std::string& value) {
         return "{type: object, required: [kind], properties: {kind: {$ref: '#/components/schemas/Kinds', const: " +
                value + "}}}";
       }},
      {"stated in the alternative written beside a $ref",
       [](const std::string& value) {
         return "{$ref: '#/components/schemas/Named', required: [kind], properties: {kind: {const: " + value + "}}}";
       }},
      {"stated in an allOf member",
       [](const std::string& value) {
         return "{allOf: [{$ref: '#/components/schemas/Named'}, {type: object, required: [kind], "
                "properties: {kind: {const: " + value + "}}}]}";
       }},
      {"stated beside a $ref in an allOf member",
       [](const std::string& value) {
         return "{type: object, allOf: [{$ref: '#/components/schemas/Named'}, {type: object, required: [kind], "
                "properties: {kind: {$ref: '#/components/schemas/Kinds', const: " + value + "}}}]}";
       }},
      {"required and stated in two allOf members",
       [](const std::string& value) {
         return "{allOf: [{$ref: '#/components/schemas/Named'}, {required: [kind]}, "
                "{properties: {kind: {type: string, const: " + value + "}}}]}";
       }},
      {"stated as an enum of one value in an allOf member",
       [](const std::string& value) {
         return "{allOf: [{$ref: '#/components/schemas/Named'}, {required: [kind], "
                "properties: {kind: {type: string, enum: [" + value + "]}}}]}";
       }},
      {"stated in an allOf member of an allOf member",
       [](const std::string& value) {
         return "{allOf: [{$ref: '#/components/schemas/Named'}, {allOf: [{required: [kind], "
                "properties: {kind: {const: " + value + "}}}]}]}";
       }},
      {"stated in the component an allOf member refers to",
       [](const std::string& value) {
         return "{allOf: [{$ref: '#/components/schemas/Named'}, {$ref: '#/components/schemas/kind-" + value + "'}]}";
       }},
  };
  // How the alternatives and the mapping name the two schemas: the mapping by a $ref and by a
  // name, either naming the schemas or aliases of them (a $ref and nothing beside it), which
  // select the same values.
  struct Naming {
    const char* name;
    std::string cat, dog, catTarget, dogTarget;
  };
  const Naming namings[] = {
      {"the schemas named alike", "Cat", "Dog", "'#/components/schemas/Cat'", "Dog"},
      {"alternatives written as aliases of the schemas mapped", "CatAlias", "DogAlias", "'#/components/schemas/Cat'",
       "Dog"},
      {"the mapping naming aliases of the alternatives", "Cat", "Dog", "'#/components/schemas/CatAlias'",
       "DogAlias"},
  };
  for (const Naming& naming : namings) {
    const std::string pets = "oneOf: [{$ref: '#/components/schemas/" + naming.cat +
                             "'}, {$ref: '#/components/schemas/" + naming.dog + "'}]";
    const auto discriminated = [&](const std::string& mapping) {
      return "{" + pets + ", discriminator: {propertyName: kind" + mapping + "}}";
    };
    const std::string mapped = ", mapping: {cat: " + naming.catTarget + ", dog: " + naming.dogTarget + "}";
    // The schema before and after: only the mapping crossing the alternatives breaks a client.
    const NamedPair changes[] = {
        {"mapping entry added for the alternative requiring its value",
         discriminated(", mapping: {dog: " + naming.dogTarget + "}"), discriminated(mapped)},
        {"discriminator added over alternatives requiring its values", "{" + pets + "}", discriminated(mapped)},
        {"mapping added to a discriminator", discriminated(""), discriminated(mapped)},
        {"discriminator added whose mapping crosses the alternatives", "{" + pets + "}",
         discriminated(", mapping: {cat: " + naming.dogTarget + ", dog: " + naming.catTarget + "}")},
    };
    for (const Written& written : writings) {
      for (const NamedPair& change : changes) {
        const bool crossing = std::string_view(change.name).find("crosses") != std::string_view::npos;
        for (const Part reading : {&Parts::request, &Parts::response}) {
          SCOPED_TRACE(std::string(naming.name) + ", " + written.name + ": " + change.name +
                       (reading == &Parts::request ? " in a request" : " in a response"));
          Parts before;
          before.request = "{type: string}";
          before.components = "{schemas: {Named: {properties: {name: {type: string}}}, "
                              "Kinds: {type: string, enum: [cat, dog, cow]}, "
                              "kind-cat: {required: [kind], properties: {kind: {const: cat}}}, "
                              "kind-dog: {required: [kind], properties: {kind: {const: dog}}}, "
                              "CatAlias: {$ref: '#/components/schemas/Cat'}, "
                              "DogAlias: {$ref: '#/components/schemas/Dog'}, Cat: " +
                              written.alternative("cat") + ", Dog: " + written.alternative("dog") + "}}";
          Parts after = before;
          before.*reading = change.before;
          after.*reading = change.after;
          const ChangeSeverity forward = compare(document("3.1.0", before), document("3.1.0", after));
          const ChangeSeverity swapped = compare(document("3.1.0", after), document("3.1.0", before));
          EXPECT_NE(forward, ChangeSeverity::None);
          EXPECT_EQ(forward == ChangeSeverity::Breaking, crossing) << severityToString(forward);
          EXPECT_NE(swapped, ChangeSeverity::Breaking) << severityToString(swapped);
        }
      }
    }
  }
}

// A schema composed through allOf is compared with one written otherwise by what it accepts:
// as the merge of itself and its members, where one version composes members the other
// lacks. Each pair is compared both ways, as a request body and as a response, with the
// severity each gives.
TEST(ClientSeverity, ASchemaComposedThroughAllOfIsComparedByWhatItAccepts) {
  using enum ChangeSeverity;
  const std::string components =
      "{schemas: {Ask: {type: object, required: [answer], properties: {answer: {type: string, maxLength: 100}}}, " +
      Parts().components.substr(std::string("{schemas: {").size());
  const std::string ask = "{$ref: '#/components/schemas/Ask'}";
  const std::string warnings = "warnings: {type: array, items: {type: string}}";
  struct Composition {
    const char* name;
    std::string before, after;
    // Before to after and back, in a request and in a response.
    ChangeSeverity request, requestBack, response, responseBack;
    // A line the detailed report of before to after holds in the response, or must not hold
    // when it starts with '!'.
    std::string detail{};
  };
  const Composition compositions[] = {
      {"composition and its flat equivalent",
       "{allOf: [" + ask + ", {properties: {citations: {type: array, items: {type: string}}}}]}",
       "{type: object, required: [answer], properties: {answer: {type: string, maxLength: 100}, "
       "citations: {type: array, items: {type: string}}}}",
       None, None, None, None, "!allOf"},
      {"member adding an optional property", ask, "{allOf: [" + ask + ", {properties: {" + warnings + "}}]}",
       NonBreaking, NonBreaking, NonBreaking, Breaking, "key_added properties warnings"},
      {"member adding an optional property to a composition", "{allOf: [" + ask + "]}",
       "{allOf: [" + ask + ", {type: object, properties: {" + warnings + "}}]}", NonBreaking, NonBreaking,
       NonBreaking, Breaking, "key_added properties warnings"},
      {"member adding a required property", ask,
       "{allOf: [" + ask + ", {required: [warnings], properties: {" + warnings + "}}]}", Breaking, NonBreaking,
       NonBreaking, Breaking, "element_added required"},
      // A property the flat version describes is compared with the member's describing it.
      {"member's property widened",
       "{type: object, required: [answer], properties: {answer: {type: string, maxLength: 50}}}",
       "{allOf: [" + ask + ", {properties: {" + warnings + "}}]}", NonBreaking, Breaking, Breaking, Breaking,
       "property_modified maxLength"},
      {"member adding a bound", ask, "{allOf: [" + ask + ", {maxProperties: 3}]}", Breaking, NonBreaking,
       NonBreaking, Breaking, "!allOf"},
      {"members of nothing but notes", ask,
       "{allOf: [" + ask + ", {}, {example: {answer: yes}}, {description: What was asked}]}", NonFunctional,
       NonFunctional, NonFunctional, NonFunctional, "!allOf"},
      {"empty member", ask, "{allOf: [" + ask + ", {}]}", None, None, None, None},
      {"tighter bound of two members", "{type: string, maxLength: 10}",
       "{allOf: [{type: string, maxLength: 20}, {maxLength: 10}]}", None, None, None, None},
      // Members that give one keyword different values are not merged: the versions are
      // compared as written, member by member.
      {"conflicting formats", "{type: string, format: date}",
       "{allOf: [{type: string, format: date}, {format: date-time}]}", Breaking, Breaking, Breaking, Breaking,
       "element_added allOf 1"},
  };
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    for (const Composition& composition : compositions) {
      for (const auto& [side, reading] : {std::pair{"request", &Parts::request}, {"response", &Parts::response}}) {
        SCOPED_TRACE(version + " " + composition.name + " " + side);
        const bool inRequest = reading == &Parts::request;
        Parts before;
        before.components = components;
        Parts after = before;
        before.*reading = composition.before;
        after.*reading = composition.after;
        EXPECT_EQ(compare(document(version, before), document(version, after)),
                  inRequest ? composition.request : composition.response);
        EXPECT_EQ(compare(document(version, after), document(version, before)),
                  inRequest ? composition.requestBack : composition.responseBack);
        if (composition.detail.empty() || inRequest) continue;
        std::string detailed;
        compare(document(version, before), document(version, after), &detailed, "detailed");
        if (composition.detail.front() == '!') {
          EXPECT_EQ(detailed.find(composition.detail.substr(1)), std::string::npos) << detailed;
        } else {
          EXPECT_NE(detailed.find(composition.detail), std::string::npos) << detailed;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
