#include "openapi_generator_server_spring/src/plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "openapi_generator_server_spring/tests/spring_run.h"

namespace zarvane::openapi_generator::server_spring {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const char* const petsDocument = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: pets}]
paths:
  /pets:
    get:
      operationId: listPets
      tags: [pets]
      parameters:
        - {name: limit, in: query, schema: {type: integer}}
      responses:
        '200':
          description: ok
          content:
            application/json:
              schema: {type: array, items: {$ref: '#/components/schemas/Pet'}}
    post:
      operationId: createPet
      tags: [pets]
      requestBody:
        content:
          application/json:
            schema:
              type: object
              required: [name]
              properties:
                name: {type: string, minLength: 1, pattern: '^\d+"$'}
                owner: {type: object, properties: {email: {type: string}}}
      responses:
        '201': {description: created}
components:
  schemas:
    Pet:
      type: object
      required: [id]
      properties:
        id: {type: integer}
        nick_name: {type: [string, 'null']}
        weight: {type: number}
        parent: {$ref: '#/components/schemas/Pet'}
        tags: {type: array, items: {type: string}}
)";

// A document whose one path /x holds the operation text, tagged t.
std::string oneOperation(const std::string& operation) {
  return "openapi: 3.1.0\ninfo: {title: Pets, version: '1'}\ntags: [{name: t}]\npaths:\n  /x:\n" + operation;
}

// A document whose one operation, POST /x "body" tagged t, takes a JSON body of that schema
// (written on line 12, from column 21) and answers 204.
std::string bodyOperation(const std::string& schema) {
  return oneOperation(R"(    post:
      operationId: body
      tags: [t]
      requestBody:
        content:
          application/json:
            schema: )" + schema + "\n      responses: {'204': {description: none}}\n");
}

std::vector<std::string> pathsOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> paths;
  for (const auto& [path, text] : files) paths.push_back(path);
  return paths;
}

TEST_F(SpringRun, WritesTheApplicationAndOneRecordPerObjectSchema) {
  const auto files = generate(petsDocument);
  ASSERT_EQ(error, "");
  EXPECT_THAT(pathsOf(files), ElementsAre("src/main/java/com/zarvane/Application.java",
                                          "src/main/java/com/zarvane/pets/CreatePetRequestDTO.java",
                                          "src/main/java/com/zarvane/pets/CreatePetRequestDTO_1.java",
                                          "src/main/java/com/zarvane/pets/PetsController.java",
                                          "src/main/java/com/zarvane/pets/PetsService.java",
                                          "src/main/java/com/zarvane/pets/PetsServiceImpl.java",
                                          "src/main/java/com/zarvane/shared/dto/Pet.java",
                                          "src/test/java/com/zarvane/pets/PetsControllerTest.java"));
  // Without a configuration, methods are named after their operationId.
  EXPECT_EQ(files.at("src/test/java/com/zarvane/pets/PetsControllerTest.java"),
            "package com.zarvane.pets;\n\nimport org.junit.jupiter.api.Test;\n\n\nclass PetsControllerTest {\n"
            "    @Test void testListPets() {\n        // ADD YOUR CODE HERE\n    }\n"
            "@Test void testCreatePet() {\n        // ADD YOUR CODE HERE\n    }\n\n}");
  EXPECT_THAT(files.at("src/main/java/com/zarvane/Application.java"),
              HasSubstr("package com.zarvane;\n\nimport org.springframework.boot.SpringApplication;"));

  const std::string& pet = files.at("src/main/java/com/zarvane/shared/dto/Pet.java");
  EXPECT_THAT(pet, HasSubstr("package com.zarvane.shared.dto;\n\n"
                             "import com.fasterxml.jackson.annotation.JsonProperty;\n"
                             "import jakarta.validation.Valid;\n"
                             "import jakarta.validation.constraints.NotNull;\n"
                             "import java.util.List;\n\n\n"
                             "public record Pet (\n"
                             "    @JsonProperty(required=true) @NotNull Integer id,\n"
                             "    @JsonProperty(value=\"nick_name\") String nickName,\n"
                             "    @Valid Pet parent,\n"
                             "    List<String> tags,\n"
                             "    Double weight\n) {\n"));
  // Constructing a Pet must not construct its parent Pet forever.
  EXPECT_THAT(pet, HasSubstr("this(42, \"Hello\", null, List.of(), 3.14);"));

  const std::string& body = files.at("src/main/java/com/zarvane/pets/CreatePetRequestDTO.java");
  // The pattern is found anywhere in the value, as the document's pattern is; nested records
  // are validated too.
  EXPECT_THAT(body, HasSubstr("@JsonProperty(required=true) @NotNull @Size(min = 1) "
                              "@Pattern(regexp = \"(?s:.*)(?:^\\\\d+\\\"\\\\z)(?s:.*)\") String name,\n"
                              "    @Valid CreatePetRequestDTO_1 owner\n"));
  EXPECT_THAT(body, HasSubstr("this(\"Hello\", new CreatePetRequestDTO_1());"));
}

struct MappingCase {
  const char* property;
  const char* component;
  const char* sample;
};

