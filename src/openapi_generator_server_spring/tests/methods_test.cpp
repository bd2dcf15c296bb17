/*
 * Feeds small OpenAPI documents to the Spring generator plugin and compares the Java text it
 * returns, above all how a response becomes a method's result and how a body and parameters become
 * its arguments. Two tests run a pets document under a configuration with separate web and domain
 * packages and check complete files or the complete list of paths. The other two are tables: a
 * helper wraps each row's YAML fragment in a one-operation document, and expectMethod generates it
 * and compares issues, error and method text. The run state (error, plugin) belongs to the fixture
 * and is read after generate, so configuration must come before that call and a restart before
 * every further document.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi_generator_server_spring/src/plugin.h"
#include "openapi_generator_server_spring/tests/spring_run.h"

namespace zarvane::openapi_generator::server_spring {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The web suffix places controllers under com.zarvane.web, and the domain suffix places services
// under com.zarvane.domain and component records under com.zarvane.domain.shared.dto. The
// server_spring section has to stay last, with its keys six spaces deep and a newline at the end,
// because a test below appends more keys of that section to this text.
const char* const suffixedConfig = R"(commands:
  generate:
    server_spring:
      web_package_name_suffix: web
      domain_package_name_suffix: domain
      controller_grouping: tag
      action_naming: id
)";

// Each operation covers a different shape: createPet has an optional body and a list as result,
// getPet has a path parameter and a query name that is no Java identifier, and petOptions has
// neither input nor content. getPet writes '404' before '200' on purpose, so that choosing by
// written order would give a different result. Edits here change the complete texts expected of
// three files.
const char* const petsDocument = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: pets}]
paths:
  /pets:
    post:
      operationId: createPet
      tags: [pets]
      requestBody:
        content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}
      responses:
        '201':
          description: created
          content: {application/json: {schema: {type: array, items: {$ref: '#/components/schemas/Pet'}}}}
  /pets/{petId}:
    get:
      operationId: getPet
      tags: [pets]
      parameters:
        - {name: petId, in: path, required: true, schema: {type: integer}}
        - {name: page-size, in: query, schema: {type: integer}}
      responses:
        '404': {description: missing}
        '200':
          description: ok
          content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}
    options:
      operationId: petOptions
      tags: [pets]
      responses: {'204': {description: allowed}}
components:
  schemas:
    Pet: {type: object, properties: {name: {type: string}}}
)";

// Keeps only the message of each issue, in the order the plugin holds them, so the tables need not
// state where in the document an issue lies. The parameter is the general Plugin of
// openapi_generator, while issues() is reached through this namespace's own Plugin. The
// static_cast checks nothing at run time, so the pointer must really be to a Spring plugin.
std::vector<std::string> messagesOf(const openapi_generator::Plugin* plugin) {
  std::vector<std::string> messages;
  for (const Issue& issue : static_cast<const Plugin*>(plugin)->issues()) messages.push_back(issue.message);
  return messages;
}

// Adds to SpringRun a single check that a table row can call, so the rows hold nothing but input
// and expectation. Tests that need a configuration or compare complete files use SpringRun
// directly.
class SpringMethods : public SpringRun {
 protected:
  // Generates the document afresh: the issues must be those given, and the file must hold
  // the method text; an empty text expects an Error and nothing written.
  void expectMethod(const std::string& document, const std::vector<std::string>& issues, const std::string& path,
                    const std::string& method) {
    // One test body calls this for many rows on the same fixture object. The exact comparison of
    // issues below counts on none being left over from the row before.
    restart();
    const auto files = generate(document);
    // Compared before the branch, so a refused document must also give its reasons. The vectors
    // must be equal in order and number: an additional warning fails the row, and an empty list
    // demands that there be no issue.
    EXPECT_EQ(messagesOf(plugin), issues);
    // An empty text is a substring of every string and so could check nothing as an expected
    // method, which leaves it free to mark a refusal.
    if (method.empty()) {
      EXPECT_THAT(files, IsEmpty());
      EXPECT_THAT(error, Not(IsEmpty()));
      return;
    }
    // A failed ASSERT returns from this helper alone, so the calling loop still goes on to its
    // next row. It also keeps the lookup below from running on the files of a failed run.
    ASSERT_EQ(error, "");
    // Only the method is searched for; imports and the rest of the class are not compared. A path
    // that was not generated makes at() throw, which ends the whole test and not just this row.
    EXPECT_THAT(files.at(path), HasSubstr(method));
  }
};

// The files are compared character by character, including import order, blank lines and uneven
// indentation. One operation can be followed through all three: createPet becomes handleCreatePet
// in the controller and keeps its name in the service, its 201 becomes HttpStatus.CREATED, and its
// body, not marked required, gets required=false and no @NotNull. For getPet the 200 writes no
// @ResponseStatus, and the query name page-size stays in the annotation while the Java argument is
// pageSize.
TEST_F(SpringRun, ControllerBindsTheRequestAndDelegatesToTheService) {
  useConfig(suffixedConfig);
  const auto files = generate(petsDocument);
  // Stops the test on a failed run, before at() is asked for files that do not exist.
  ASSERT_EQ(error, "");
  // The web and domain packages differ, so the controller imports the service interface.
  EXPECT_EQ(files.at("src/main/java/com/zarvane/web/pets/PetsController.java"),
            "package com.zarvane.web.pets;\n\n"
            "import com.zarvane.domain.pets.PetsService;\n"
            "import com.zarvane.domain.shared.dto.Pet;\n"
            "import jakarta.validation.Valid;\n"
            "import jakarta.validation.constraints.NotNull;\n"
            "import java.util.List;\n"
            "import org.springframework.http.HttpStatus;\n"
            "import org.springframework.validation.annotation.Validated;\n"
            "import org.springframework.web.bind.annotation.GetMapping;\n"
            "import org.springframework.web.bind.annotation.PathVariable;\n"
            "import org.springframework.web.bind.annotation.PostMapping;\n"
            "import org.springframework.web.bind.annotation.RequestBody;\n"
            "import org.springframework.web.bind.annotation.RequestMapping;\n"
            "import org.springframework.web.bind.annotation.RequestMethod;\n"
            "import org.springframework.web.bind.annotation.RequestParam;\n"
            "import org.springframework.web.bind.annotation.ResponseStatus;\n"
            "import org.springframework.web.bind.annotation.RestController;\n\n\n"
            "@RestController\n@Validated\nclass PetsController {\n"
            "    private final PetsService service;\n\n"
            "    PetsController(PetsService service) {\n        this.service = service;\n    }\n\n"
            // The success status is answered, and the body is validated.
            "    @PostMapping(\"/pets\")\n@ResponseStatus(HttpStatus.CREATED)\n"
            "List<Pet> handleCreatePet(@RequestBody(required=false) @Valid Pet body) {\n"
            "    return this.service.createPet(body);\n}\n"
            // "200" types the result, not "404", which sorts after it.
            "@GetMapping(\"/pets/{petId}\")\n"
            "Pet handleGetPet(@PathVariable(\"petId\") @NotNull Integer petId, "
            "@RequestParam(name=\"page-size\", required=false) Integer pageSize) {\n"
            "    return this.service.getPet(petId, pageSize);\n}\n"
            // Spring has no shortcut annotation for OPTIONS.
            "@RequestMapping(value = \"/pets/{petId}\", method = RequestMethod.OPTIONS)\n"
            "@ResponseStatus(HttpStatus.NO_CONTENT)\n"
            "void handlePetOptions() {\n    this.service.petOptions();\n}\n\n}");
  // The bindings stay imported in the services (unused), the validation stays written.
  const std::string imports =
      "package com.zarvane.domain.pets;\n\n"
      "import com.zarvane.domain.shared.dto.Pet;\n"
      "import jakarta.validation.Valid;\n"
      "import jakarta.validation.constraints.NotNull;\n"
      "import java.util.List;\n"
      "import org.springframework.stereotype.Service;\n"
      "import org.springframework.web.bind.annotation.PathVariable;\n"
      "import org.springframework.web.bind.annotation.RequestBody;\n"
      "import org.springframework.web.bind.annotation.RequestParam;\n\n\n";
  // Interface and class are expected to open with the same package and imports, hence the shared
  // text; the interface carries @Service too. The blank after the opening parenthesis is part of
  // the expected text where the first parameter has a validation annotation.
  EXPECT_EQ(files.at("src/main/java/com/zarvane/domain/pets/PetsService.java"),
            imports +
                "@Service\npublic interface PetsService {\n"
                "    List<Pet> createPet( @Valid Pet body);\n"
                "Pet getPet( @NotNull Integer petId, Integer pageSize);\n"
                "void petOptions();\n\n}");
  // Every method with a result returns a sample value of its type, here List.of() and new Pet(),
  // and a void method has an empty body.
  EXPECT_EQ(files.at("src/main/java/com/zarvane/domain/pets/PetsServiceImpl.java"),
            imports +
                "@Service\npublic class PetsServiceImpl implements PetsService {\n"
                "    @Override\npublic List<Pet> createPet( @Valid Pet body) {return List.of();}\n"
                "@Override\npublic Pet getPet( @NotNull Integer petId, Integer pageSize) {return new Pet();}\n"
                "@Override\npublic void petOptions() {}\n\n}");
}

// A document whose one path /x holds a GET operation "op" tagged t with the responses text.
std::string withResponses(const std::string& responses) {
  // The fragment is pasted directly below "responses:", which stands six spaces deep, so its
  // entries must be indented further and alike; the rows use eight spaces.
  return "openapi: 3.1.0\ninfo: {title: T, version: '1'}\ntags: [{name: t}]\npaths:\n  /x:\n    get:\n      operationId: op\n"
         "      tags: [t]\n      responses:\n" +
         responses;
}

// Key order is the order of the status texts, not of writing. With '400' (a string) written before
// 2XX (a number), "2XX" sorts first because '2' comes before '4', so the method returns Double and
// the sample 3.14.
TEST_F(SpringMethods, TheFirstResponseInKeyOrderTypesTheResult) {
  // Leaves three braces open: those of the media type, of the content and of the response, which
  // the row itself opens. Each row therefore writes its schema followed by three closing braces,
  // so {type: string} ends in four.
  const std::string json = "content: {application/json: {schema: ";
  struct Case {
    std::string responses;
    std::string method;  // of the service class; empty when nothing is written
    // May be filled beside a method as well: a warning leaves the method written, while a refusal
    // has an issue and no method.
    std::vector<std::string> issues;
  };
  const std::vector<Case> cases = {
      {"        '404': {description: no}\n        '200': {description: ok, " + json + "{type: string}}}}\n",
       "public String op() {return \"some_string\";}", {}},
      {"        default: {description: ok, " + json + "{type: integer}}}}\n", "public Integer op() {return 42;}", {}},
      {"        '400': {description: no, " + json + "{type: string}}}}\n        2XX: {description: ok, " + json +
           "{type: number}}}}\n",
       "public Double op() {return 3.14;}", {}},
      {"        '200': {description: ok, " + json + "{type: array, items: {type: boolean}}}}}\n",
       "public List<Boolean> op() {return List.of();}", {}},
      {"        '200': {description: ok, " + json + "{}}}}\n", "public Object op() {return java.util.Map.of();}",
       {}},
      {"        '200': {description: ok, " + json + "{type: object, title: Thing, properties: {a: {type: string}}}}}}\n",
       "public Op200ThingResponseDTO op() {return new Op200ThingResponseDTO();}", {}},
      // A free-form object is a map of its members, whatever its title.
      {"        '200': {description: ok, " + json + "{type: object, title: Free}}}}\n",
       "public Map<String, Object> op() {return Map.of();}", {}},
      {"        '204': {description: none}\n", "public void op() {}", {}},
      {"        '201': {description: made, " + json + "{type: integer, format: int64}}}}\n",
       "public Long op() {return 42L;}", {}},
      {"        '200': {description: ok, content: {text/plain: {schema: {type: string}}}}\n", "public void op() {}",
       {"Response has no media type 'application/json', skipping"}},
      {"        '200': {description: ok, content: {'*/*': {schema: {type: string}}}}\n", "public void op() {}",
       {"Response has no media type 'application/json', skipping"}},
      {"        '200': {description: ok, content: {text/plain: {schema: {type: string}}, "
       "application/problem+json: {schema: {type: object, title: Problem, properties: {a: {type: string}}}}}}\n",
       "public Op200ProblemResponseDTO op() {return new Op200ProblemResponseDTO();}", {}},
      {"        '200': {description: ok, content: {application/json: {}}}\n", "",
       {"Response has no schema defined"}},
  };
  for (const Case& row : cases) {
    // Failures are reported from the same lines of expectMethod for every row, so the trace is
    // what tells which row failed.
    SCOPED_TRACE(row.responses);
    // The service class is the file looked at because it shows both the result type and its sample
    // value. The @Override in front ties the match to the start of the method. It must not be
    // added to an empty text, which would no longer mark a refusal.
    expectMethod(withResponses(row.responses), row.issues, "src/main/java/com/zarvane/t/TServiceImpl.java",
                 row.method.empty() ? "" : "@Override\n" + row.method);
  }
}