// The record component and constructor sample value of one required property "v" of a
// request body record; the JSON type decides the Java type, and an integer's bounds how wide.
TEST_F(SpringRun, TypeMappingOfRecordComponents) {
  const MappingCase cases[] = {
      {"{type: string, format: date-time}", "@NotNull String v", "\"Hello\""},
      {"{type: [string, 'null'], maxLength: 3}", "@Size(max = 3) String v", "\"Hello\""},
      {"{type: integer}", "@NotNull Integer v", "42"},
      {"{type: integer, format: int32}", "@NotNull Integer v", "42"},
      {"{type: integer, format: int64}", "@NotNull Long v", "42L"},
      {"{type: integer, minimum: 0, maximum: 9007199254740991}", "@NotNull Long v", "42L"},
      {"{type: integer, format: int64, maximum: 9223372036854775808}", "@NotNull BigInteger v",
       "java.math.BigInteger.valueOf(42)"},
      {"{type: array, items: {type: integer, minimum: -1e19}}", "@NotNull List<BigInteger> v", "List.of()"},
      // A format of integers bounds each side without a bound of its own; one past int's range
      // makes at least a Long.
      {"{type: integer, format: int8}", "@NotNull Integer v", "42"},
      {"{type: integer, format: uint16}", "@NotNull Integer v", "42"},
      {"{type: integer, format: uint32}", "@NotNull Long v", "42L"},
      {"{type: integer, format: uint32, maximum: 10}", "@NotNull Long v", "42L"},
      {"{type: integer, format: uint64, minimum: 0}", "@NotNull BigInteger v", "java.math.BigInteger.valueOf(42)"},
      {"{type: integer, format: uint64, maximum: 9223372036854775807}", "@NotNull Long v", "42L"},
      {"{type: integer, format: uint16, maximum: 5000000000}", "@NotNull Long v", "42L"},
      {"{type: integer, format: sf-integer}", "@NotNull Long v", "42L"},
      {"{type: integer, format: double-int}", "@NotNull Long v", "42L"},
      {"{type: integer, allOf: [{format: uint64}, {format: uint32}]}", "@NotNull Long v", "42L"},
      {"{type: array, items: {type: integer, allOf: [{format: uint64}]}}", "@NotNull List<BigInteger> v",
       "List.of()"},
      {"{type: number}", "@NotNull Double v", "3.14"},
      {"{type: number, format: float}", "@NotNull Float v", "3.14f"},
      {"{type: number, format: double}", "@NotNull Double v", "3.14"},
      {"{type: boolean}", "@NotNull Boolean v", "true"},
      {"{type: array, items: {type: integer}, minItems: 1}", "@NotNull @Size(min = 1) List<Integer> v", "List.of()"},
      {"{type: array, items: {type: array, items: {type: integer}}}", "@NotNull List<List<Integer>> v", "List.of()"},
      {"{type: array, items: {type: array, items: {type: array, items: {type: object, properties: {a: {}}}}}}",
       "@NotNull @Valid List<List<List<@Valid BodyRequestDTO_1>>> v", "List.of()"},
      // Each bound constrains its own type; one of another type is void.
      {"{type: array, items: {type: string}, maxItems: 50, maxLength: 253}", "@NotNull @Size(max = 50) List<String> v",
       "List.of()"},
      {"{type: string, minLength: 2, maxItems: 3, minProperties: 1}", "@NotNull @Size(min = 2) String v", "\"Hello\""},
      // Jackson writes no bare Object: an Object's sample is an empty map.
      {"{type: [string, integer]}", "@NotNull Object v", "java.util.Map.of()"},
      {"{}", "Object v", "java.util.Map.of()"},
      {"{type: object, properties: {a: {}}}", "@NotNull @Valid BodyRequestDTO_1 v", "new BodyRequestDTO_1()"},
      // An object that declares no property and admits others is a map of them, which @Size
      // bounds, also one that says nothing of them; one that admits none is a record.
      {"{type: object}", "@NotNull Map<String, Object> v", "Map.of()"},
      {"{type: object, minProperties: 1, maxProperties: 4, additionalProperties: {type: string}}",
       "@NotNull @Size(min = 1, max = 4) Map<String, String> v", "Map.of()"},
      {"{type: object, additionalProperties: true}", "@NotNull Map<String, Object> v", "Map.of()"},
      {"{type: [object, 'null'], properties: {}, additionalProperties: {}}", "Map<String, Object> v", "Map.of()"},
      {"{type: object, additionalProperties: {type: object, properties: {a: {type: string}}}}",
       "@NotNull @Valid Map<String, BodyRequestDTO_2> v", "Map.of()"},
      {"{type: object, additionalProperties: {type: array, items: {type: integer, format: int64}}}",
       "@NotNull Map<String, List<Long>> v", "Map.of()"},
      {"{type: array, items: {type: object, additionalProperties: {type: object, additionalProperties: true}}}",
       "@NotNull List<Map<String, Map<String, Object>>> v", "List.of()"},
      {"{type: object, additionalProperties: {$ref: '#/components/schemas/Pet'}}",
       "@NotNull @Valid Map<String, Pet> v", "Map.of()"},
      // Records two collections deep are validated through a @Valid of their own.
      {"{type: object, additionalProperties: {type: array, items: {$ref: '#/components/schemas/Pet'}}}",
       "@NotNull @Valid Map<String, List<@Valid Pet>> v", "Map.of()"},
      // Names a pattern matches take values of their own schema, which only Object holds with the others.
      {"{type: object, patternProperties: {'^n': {type: integer}}, additionalProperties: {$ref: "
       "'#/components/schemas/Pet'}}",
       "@NotNull Map<String, Object> v", "Map.of()"},
      {"{type: object, additionalProperties: false}", "@NotNull @Valid BodyRequestDTO_1 v", "new BodyRequestDTO_1()"},
      {"{type: object, additionalProperties: {not: {}}}", "@NotNull @Valid BodyRequestDTO_1 v",
       "new BodyRequestDTO_1()"},
      {"{type: object, minProperties: 1}", "@NotNull @Size(min = 1) Map<String, Object> v", "Map.of()"},
      // Without a type it admits values other than objects, which Object holds.
      {"{additionalProperties: {type: string}}", "Object v", "java.util.Map.of()"},
      {"{minLength: 2, maxItems: 3}", "Object v", "java.util.Map.of()"},
      {"{type: [string, array], minLength: 2}", "@NotNull Object v", "java.util.Map.of()"},
      {"{type: string, pattern: 'a\\\\b\"c'}",
       "@NotNull @Pattern(regexp = \"(?s:.*)(?:a\\\\\\\\b\\\"c)(?s:.*)\") String v",
       "\"Hello\""},
      // @Pattern applies to texts only: a pattern is void beside a type that takes no string,
      // and goes unchecked (with a warning) where Object holds a string.
      {"{type: [string, 'null'], pattern: '^a'}", "@Pattern(regexp = \"(?s:.*)(?:^a)(?s:.*)\") String v", "\"Hello\""},
      {"{type: integer, pattern: '^1'}", "@NotNull Integer v", "42"},
      {"{type: array, items: {type: string}, pattern: '^a'}", "@NotNull List<String> v", "List.of()"},
      {"{type: object, pattern: '^a'}", "@NotNull Map<String, Object> v", "Map.of()"},
      {"{pattern: '^a'}", "Object v", "java.util.Map.of()"},
      {"{type: [string, integer], pattern: '^a'}", "@NotNull Object v", "java.util.Map.of()"},
      // A list's elements carry no constraint: their bounds go unchecked (with a warning).
      {"{type: array, items: {type: string, maxLength: 2, pattern: '^a'}}", "@NotNull List<String> v", "List.of()"},
  };
  for (const MappingCase& row : cases) {
    SCOPED_TRACE(row.property);
    restart();
    const auto files = generate(bodyOperation("{type: object, required: [v], properties: {v: " +
                                              std::string(row.property) + "}}") +
                                "components: {schemas: {Pet: {type: object, properties: {a: {type: string}}}}}\n");
    ASSERT_EQ(error, "");
    const std::string& record = files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java");
    EXPECT_THAT(record, HasSubstr("(\n    @JsonProperty(required=true) " + std::string(row.component) + "\n) {"));
    EXPECT_THAT(record, HasSubstr("this(" + std::string(row.sample) + ");"));
  }
}

// A document of that version whose one operation takes a body record with one required
// property "v" of that schema (written on line 12, from column 67), beside the components Code
// (a string), Pet (a record), Count (an integer), Mixed (of two types) and Big (an int64), on
// lines 16 to 20.
std::string propertyDocument(std::string_view version, std::string_view property) {
  return "openapi: " + std::string(version) +
         "\ninfo: {title: Pets, version: '1'}\ntags: [{name: t}]\npaths:\n  /x:\n"
         "    post:\n      operationId: body\n      tags: [t]\n      requestBody:\n"
         "        content:\n          application/json:\n"
         "            schema: {type: object, required: [v], properties: {v: " +
         std::string(property) +
         "}}\n      responses: {'204': {description: none}}\n"
         "components:\n  schemas:\n    Code: {type: string, maxLength: 40}\n"
         "    Pet: {type: object, required: [id], properties: {id: {type: integer}, name: {type: string}}}\n"
         "    Count: {type: integer}\n    Mixed: {type: [string, integer]}\n"
         "    Big: {type: integer, format: int64}\n"
         "    Names: {type: array, items: {type: array, items: {type: string}}}\n"
         "    Dict: {type: object, additionalProperties: {type: integer, format: int64}}\n";
}

// A property written as a "$ref" with keywords beside it is of its target's Java type with the
// annotations of both in 3.1, and the target alone in 3.0, which ignores the keywords.
TEST_F(SpringRun, KeywordsBesideAReferenceAnnotateItsTargetsType) {
  struct Case {
    std::string_view version, property, component;
    std::vector<std::string> issues = {};
  };
  const std::string unchecked = "12:67 The schema is bound as ";
  const Case cases[] = {
      {"3.1.0", "{$ref: '#/components/schemas/Code', minLength: 4, maxLength: 8}", "@NotNull @Size(min = 4, max = 8) String v"},
      {"3.1.0", "{$ref: '#/components/schemas/Code', pattern: '^A'}",
       "@NotNull @Size(max = 40) @Pattern(regexp = \"(?s:.*)(?:^A)(?s:.*)\") String v"},
      // A record checks what its own schema requires: a name required beside the reference is
      // told of, and so is a bound the record cannot carry; string keywords are void there.
      {"3.1.0", "{$ref: '#/components/schemas/Pet', required: [name, id], minProperties: 1}", "@NotNull @Valid Pet v",
       {unchecked + "the record Pet, which does not check minProperties 1 and required [\"name\"]"}},
      {"3.1.0", "{$ref: '#/components/schemas/Pet', pattern: '^x', maxLength: 3}", "@NotNull @Valid Pet v"},
      {"3.1.0", "{$ref: '#/components/schemas/Count', pattern: '^1', required: [a]}", "@NotNull Integer v"},
      {"3.1.0", "{$ref: '#/components/schemas/Mixed', pattern: '^m'}", "@NotNull Object v",
       {"19:12 The schema is bound as Object, which does not check its types (string, integer)",
        unchecked + "Object, which does not check pattern \"^m\""}},
      {"3.1.0", "{$ref: '#/components/schemas/Code', description: 'a text alone'}", "@NotNull @Size(max = 40) String v"},
      {"3.1.0", "{$ref: '#/components/schemas/Names', maxItems: 3}", "@NotNull @Size(max = 3) List<List<String>> v"},
      {"3.1.0", "{$ref: '#/components/schemas/Dict', deprecated: true}", "@NotNull Map<String, Long> v"},
      {"3.0.3", "{$ref: '#/components/schemas/Code', minLength: 4, maxLength: 8}", "@NotNull @Size(max = 40) String v"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.version) + " " + std::string(row.property));
    restart();
    const auto files = generate(propertyDocument(row.version, row.property));
    ASSERT_EQ(error, "");
    const std::string& record = files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java");
    EXPECT_THAT(record, HasSubstr("(\n    @JsonProperty(required=true) " + std::string(row.component) + "\n) {"));
    EXPECT_EQ(placedIssues(), row.issues);
  }
}

// An allOf of one "$ref" with notes alone beside it (the 3.0 way to describe a reference) is a
// value of its target's type, as the plain reference is, in both versions; a keyword beside it
// that asks more of the value leaves it a schema of its own.
TEST_F(SpringRun, AnAllOfOfOneReferenceWithNotesAloneIsOfItsTargetsType) {
  struct Case {
    std::string_view property, component;
    std::vector<std::string> issues = {};
  };
  const Case cases[] = {
      {"{description: a pet, allOf: [{$ref: '#/components/schemas/Pet'}]}", "@NotNull @Valid Pet v"},
      {"{allOf: [{$ref: '#/components/schemas/Big'}]}", "@NotNull Long v"},
      // nullable beside no type lets no null past the reference: the required value is a Pet, never
      // null, as beside a "$ref" of 3.1 (3.0 reads no keyword beside a "$ref").
      {"{nullable: true, description: a pet, allOf: [{$ref: '#/components/schemas/Pet'}]}", "@NotNull @Valid Pet v"},
      {"{$ref: '#/components/schemas/Code', nullable: true}", "@NotNull @Size(max = 40) String v"},
      {"{title: T, description: d, default: 7, examples: [7], deprecated: true, readOnly: true, writeOnly: false, "
       "allOf: [{$ref: '#/components/schemas/Big'}]}",
       "@NotNull Long v"},
      {"{description: a code, x-note: n, allOf: [{$ref: '#/components/schemas/Code'}]}",
       "@NotNull @Size(max = 40) String v"},
      {"{type: array, items: {description: a pet, allOf: [{$ref: '#/components/schemas/Pet'}]}}",
       "@NotNull @Valid List<Pet> v"},
      {"{type: object, additionalProperties: {allOf: [{$ref: '#/components/schemas/Big'}], readOnly: true}}",
       "@NotNull Map<String, Long> v"},
      // A collection first met at the wrapper, before the walk reaches its elements.
      {"{description: names, allOf: [{$ref: '#/components/schemas/Names'}]}", "@NotNull List<List<String>> v"},
      {"{description: a dictionary, allOf: [{$ref: '#/components/schemas/Dict'}]}", "@NotNull Map<String, Long> v"},
      {"{description: mixed, allOf: [{$ref: '#/components/schemas/Mixed'}]}", "@NotNull Object v",
       {"19:12 The schema is bound as Object, which does not check its types (string, integer)"}},
      // Not a wrapper: a bound beside it, or a member of its own.
      {"{allOf: [{$ref: '#/components/schemas/Code'}], maxLength: 8}", "@NotNull Object v",
       {"12:67 The schema is bound as Object, which does not check maxLength 8"}},
      {"{allOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/Pet'}]}", "@NotNull Object v",
       {"12:67 The schema is bound as Object, which does not check required [\"id\"]"}},
      {"{description: a text, allOf: [{type: string}]}", "@NotNull Object v"},
  };
  for (const std::string_view version : {"3.1.0", "3.0.3"}) {
    for (const Case& row : cases) {
      SCOPED_TRACE(std::string(version) + " " + std::string(row.property));
      restart();
      const auto files = generate(propertyDocument(version, row.property));
      ASSERT_EQ(error, "");
      const std::string& record = files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java");
      EXPECT_THAT(record, HasSubstr("(\n    @JsonProperty(required=true) " + std::string(row.component) + "\n) {"));
      EXPECT_EQ(placedIssues(), row.issues);
    }
  }
}