// A document whose one path /x/{id} holds a POST operation "op" tagged t with the text (parameters
// and request body) and no JSON response.
std::string withInputs(const std::string& inputs) {
  // The fragment stands between the tags and the responses, so it must be indented six spaces and
  // end in a newline, or "responses:" would run on from its last line. The 204 keeps every handler
  // void, and Rec is there for rows that need a record behind a reference. Rows that do not
  // declare the path's id expect no issue about it.
  return "openapi: 3.1.0\ninfo: {title: T, version: '1'}\ntags: [{name: t}]\npaths:\n  /x/{id}:\n    post:\n      operationId: op\n"
         "      tags: [t]\n" +
         inputs + "      responses: {'204': {description: none}}\n"
         "components: {schemas: {Rec: {type: object, properties: {a: {type: string}}}}}\n";
}

// The body comes first, then the parameters as written, whether from path, query, header or
// cookie, and the service call must pass them in that same order. Java names are given along the
// way: with a body present, a query parameter called body becomes body2, page-size takes pageSize,
// and page_size, arriving at the same name, becomes pageSize2. The annotations keep the names of
// the document, since those are what a request carries.
TEST_F(SpringMethods, ArgumentsBindTheBodyThenEachParameterUnderDistinctJavaNames) {
  struct Case {
    std::string inputs;
    // Runs from the return type to the closing brace, so a row checks the bindings and the
    // arguments handed to the service together.
    std::string handler;  // the controller's; empty when nothing is written
    std::vector<std::string> issues;
  };
  // A required parameter is written in the short form @RequestParam("q"), an optional one with
  // name and required=false. The text around a pattern is needed because @Pattern must match the
  // whole value while a schema's pattern may match anywhere: for '^s' and the value "stop", the
  // first part matches nothing, ^s takes the "s" and the last part takes "top". The last rows are
  // refusals: a body or parameter without a schema, and a name with no character usable in Java.
  const std::vector<Case> cases = {
      // Only what is required and admits no null is @NotNull.
      {"      requestBody: {required: true, content: {application/json: {schema: {type: string, maxLength: 9}}}}\n"
       "      parameters:\n"
       "        - {name: id, in: path, required: true, schema: {type: [integer, 'null']}}\n"
       "        - {name: q, in: query, required: true, schema: {type: string}}\n"
       "        - {name: h, in: header, schema: {type: string}}\n"
       "        - {name: c, in: cookie, content: {application/json: {schema: {type: boolean}}}}\n",
       "void handleOp(@RequestBody @NotNull @Size(max = 9) String body, @PathVariable(\"id\") Integer id, "
       "@RequestParam(\"q\") @NotNull String q, @RequestHeader(name=\"h\", required=false) String h, "
       "@CookieValue(name=\"c\", required=false) Boolean c) {\n    this.service.op(body, id, q, h, c);\n}",
       {}},
      // Names meeting in one Java name are numbered, keywords get their stand-ins.
      {"      requestBody: {content: {application/json: {schema: {type: integer}}}}\n"
       "      parameters:\n"
       "        - {name: body, in: query, schema: {type: integer}}\n"
       "        - {name: page-size, in: query, schema: {type: integer}}\n"
       "        - {name: page_size, in: query, schema: {type: integer}}\n"
       "        - {name: class, in: header, schema: {type: integer}}\n",
       "void handleOp(@RequestBody(required=false) Integer body, "
       "@RequestParam(name=\"body\", required=false) Integer body2, "
       "@RequestParam(name=\"page-size\", required=false) Integer pageSize, "
       "@RequestParam(name=\"page_size\", required=false) Integer pageSize2, "
       "@RequestHeader(name=\"class\", required=false) Integer class1) {\n"
       "    this.service.op(body, body2, pageSize, pageSize2, class1);\n}",
       {}},
      // Spring makes no record of a parameter's text: an object arrives as the text itself.
      {"      parameters:\n"
       "        - {name: f, in: query, schema: {type: object, properties: {k: {type: string}}}}\n"
       "        - {name: s, in: cookie, required: true, schema: {type: object}}\n",
       "void handleOp(@RequestParam(name=\"f\", required=false) String f, @CookieValue(\"s\") @NotNull String s) {\n"
       "    this.service.op(f, s);\n}",
       {"Parameter 'f' has an object schema and is bound as its text (String)",
        "Parameter 's' has an object schema and is bound as its text (String)"}},
      // So does a record reached through a "$ref", with keywords beside it or not, and each
      // record of a list, whose bounds hold.
      {"      parameters:\n"
       "        - {name: id, in: path, required: true, schema: {$ref: '#/components/schemas/Rec', required: [a]}}\n"
       "        - {name: m, in: query, schema: {$ref: '#/components/schemas/Rec', minProperties: 1}}\n"
       "        - {name: r, in: header, schema: {$ref: '#/components/schemas/Rec'}}\n"
       "        - {name: l, in: query, schema: {type: array, maxItems: 2, items: {$ref: '#/components/schemas/Rec'}}}\n"
       "        - {name: ll, in: query, schema: {type: array, items: {type: array, items: {type: object}}}}\n",
       "void handleOp(@PathVariable(\"id\") @NotNull String id, @RequestParam(name=\"m\", required=false) String m, "
       "@RequestHeader(name=\"r\", required=false) String r, "
       "@RequestParam(name=\"l\", required=false) @Size(max = 2) List<String> l, "
       "@RequestParam(name=\"ll\", required=false) List<List<String>> ll) {\n    this.service.op(id, m, r, l, ll);\n}",
       {"Parameter 'id' has an object schema and is bound as its text (String)",
        "Parameter 'm' has an object schema and is bound as its text (String)",
        "Parameter 'r' has an object schema and is bound as its text (String)",
        "Parameter 'l' has object items and is bound as their texts (List<String>)",
        "Parameter 'll' has object items and is bound as their texts (List<List<String>>)"}},
      // A pattern goes where a text is bound: not on Integer, nor on Object, which is told of.
      {"      parameters:\n"
       "        - {name: n, in: query, schema: {type: integer, pattern: '^1'}}\n"
       "        - {name: o, in: query, schema: {pattern: '^o'}}\n"
       "        - {name: s, in: query, schema: {type: [string, 'null'], pattern: '^s'}}\n",
       "void handleOp(@RequestParam(name=\"n\", required=false) Integer n, "
       "@RequestParam(name=\"o\", required=false) Object o, "
       "@RequestParam(name=\"s\", required=false) @Pattern(regexp = \"(?s:.*)(?:^s)(?s:.*)\") String s) {\n"
       "    this.service.op(n, o, s);\n}",
       {"The schema is bound as Object, which does not check pattern \"^o\""}},
      // The body's JSON media type: application/json first, else the first named JSON; a range
      // names none.
      {"      requestBody: {content: {'application/json; charset=utf-8': {schema: {type: string}}}}\n",
       "void handleOp(@RequestBody(required=false) String body) {\n    this.service.op(body);\n}", {}},
      {"      requestBody: {content: {text/json: {schema: {type: integer}}, application/json: {schema: {type: string}}}}\n",
       "void handleOp(@RequestBody(required=false) String body) {\n    this.service.op(body);\n}", {}},
      {"      requestBody: {content: {text/plain: {schema: {type: string}}, text/json: {schema: {type: boolean}}}}\n",
       "void handleOp(@RequestBody(required=false) Boolean body) {\n    this.service.op(body);\n}", {}},
      {"      requestBody: {content: {application/vnd.x+json: {schema: {type: object, title: Thing, "
       "properties: {a: {type: string}}}}}}\n",
       "void handleOp(@RequestBody(required=false) @Valid OpThingRequestDTO body) {\n    this.service.op(body);\n}", {}},
      {"      requestBody: {content: {'*/*': {schema: {type: string}}, application/*+json: {schema: {type: string}}}}\n",
       "void handleOp() {\n    this.service.op();\n}", {"Request body has no application/json media type, skipping"}},
      {"      requestBody: {content: {application/json: {}}}\n", "", {"Request body has no schema defined"}},
      {"      parameters: [{name: q, in: query}]\n", "", {"Parameter 'q' has no schema defined"}},
      {"      parameters: [{name: '-', in: query, schema: {type: string}}]\n", "",
       {"Parameter '-' cannot be made a Java name"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.inputs);
    // withInputs fixes the path and the 204, so these two annotations are the same for every row
    // and are added here. They must directly precede the handler. As above, an empty text has to
    // stay empty to mean a refusal.
    expectMethod(withInputs(row.inputs), row.issues, "src/main/java/com/zarvane/t/TController.java",
                 row.handler.empty() ? "" : "@PostMapping(\"/x/{id}\")\n@ResponseStatus(HttpStatus.NO_CONTENT)\n" + row.handler);
  }
}

// Turning off service classes and controller tests removes PetsServiceImpl and PetsControllerTest;
// the application, the record, the controller and the interface it calls remain.
TEST_F(SpringRun, WithoutServiceClassesOnlyTheInterfaceIsWritten) {
  // The conversion to std::string is needed because two character pointers cannot be added. The
  // added keys have the six spaces of the section they continue.
  useConfig(std::string(suffixedConfig) + "      service_classes: false\n      controller_tests: false\n");
  const auto files = generate(petsDocument);
  ASSERT_EQ(error, "");
  std::vector<std::string> paths;
  for (const auto& [path, text] : files) paths.push_back(path);
  // The list is exact, so any additional file fails it. The files come from a map sorted by path,
  // where capitals precede small letters: Application.java stands before domain, and domain before
  // web.
  EXPECT_THAT(paths, ElementsAre("src/main/java/com/zarvane/Application.java",
                                 "src/main/java/com/zarvane/domain/pets/PetsService.java",
                                 "src/main/java/com/zarvane/domain/shared/dto/Pet.java",
                                 "src/main/java/com/zarvane/web/pets/PetsController.java"));
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_spring