// An object schema that declares no property (nor do the schemas its allOf, oneOf and anyOf
// reach) and says nothing of other members takes members of any name and value: it is a map of
// Object, as its "additionalProperties: true" twin is, wherever it is bound, with its own
// component's name left unused. One that admits no member, or whose allOf speaks of other
// members or declares properties, stays a record.
TEST_F(SpringRun, FreeFormObjectsAreMapsOfTheirMembers) {
  struct Case {
    std::string_view version, property, component;
    std::vector<std::string> issues = {};
  };
  const std::string map = "@NotNull Map<String, Object> v";
  const std::string record = "@NotNull @Valid BodyRequestDTO_1 v";
  const std::string unchecked = "12:67 The schema is bound as ";
  const Case cases[] = {
      {"3.1.0", "{type: object}", map},
      {"3.0.3", "{type: object}", map},
      {"3.1.0", "{type: object, properties: {}, description: any, example: {a: 1}}", map},
      {"3.1.0", "{type: [object, 'null']}", "Map<String, Object> v"},
      {"3.0.3", "{type: object, nullable: true}", "Map<String, Object> v"},
      {"3.1.0", "{type: object, maxProperties: 3, propertyNames: {maxLength: 5}}",
       "@NotNull @Size(max = 3) Map<String, Object> v"},
      {"3.1.0", "{type: object, patternProperties: {'^n': {type: integer}}}", map},
      {"3.1.0", "{type: object, properties: {}, patternProperties: {'^x-': false}, propertyNames: {maxLength: 9}}", map},
      {"3.1.0", "{type: object, unevaluatedProperties: {}, additionalProperties: true}", map},
      {"3.1.0", "{type: object, unevaluatedProperties: true}", map},
      {"3.1.0", "{type: object, oneOf: [{required: [a]}, {required: [b]}]}", map},
      {"3.1.0", "{type: object, required: [a]}", map, {unchecked + "a Map, which does not check required [\"a\"]"}},
      // A component of its own, reached through a reference, a described one or an allOf.
      {"3.1.0", "{$ref: '#/components/schemas/Free'}", map},
      {"3.0.3", "{$ref: '#/components/schemas/Free'}", map},
      {"3.1.0", "{$ref: '#/components/schemas/Free', minProperties: 1}", "@NotNull @Size(min = 1) Map<String, Object> v"},
      {"3.0.3", "{description: d, allOf: [{$ref: '#/components/schemas/Free'}]}", map},
      {"3.1.0", "{type: object, allOf: [{$ref: '#/components/schemas/Free'}, {minProperties: 1}]}",
       "@NotNull @Size(min = 1) Map<String, Object> v"},
      // As an array's items and a map's values.
      {"3.1.0", "{type: array, items: {type: object}}", "@NotNull List<Map<String, Object>> v"},
      {"3.0.3", "{type: object, additionalProperties: {type: object}}", "@NotNull Map<String, Map<String, Object>> v"},
      // Records: no member may come, or the allOf declares some or speaks of other members, or
      // the alternatives declare some (which the record names as dropped).
      {"3.1.0", "{type: object, additionalProperties: false}", record},
      {"3.1.0", "{type: object, unevaluatedProperties: false}", record},
      {"3.1.0", "{type: object, allOf: [{additionalProperties: {type: string}}]}", record},
      {"3.1.0", "{type: object, allOf: [{$ref: '#/components/schemas/Pet'}]}", record,
       {unchecked + "the record BodyRequestDTO_1, which does not check required [\"id\"]"}},
      {"3.1.0", "{type: object, anyOf: [{$ref: '#/components/schemas/Pet'}]}", record,
       {unchecked + "the record BodyRequestDTO_1, which drops the members [\"id\", \"name\"] of its anyOf alternatives"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.version) + " " + std::string(row.property));
    restart();
    const auto files =
        generate(propertyDocument(row.version, row.property) + "    Free: {type: object, description: any members}\n");
    ASSERT_EQ(error, "");
    const std::string& body = files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java");
    EXPECT_THAT(body, HasSubstr("(\n    @JsonProperty(required=true) " + std::string(row.component) + "\n) {"));
    EXPECT_EQ(files.contains("src/main/java/com/zarvane/t/BodyRequestDTO_1.java"), row.component == record);
    EXPECT_FALSE(files.contains("src/main/java/com/zarvane/shared/dto/Free.java"));
    EXPECT_EQ(placedIssues(), row.issues);
  }
  // A body and a result of their own; a parameter arrives as its text, as any object's does.
  restart();
  const auto files = generate(oneOperation(R"(    post:
      operationId: run
      tags: [t]
      parameters: [{name: f, in: query, schema: {type: object}}]
      requestBody: {required: true, content: {application/json: {schema: {type: object, title: Traits}}}}
      responses: {'200': {description: ok, content: {application/json: {schema: {type: object}}}}}
)"));
  ASSERT_EQ(error, "");
  EXPECT_THAT(files.at("src/main/java/com/zarvane/t/TController.java"),
              HasSubstr("Map<String, Object> handleRun(@RequestBody @NotNull Map<String, Object> body, "
                        "@RequestParam(name=\"f\", required=false) String f) {"));
  EXPECT_THAT(pathsOf(files), Not(Contains(HasSubstr("DTO"))));
  EXPECT_THAT(placedIssues(), ElementsAre("9:20 Parameter 'f' has an object schema and is bound as its text (String)"));
}

// A required value bound as Object or a map is @NotNull unless its types, its "nullable" or one
// of its oneOf or anyOf alternatives admit null: a type list with null, 3.0's "nullable" beside a
// type or beside a union, an alternative without a type or listed values, one reached through a
// "$ref" or a union nested in another.
TEST_F(SpringRun, RequiredUnionsAreNotNullUnlessAnAlternativeAdmitsNull) {
  struct Case {
    std::string_view version, property, component;
  };
  const std::string notNull = "@NotNull Object v";
  const std::string nullable = "Object v";
  const Case cases[] = {
      {"", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/Dict'}]}", notNull},
      {"", "{anyOf: [{$ref: '#/components/schemas/Code'}, {type: integer}]}", notNull},
      {"", "{oneOf: [{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: integer}]}, {$ref: '#/components/schemas/Mixed'}]}",
       notNull},
      {"", "{allOf: [{oneOf: [{$ref: '#/components/schemas/Pet'}, {type: string}]}, {description: d}]}", notNull},
      {"", "{description: d, allOf: [{$ref: '#/components/schemas/Either'}]}", notNull},
      // An alternative no value fits admits no null either.
      {"", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {not: {}}, {type: string}]}", notNull},
      {"3.1.0", "{anyOf: [{$ref: '#/components/schemas/Pet'}, false, {type: string}]}", notNull},
      // nullable beside no type tells that the value may be null, as for a described reference.
      {"3.0.3", "{nullable: true, oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/Code'}]}",
       nullable},
      {"3.0.3", "{nullable: true, anyOf: [{$ref: '#/components/schemas/Pet'}, {enum: [a, b]}]}", nullable},
      // Not past an allOf member that refuses null: a described nullable reference is still its target.
      {"3.0.3", "{anyOf: [{nullable: true, allOf: [{$ref: '#/components/schemas/Pet'}]}, {$ref: '#/components/schemas/Code'}]}",
       notNull},
      {"3.0.3", "{allOf: [{nullable: true, anyOf: [{$ref: '#/components/schemas/Pet'}, {type: integer}]}]}", nullable},
      {"3.1.0", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {type: [string, 'null']}]}", nullable},
      {"3.0.3", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {type: string, nullable: true}]}", nullable},
      {"3.1.0", "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: string}, {type: 'null'}]}", nullable},
      {"", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/MaybeText'}]}", nullable},
      {"", "{anyOf: [{oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/MaybeText'}]}, "
           "{type: integer}]}",
       nullable},
      {"", "{oneOf: [{$ref: '#/components/schemas/Pet'}, {description: anything}]}", nullable},
      // Beside no type the values listed (enum, const) decide; beside a type the types do, as
      // documents list a nullable type's values without null. A choice of listed values or a
      // blank ({enum: ['']}) admits no null, one with {enum: [null]} does.
      {"", "{enum: [a, b]}", notNull},
      {"", "{oneOf: [{$ref: '#/components/schemas/Code'}, {$ref: '#/components/schemas/Blank'}]}", notNull},
      {"", "{oneOf: [{$ref: '#/components/schemas/Code'}, {$ref: '#/components/schemas/Blank'}, "
           "{$ref: '#/components/schemas/NullEnum'}]}",
       nullable},
      {"", "{allOf: [{enum: [a, 1]}, {description: d}]}", notNull},
      {"3.1.0", "{anyOf: [{$ref: '#/components/schemas/Pet'}, {const: x}]}", notNull},
      {"3.1.0", "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: [string, 'null'], enum: [a, b]}]}", nullable},
      {"3.0.3", "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: string, nullable: true, enum: [a, b]}]}",
       nullable},
      // A union that reaches itself is taken to admit null.
      {"", "{$ref: '#/components/schemas/Loop'}", nullable},
  };
  for (const Case& row : cases) {
    for (const std::string_view version : {"3.1.0", "3.0.3"}) {
      if (!row.version.empty() && row.version != version) continue;
      SCOPED_TRACE(std::string(version) + " " + std::string(row.property));
      restart();
      const auto files = generate(
          propertyDocument(version, row.property) +
          "    Either: {oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/Code'}]}\n" +
          (version == "3.0.3" ? "    MaybeText: {type: string, nullable: true}\n"
                              : "    MaybeText: {type: [string, 'null']}\n") +
          "    Loop: {oneOf: [{$ref: '#/components/schemas/Loop'}, {type: string}]}\n"
          "    Blank: {enum: ['']}\n    NullEnum: {enum: [null]}\n");
      ASSERT_EQ(error, "");
      EXPECT_THAT(files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java"),
                  HasSubstr("(\n    @JsonProperty(required=true) " + std::string(row.component) + "\n) {"));
    }
  }
}

// A union (oneOf, anyOf) bound as Object, which checks none of its alternatives, is told of
// once at its schema, wherever it stands: a parameter, a body, a result, an array's items, a
// property, a component reached through a reference or a wrapper of one; what else Object
// leaves unchecked there is named in the same warning, and so is a union its allOf reaches
// (an allOf of several members is Object too). A record keeps its own warnings. A
// union of one schema and null alone is no such union: it is of that schema's type.
TEST_F(SpringRun, UnionsBoundAsObjectAreNamedInAWarningAtTheirSchema) {
  const auto files = generate(oneOperation(R"(    post:
      operationId: run
      tags: [t]
      parameters:
        - {name: p, in: query, schema: {anyOf: [{type: string, maxLength: 3}, {type: integer}]}}
      requestBody:
        content:
          application/json:
            schema: {oneOf: [{$ref: '#/components/schemas/Move'}, {$ref: '#/components/schemas/Stop'}]}
      responses:
        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/Result'}}}}
  /y:
    get:
      operationId: answer
      tags: [t]
      responses:
        '200': {description: ok, content: {application/json: {schema: {anyOf: [{$ref: '#/components/schemas/Stop'},
          {type: 'null'}]}}}}
components:
  schemas:
    Result:
      type: object
      properties:
        steps:
          type: array
          items: {oneOf: [{$ref: '#/components/schemas/Move'}], discriminator: {propertyName: kind}}
        action: {$ref: '#/components/schemas/Action'}
        described: {description: d, allOf: [{$ref: '#/components/schemas/Action'}]}
        either: {type: [string, integer], oneOf: [{minLength: 1}], anyOf: [{minimum: 0}], required: [a]}
        kept: {type: object, properties: {a: {}}, oneOf: [{required: [a]}]}
        maybe: {oneOf: [{type: 'null'}, {type: string, maxLength: 3}]}
        joined: {allOf: [{$ref: '#/components/schemas/Action'}, {description: d}]}
    Action: {anyOf: [{$ref: '#/components/schemas/Move'}, {$ref: '#/components/schemas/Stop'}, {type: 'null'}]}
    Move: {type: object, required: [kind, to], properties: {kind: {const: move}, to: {type: string, maxLength: 8}}}
    Stop: {type: object, required: [kind], properties: {kind: {const: stop}}}
)"));
  ASSERT_EQ(error, "");
  const std::string object = " The schema is bound as Object, which does not check ";
  EXPECT_THAT(placedIssues(),
              ElementsAre("14:21" + object + "its oneOf alternatives", "10:40" + object + "its anyOf alternatives",
                          "38:13" + object + "its anyOf alternatives",
                          "34:17" + object + "its types (string, integer) and its oneOf and anyOf alternatives",
                          "37:17" + object + "its anyOf alternatives",
                          "31:18" + object + "its oneOf alternatives"));
  // A union of one schema and null alone is that schema's type, which admits null.
  EXPECT_THAT(files.at("src/main/java/com/zarvane/t/TService.java"), HasSubstr("Stop answer()"));
  EXPECT_THAT(files.at("src/main/java/com/zarvane/shared/dto/Result.java"), HasSubstr(" @Size(max = 3) String maybe,"));
}

TEST_F(SpringRun, PropertiesMeetingInOneJavaNameAreNumberedAndNamelessOnesAreFatal) {
  const std::string document = oneOperation(R"(    get:
      operationId: react
      tags: [t]
      responses:
        '200':
          description: ok
          content:
            application/json:
              schema:
                type: object
                required: ['-1']
                properties: {'+1': {type: integer}, '-1': {type: integer}, PLACE: {type: string}}
)");
  auto text = document;
  text.replace(text.find("PLACE"), 5, "_1");
  const auto files = generate(text);
  ASSERT_EQ(error, "");
  EXPECT_THAT(files.at("src/main/java/com/zarvane/t/React200ResponseDTO.java"),
              HasSubstr("(\n    @JsonProperty(value=\"+1\") Integer _1,\n"
                        "    @JsonProperty(value=\"-1\", required=true) @NotNull Integer _12,\n"
                        "    @JsonProperty(value=\"_1\") String _13\n) {"));

  text = document;
  text.replace(text.find("PLACE"), 5, "'-'");
  restart();
  EXPECT_THAT(generate(text), IsEmpty());
  EXPECT_THAT(error, Not(IsEmpty()));
}

TEST_F(SpringRun, MethodsNeedDistinctNames) {
  useConfig("commands:\n  generate:\n    server_spring:\n      controller_grouping: tag\n      action_naming: extension\n");
  const auto files = generate(oneOperation(R"(    get:
      tags: [t]
      responses: {'204': {description: none}}
    put:
      tags: [t]
      x-zarvane: {codegen: {action-name: fetch}}
      responses: {'204': {description: none}}
    post:
      tags: [t]
      x-zarvane: {codegen: {action-name: fetch}}
      responses: {'204': {description: none}}
)"));
  EXPECT_THAT(files, IsEmpty());
  EXPECT_THAT(error, Not(IsEmpty()));
  std::vector<std::string> messages;
  for (const Issue& issue : static_cast<const Plugin*>(plugin)->issues()) messages.push_back(issue.message);
  // Every part names its methods and reports its own duplicates.
  EXPECT_THAT(messages,
              ElementsAre("Service interface method for handling get '/x' could not be named",
                          "More than one operation maps to the 'fetch' method in the service interface 'TService'",
                          "Service class method for handling get '/x' could not be named",
                          "More than one operation maps to the 'fetch' method in the service class 'TServiceImpl'",
                          "Controller method for handling get '/x' could not be named",
                          "More than one operation maps to the 'handleFetch' method in the controller 'TController'",
                          "Controller test method for handling get '/x' could not be named",
                          "More than one operation maps to the 'testFetch' method in the controller 'TControllerTest'"));
}

TEST_F(SpringRun, UntaggedOperationsAreGroupedAsDefaultUnlessTheConfigurationGroups) {
  const std::string untagged = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
paths:
  /pets:
    get: {operationId: listPets, responses: {'200': {description: ok}}}
)";
  EXPECT_THAT(generate(untagged).at("src/main/java/com/zarvane/default1/DefaultController.java"),
              HasSubstr("void handleListPets() {"));
  restart();
  useConfig("commands: {generate: {server_spring: {controller_grouping: tag}}}\n");
  EXPECT_THAT(generate(untagged), IsEmpty());
  EXPECT_THAT(error, Not(IsEmpty()));
}

TEST_F(SpringRun, ConfigurationPlacesPackagesAndRejectsRepeatedGrouping) {
  useConfig(R"(commands:
  generate:
    server_spring:
      domain_package_name_suffix: domain
      controller_grouping: tag
      action_naming: id
)");
  plugin->setPackageName("com.acme");
  const auto files = generate(petsDocument);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(files.contains("src/main/java/com/acme/Application.java"));
  EXPECT_TRUE(files.contains("src/main/java/com/acme/domain/pets/CreatePetRequestDTO.java"));
  EXPECT_TRUE(files.contains("src/main/java/com/acme/domain/shared/dto/Pet.java"));
}

// The command line's package wins, then the configuration's, then com.zarvane.
TEST_F(SpringRun, PackageComesFromTheCommandLineElseTheConfigurationElseTheDefault) {
  struct Case {
    const char* configured;
    const char* given;
    const char* applicationFile;
  };
  for (const Case& c : {Case{"com.example.petstore", nullptr, "src/main/java/com/example/petstore/Application.java"},
                        Case{"com.example.petstore", "com.acme", "src/main/java/com/acme/Application.java"},
                        Case{nullptr, "com.acme", "src/main/java/com/acme/Application.java"},
                        Case{nullptr, nullptr, "src/main/java/com/zarvane/Application.java"}}) {
    SCOPED_TRACE(std::string(c.configured ? c.configured : "-") + " " + (c.given ? c.given : "-"));
    restart();
    if (c.configured) useConfig(std::string("commands: {generate: {server_spring: {package_name: ") + c.configured + "}}}\n");
    if (c.given) plugin->setPackageName(c.given);
    const auto files = generate(petsDocument);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(files.contains(c.applicationFile));
  }
}

// A configuration file written for other commands, or a section that chooses other things,
// leaves grouping by tag and naming by operationId in place.
TEST_F(SpringRun, ConfigurationsWithoutGroupingOrNamingKeepTheDefaults) {
  for (const char* config : {"version: \"1.0\"\n",
                             "commands:\n  generate:\n    server_spring:\n      service_classes: false\n",
                             "commands:\n  generate:\n    server_spring:\n      action_naming: id\n",
                             "commands:\n  generate:\n    server_spring:\n      controller_grouping: tag\n"}) {
    SCOPED_TRACE(config);
    restart();
    useConfig(config);
    const auto files = generate(petsDocument);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(files.contains("src/main/java/com/zarvane/Application.java"));
  }
}

TEST_F(SpringRun, RepeatedGroupingWordNamesItsLine) {
  useConfig("commands:\n  generate:\n    server_spring:\n      controller_grouping:\n        - tag\n        - tag\n");
  generate(petsDocument);
  EXPECT_EQ(error, "Invalid configuration file " + (dir / "config.yaml").string() +
                       " at line 6, column 11 (/commands/generate/server_spring/controller_grouping/1): "
                       "Element already exists");
}

// A record holds the declared properties only, so a closed object loses nothing: neither the
// false schema nor the schema the reader stands it in by is a value of another type.
TEST_F(SpringRun, ClosedObjectsAreTakenAsTheyAre) {
  for (const char* schema : {
           "{type: object, properties: {a: {type: string}}, additionalProperties: false}",
           "{type: object, properties: {a: {type: object, properties: {}, additionalProperties: false}}, "
           "additionalProperties: false}",
           "{type: array, items: {type: object, properties: {}, additionalProperties: false}}",
           "{type: object, properties: {a: {type: string}}, unevaluatedProperties: false, additionalProperties: true}",
           "{type: object, properties: {}, patternProperties: {'^x-': false}, propertyNames: {maxLength: 9}, "
           "additionalProperties: false}",
       }) {
    SCOPED_TRACE(schema);
    restart();
    const auto files = generate(oneOperation(R"(    get:
      operationId: op
      tags: [t]
      responses:
        '200':
          description: ok
          content:
            application/json:
              schema: )" + std::string(schema) + "\n"));
    ASSERT_EQ(error, "");
    EXPECT_THAT(placedIssues(), ElementsAre());
    EXPECT_TRUE(files.contains("src/main/java/com/zarvane/t/Op200ResponseDTO.java"));
  }
}

// A record whose schema admits members beside its properties keeps them in a map of its own,
// named apart from the components: Jackson reads the declared members through a constructor
// of theirs and hands every other one to the any-setter.
TEST_F(SpringRun, RecordsKeepTheMembersTheirSchemaAdmitsBesideItsProperties) {
  const auto files = generate(bodyOperation(
      "{type: object, required: [additionalProperties], properties: {additionalProperties: {type: string}, "
      "first_name: {type: string}}, additionalProperties: {type: object, properties: {a: {type: string, "
      "maxLength: 2}}}}"));
  ASSERT_EQ(error, "");
  EXPECT_THAT(placedIssues(), IsEmpty());
  EXPECT_EQ(files.at("src/main/java/com/zarvane/t/BodyRequestDTO.java"), R"(package com.zarvane.t;

import com.fasterxml.jackson.annotation.JsonAnyGetter;
import com.fasterxml.jackson.annotation.JsonAnySetter;
import com.fasterxml.jackson.annotation.JsonCreator;
import com.fasterxml.jackson.annotation.JsonProperty;
import jakarta.validation.Valid;
import jakarta.validation.constraints.NotNull;
import java.util.LinkedHashMap;
import java.util.Map;


public record BodyRequestDTO (
    @JsonProperty(required=true) @NotNull String additionalProperties,
    @JsonProperty(value="first_name") String firstName,
    @Valid Map<String, BodyRequestDTO_1> additionalProperties2
) {
    public BodyRequestDTO() {
        this("Hello", "Hello", new LinkedHashMap<>());
    }

    @JsonCreator
    public BodyRequestDTO(@JsonProperty(value="additionalProperties", required=true) String additionalProperties, @JsonProperty(value="first_name") String firstName) {
        this(additionalProperties, firstName, new LinkedHashMap<>());
    }

    @JsonAnyGetter
    public Map<String, BodyRequestDTO_1> additionalProperties2() {
        return additionalProperties2;
    }

    @JsonAnySetter
    void setAdditionalProperty(String name, BodyRequestDTO_1 value) {
        additionalProperties2.put(name, value);
    }
}
)");
  // What the members' type checks is not carried into the map, nor any constraint of theirs.
  restart();
  generate(bodyOperation("{type: object, properties: {a: {type: string}}, additionalProperties: {type: string, "
                         "minLength: 1}}"));
  EXPECT_THAT(placedIssues(), ElementsAre("12:21 The schema is bound as the record BodyRequestDTO, which does not "
                                          "check its additional properties' minLength 1"));
  // Names a pattern matches take values of their own schema: Object holds them and the others.
  restart();
  const auto patterned = generate(bodyOperation(
      "{type: object, properties: {a: {type: string}}, patternProperties: {'^n': {type: object}}, "
      "additionalProperties: {type: string, minLength: 1}}"));
  EXPECT_THAT(patterned.at("src/main/java/com/zarvane/t/BodyRequestDTO.java"),
              AllOf(HasSubstr("    String a,\n    Map<String, Object> additionalProperties\n) {"),
                    HasSubstr("void setAdditionalProperty(String name, Object value) {")));
  EXPECT_THAT(placedIssues(), ElementsAre("12:21 The schema is bound as the record BodyRequestDTO, which does not "
                                          "check its additional properties' minLength 1"));
}

// The members that a record's oneOf and anyOf alternatives declare, and it does not, are named
// once at its schema, unless it keeps the members it does not declare.
TEST_F(SpringRun, MembersOfAlternativesARecordDropsAreNamed) {
  struct Case {
    std::string schema;
    std::vector<std::string> issues;
  };
  const std::string dropped = "12:21 The schema is bound as the record BodyRequestDTO, which drops the members ";
  for (const auto& [schema, issues] : std::vector<Case>{
           {"{type: object, properties: {kind: {type: string}}, oneOf: [{properties: {a: {type: string}}}, "
            "{properties: {kind: {type: string}, b: {type: string}}}]}",
            {dropped + "[\"a\", \"b\"] of its oneOf alternatives"}},
           {"{type: object, properties: {kind: {type: string}}, anyOf: [{$ref: '#/components/schemas/Card'}], "
            "oneOf: [{allOf: [{properties: {a: {}}}, {oneOf: [{properties: {b: {}}}]}]}]}",
            {dropped + "[\"a\", \"b\", \"number\"] of its oneOf and anyOf alternatives"}},
           {"{type: object, properties: {kind: {type: string}}, anyOf: [{required: [kind]}]}", {}},
           {"{type: object, properties: {kind: {type: string}}, additionalProperties: true, "
            "oneOf: [{properties: {a: {}}}]}",
            {}},
           {"{type: object, additionalProperties: true, oneOf: [{properties: {a: {}}}]}", {}},
       }) {
    SCOPED_TRACE(schema);
    restart();
    generate(bodyOperation(schema) + "components:\n  schemas:\n    Card:\n      oneOf: [{$ref: '#/components/schemas/Card'}, "
                                     "{properties: {number: {type: string}, kind: {}}}]\n");
    ASSERT_EQ(error, "");
    EXPECT_EQ(placedIssues(), issues);
  }
}

// A warning for each schema that asks for what its Java type does not check, once, at the
// schema, saying what goes unchecked; nothing where the Java type checks it all.
TEST_F(SpringRun, WarnsOnceOfWhatTheJavaTypeDoesNotCheck) {
  struct Case {
    std::string property;
    std::vector<std::string> issues;
  };
  const std::string unchecked = "12:67 The schema is bound as ";
  for (const auto& [property, issues] : std::vector<Case>{
           {"{}", {}},
           {"{type: [string, 'null'], minLength: 1}", {}},
           {"{type: array, items: {}, minItems: 1}", {}},
           {"{type: object, minProperties: 1, maxProperties: 4, additionalProperties: {type: string}}", {}},
           // A map checks none of its values' constraints nor the names it requires.
           {"{type: object, required: [a], additionalProperties: {type: string, maxLength: 2}}",
            {unchecked + "a Map, which does not check required [\"a\"]",
             unchecked + "a Map, which does not check its values' maxLength 2"}},
           {"{type: object, additionalProperties: {type: [string, integer]}}",
            {"12:104 The schema is bound as Object, which does not check its types (string, integer)"}},
           {"{type: object, properties: {a: {}}, maxProperties: 4}",
            {unchecked + "the record BodyRequestDTO_1, which does not check maxProperties 4"}},
           {"{minLength: 2, maxItems: 3}", {unchecked + "Object, which does not check minLength 2 and maxItems 3"}},
           {"{type: [string, array], minLength: 2, maxItems: 3, minProperties: 1}",
            {unchecked + "Object, which does not check its types (string, array), minLength 2 and maxItems 3"}},
           {"{type: 'null'}", {unchecked + "Object, which does not check its type (null)"}},
           {"{type: array}", {unchecked + "Object, which does not check its type (array)"}},
           // A list is told of what its elements' type does not check, at their schema.
           {"{type: array, items: {type: array, items: {type: [string, integer]}}}",
            {"12:109 The schema is bound as Object, which does not check its types (string, integer)"}},
           // A list checks no constraint of its elements' type: told at the array.
           {"{type: array, items: {type: string, maxLength: 2, pattern: '^a'}}",
            {unchecked + "a List, which does not check its items' maxLength 2 and pattern \"^a\""}},
           {"{type: array, items: {type: array, items: {type: string, minLength: 1}, maxItems: 3}}",
            {"12:88 The schema is bound as a List, which does not check its items' minLength 1",
             unchecked + "a List, which does not check its items' maxItems 3"}},
           // Numeric bounds, multipleOf, enum and uniqueItems are neither checked nor told of.
           {"{type: integer, minimum: 1, maximum: 9, multipleOf: 2, enum: [2, 4]}", {}},
           {"{type: array, items: {type: number, exclusiveMinimum: 0}, uniqueItems: true}", {}},
           // A pattern asks strings only; Object holds strings without checking it.
           {"{type: integer, pattern: '^1'}", {}},
           {"{type: [string, integer], pattern: '^a'}",
            {unchecked + "Object, which does not check its types (string, integer) and pattern \"^a\""}},
           {"{pattern: '^a'}", {unchecked + "Object, which does not check pattern \"^a\""}},
           // Names required of an object: a record checks those of its own schema.
           {"{required: [a, b]}", {unchecked + "Object, which does not check required [\"a\", \"b\"]"}},
           {"{type: object, required: [a], properties: {a: {type: string}}}", {}},
           {"{type: object, required: [a, b], properties: {a: {type: string}}}",
            {unchecked + "the record BodyRequestDTO_1, which does not check required [\"b\"]"}},
           {"{type: object, required: [a], properties: {a: {type: string}}, allOf: [{required: [a, b]}]}",
            {unchecked + "the record BodyRequestDTO_1, which does not check required [\"b\"]"}},
       }) {
    SCOPED_TRACE(property);
    restart();
    generate(bodyOperation("{type: object, required: [v], properties: {v: " + property + "}}"));
    ASSERT_EQ(error, "");
    EXPECT_EQ(placedIssues(), issues);
  }
  // The controller, the service interface, its class and the test all bind the body: told once.
  restart();
  generate(bodyOperation("{minLength: 2}"));
  EXPECT_THAT(placedIssues(), ElementsAre("12:21 The schema is bound as Object, which does not check minLength 2"));
}

TEST_F(SpringRun, RecordsNamedLikeClassesTheFilesUseGetASuffix) {
  const auto files = generate(R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: pets}]
paths:
  /pets:
    post:
      operationId: make
      tags: [pets]
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/String'}}}}
      responses: {'204': {description: none}}
components:
  schemas:
    String:
      type: object
      properties:
        list: {$ref: '#/components/schemas/List'}
        service: {$ref: '#/components/schemas/PetsService'}
        pet: {$ref: '#/components/schemas/Pet'}
    List: {type: object, properties: {a: {}}}
    PetsService: {type: object, properties: {a: {}}}
    Pet: {type: object, properties: {a: {}}}
)");
  ASSERT_EQ(error, "");
  EXPECT_THAT(pathsOf(files), ElementsAre("src/main/java/com/zarvane/Application.java",
                                          "src/main/java/com/zarvane/pets/PetsController.java",
                                          "src/main/java/com/zarvane/pets/PetsService.java",
                                          "src/main/java/com/zarvane/pets/PetsServiceImpl.java",
                                          "src/main/java/com/zarvane/shared/dto/ListDTO.java",
                                          "src/main/java/com/zarvane/shared/dto/Pet.java",
                                          "src/main/java/com/zarvane/shared/dto/PetsServiceDTO.java",
                                          "src/main/java/com/zarvane/shared/dto/StringDTO.java",
                                          "src/test/java/com/zarvane/pets/PetsControllerTest.java"));
  EXPECT_THAT(files.at("src/main/java/com/zarvane/pets/PetsService.java"), HasSubstr("void make( @Valid StringDTO body);"));
}

// Where a group finds no Java name of its own the run refuses, naming the group.
TEST_F(SpringRun, GroupsWithoutAJavaNameOfTheirOwnAreFatal) {
  struct Case {
    const char* config;
    const char* getTags;
    const char* putTags;
    const char* message;
    int line;
  };
  const Case cases[] = {
      {nullptr, "[pets]", "[Pets]", "Group 'pets' meets another group in the Java class com.zarvane.pets.PetsService",
       5},
      // The code points that name a group in another script meet a name written with them.
      {nullptr, "['u6ce8 u6587']", "[注文]",
       "Group '注文' meets another group in the Java class com.zarvane.u6ce8U6587.U6ce8U6587Service", 6},
      // The url criterion names the group of "/" with nothing.
      {"commands: {generate: {server_spring: {controller_grouping: url}}}\n", "[pets]", "[pets]",
       "Group '' has no name for its Java classes", 5},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.message);
    restart();
    if (row.config != nullptr) useConfig(row.config);
    const auto files = generate(std::string("openapi: 3.1.0\ninfo: {title: Pets, version: '1'}\npaths:\n  /:\n") +
                                "    get: {operationId: list, tags: " + row.getTags +
                                ", responses: {'204': {description: none}}}\n"
                                "    put: {operationId: replace, tags: " + row.putTags +
                                ", responses: {'204': {description: none}}}\n");
    EXPECT_THAT(files, IsEmpty());
    EXPECT_THAT(error, Not(IsEmpty()));
    const auto& issues = static_cast<const Plugin*>(plugin)->issues();
    ASSERT_EQ(issues.size(), 1U);
    EXPECT_EQ(issues[0].message, row.message);
    EXPECT_EQ(issues[0].line, row.line);
  }
}

// A reference may reach a schema written under any `x-` member: such a schema belongs to no
// component, so it is named from where it is first met, as an inline one is.
TEST_F(SpringRun, SchemasUnderExtensionMembersAreTypedWhereTheyAreMet) {
  // An object that refers to itself by the pointer it is written at.
  const auto note = [](const std::string& pointer) {
    return "{type: object, required: [text], properties: {text: {type: string}, self: {$ref: '" + pointer + "'}}}\n";
  };
  struct Case {
    const char* version;
    // The operation's members, then the document's own members after its paths.
    std::string operation;
    std::string members;
    const char* record;
    const char* serviceMethod;
  };
  const auto body = [](const std::string& pointer) {
    return "      requestBody: {content: {application/json: {schema: {$ref: '" + pointer +
           "'}}}}\n      responses: {'204': {description: none}}\n";
  };
  const std::string answer =
      "      responses: {'200': {description: ok, content: {application/json: {schema: {$ref: '#/x-note'}}}}}\n";
  std::vector<Case> cases;
  for (const char* version : {"3.0.3", "3.1.0"}) {
    cases.push_back({version, body("#/x-note"), "x-note: " + note("#/x-note"), "MakeRequestDTO",
                     "void make( @Valid MakeRequestDTO body);"});
    cases.push_back({version, body("#/components/x-note"), "components:\n  x-note: " + note("#/components/x-note"),
                     "MakeRequestDTO", "void make( @Valid MakeRequestDTO body);"});
    cases.push_back({version, "      x-body: " + note("#/paths/~1x/post/x-body") + body("#/paths/~1x/post/x-body"), "",
                     "MakeRequestDTO", "void make( @Valid MakeRequestDTO body);"});
    cases.push_back(
        {version, answer, "x-note: " + note("#/x-note"), "Make200ResponseDTO", "Make200ResponseDTO make();"});
    cases.push_back({version, "      parameters: [{name: n, in: query, schema: {$ref: '#/x-count'}}]\n" + answer,
                     "x-count: {type: integer, format: int64}\nx-note: " + note("#/x-note"), "Make200ResponseDTO",
                     "Make200ResponseDTO make(Long n);"});
  }
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.version) + "\n" + row.operation + row.members);
    restart();
    const auto files = generate(std::string("openapi: ") + row.version +
                                "\ninfo: {title: Notes, version: '1'}\ntags: [{name: t}]\npaths:\n  /x:\n    post:\n"
                                "      operationId: make\n      tags: [t]\n" +
                                row.operation + row.members);
    ASSERT_EQ(error, "");
    EXPECT_THAT(static_cast<const Plugin*>(plugin)->issues(), IsEmpty());
    const std::string record = std::string("src/main/java/com/zarvane/t/") + row.record + ".java";
    ASSERT_TRUE(files.contains(record));
    EXPECT_THAT(files.at(record), HasSubstr("    @Valid " + std::string(row.record) + " self,\n"
                                            "    @JsonProperty(required=true) @NotNull String text\n"));
    EXPECT_THAT(files.at("src/main/java/com/zarvane/t/TService.java"), HasSubstr(row.serviceMethod));
  }
}

// What no Java class can take under an `x-` member is refused where it is written.
TEST_F(SpringRun, RefusalsOfSchemasUnderExtensionMembersNameTheirPlace) {
  const auto files = generate(oneOperation(R"(    post:
      operationId: make
      tags: [t]
      requestBody: {content: {application/json: {schema: {$ref: '#/x-note'}}}}
      responses: {'204': {description: none}}
x-note:
  type: object
  properties:
    text: {type: string, x-zarvane: {codegen: {name: 'not a name'}}}
)"));
  EXPECT_THAT(files, IsEmpty());
  EXPECT_THAT(error, Not(IsEmpty()));
  EXPECT_THAT(placedIssues(), ElementsAre("12:3 x-zarvane/codegen/name must be a valid variable name "
                                          "(com.zarvane.t.MakeRequestDTO.text)"));
}

// A form or XML body, an XML response and a response header are skipped, and met first
// here; the components they name keep their records for the operations that use them in
// JSON, and a component only they name gets none.
TEST_F(SpringRun, ComponentsMetFirstUnderSkippedBodiesKeepTheirRecords) {
  const auto files = generate(R"(openapi: 3.1.0
info: {title: Calls, version: '1'}
paths:
  /a-calls:
    post:
      operationId: acceptCall
      requestBody:
        content:
          application/x-www-form-urlencoded: {schema: {$ref: '#/components/schemas/CallForm'}}
      responses: {'204': {description: none}}
  /a-reports:
    get:
      operationId: exportReport
      responses:
        '200': {description: ok, content: {application/xml: {schema: {$ref: '#/components/schemas/Report'}}}}
  /a-uploads:
    put:
      operationId: upload
      requestBody: {content: {application/xml: {schema: {type: object, properties: {tags: {$ref: '#/components/schemas/Tags'}}}}}}
      responses: {'204': {description: none}}
  /b-limits:
    get:
      operationId: getLimits
      responses:
        '200':
          description: ok
          headers: {X-Limit: {schema: {$ref: '#/components/schemas/Limit'}}}
          content: {application/json: {schema: {$ref: '#/components/schemas/Limit'}}}
  /b-reports:
    get:
      operationId: latestReport
      responses:
        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/Report'}}}}
  /b-sessions:
    post:
      operationId: createSession
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/Tags'}}}}
      responses:
        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/Session'}}}}
components:
  schemas:
    CallForm: {type: object, properties: {sdp: {type: string}, session: {$ref: '#/components/schemas/Session'}}}
    Session: {type: object, properties: {model: {type: string}}}
    Report: {type: object, properties: {rows: {type: integer}}}
    Limit: {type: object, properties: {left: {type: integer}}}
    Tags: {type: object, properties: {names: {type: array, items: {type: string}}}}
)");
  ASSERT_EQ(error, "");
  for (const char* record : {"Session", "Report", "Limit", "Tags"}) {
    EXPECT_TRUE(files.contains(std::string("src/main/java/com/zarvane/shared/dto/") + record + ".java")) << record;
  }
  EXPECT_FALSE(files.contains("src/main/java/com/zarvane/shared/dto/CallForm.java"));
  const std::string& service = files.at("src/main/java/com/zarvane/default1/DefaultService.java");
  for (const char* method : {"Session createSession( @Valid Tags body);", "Report latestReport();", "Limit getLimits();",
                             "void acceptCall();", "void exportReport();", "void upload();"}) {
    EXPECT_THAT(service, HasSubstr(method));
  }
}

TEST_F(SpringRun, PathsHoldingAQueryOrFragmentAreLeftOutWithAWarning) {
  const auto files = generate(R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
paths:
  /responses?beta=true:
    get: {operationId: listBeta, tags: [beta], responses: {'204': {description: none}}}
  /pets#all:
    get: {operationId: listAll, responses: {'204': {description: none}}}
  /pets:
    get: {operationId: list, responses: {'204': {description: none}}}
)");
  ASSERT_EQ(error, "");
  // The group of the one operation left out is not written at all.
  EXPECT_THAT(pathsOf(files), ElementsAre("src/main/java/com/zarvane/Application.java",
                                          "src/main/java/com/zarvane/default1/DefaultController.java",
                                          "src/main/java/com/zarvane/default1/DefaultService.java",
                                          "src/main/java/com/zarvane/default1/DefaultServiceImpl.java",
                                          "src/test/java/com/zarvane/default1/DefaultControllerTest.java"));
  const std::string& controller = files.at("src/main/java/com/zarvane/default1/DefaultController.java");
  EXPECT_THAT(controller, HasSubstr("@GetMapping(\"/pets\")"));
  EXPECT_THAT(controller, Not(HasSubstr("listAll")));
  std::vector<std::string> messages;
  for (const Issue& issue : static_cast<const Plugin*>(plugin)->issues()) messages.push_back(issue.message);
  EXPECT_THAT(messages,
              ElementsAre("Operation get '/pets#all' is left out: '?' and '#' end a request's path, so no request "
                          "reaches it",
                          "Operation get '/responses?beta=true' is left out: '?' and '#' end a request's path, so no "
                          "request reaches it"));
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_spring
