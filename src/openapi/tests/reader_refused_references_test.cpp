// "$ref" members the reader does not follow are named where they stand: one in an object or
// a map that cannot be a reference, one where a text or a list is expected, and references to
// other files, which no command reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/tests/reader_test_support.h"

namespace zarvane::openapi {
namespace {

// Replaces each "@" of the text with the reference object, each "V" word with the version.
std::string filledIn(std::string_view text, std::string_view version, std::string_view reference) {
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '@') {
      filled += R"({"$ref": ")" + std::string(reference) + R"("})";
    } else if (text.substr(at, 3) == "\"V\"") {
      filled += "\"" + std::string(version) + "\"";
      at += 2;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

constexpr std::string_view oneFile = " refers to another file; zarvane reads one file: bundle the description first";

// Every object and map of a description that takes no Reference Object, in 3.0 and in 3.1
// alike, written as one (the "@"): the reference, to a place of the document or to another
// file, is refused at its object, and nothing else is reported.
TEST(ReaderRefusedReferences, ObjectsThatTakeNoReferenceRefuseOne) {
  struct Case {
    std::string_view what, document;
  };
  // A document around the place, with an object for a reference inside it to lead to.
  constexpr std::string_view head = R"({"openapi": "V", "info": {"title": "t", "version": "1"}, "x-place": {}, )";
  const std::vector<Case> cases = {
      {"The info object", R"({"openapi": "V", "info": @})"},
      {"A contact", R"({"openapi": "V", "info": {"title": "t", "version": "1", "contact": @}})"},
      {"A license", R"({"openapi": "V", "info": {"title": "t", "version": "1", "license": @}})"},
      {"A server", R"("servers": [{"url": "/"}, @]})"},
      {"A map of server variables", R"("servers": [{"url": "https://{h}/", "variables": @}]})"},
      {"A server variable", R"("servers": [{"url": "https://{h}/", "variables": {"h": @}}]})"},
      {"A tag", R"("tags": [@]})"},
      {"An external documentation object", R"("tags": [{"name": "n", "externalDocs": @}]})"},
      {"An external documentation object", R"("externalDocs": @})"},
      {"The components object", R"("components": @})"},
      {"The components' schemas map", R"("components": {"schemas": @}})"},
      {"The components' responses map", R"("components": {"responses": @}})"},
      {"The components' parameters map", R"("components": {"parameters": @}})"},
      {"The components' examples map", R"("components": {"examples": @}})"},
      {"The components' requestBodies map", R"("components": {"requestBodies": @}})"},
      {"The components' headers map", R"("components": {"headers": @}})"},
      {"The components' securitySchemes map", R"("components": {"securitySchemes": @}})"},
      {"The components' links map", R"("components": {"links": @}})"},
      {"The components' callbacks map", R"("components": {"callbacks": @}})"},
      {"The components' pathItems map", R"("components": {"pathItems": @}})"},
      {"The paths object", R"("paths": @})"},
      {"A map of webhooks", R"("webhooks": @})"},
      {"An operation", R"("paths": {"/a": {"get": @}}})"},
      {"An operation", R"("paths": {"/a": {"get": {}, "trace": @}}})"},
      {"An operation", R"("webhooks": {"w": {"post": @}}})"},
      {"An operation", R"("components": {"pathItems": {"P": {"put": @}}}})"},
      {"An external documentation object", R"("paths": {"/a": {"get": {"externalDocs": @}}}})"},
      {"A server", R"("paths": {"/a": {"servers": [@]}}})"},
      {"A server", R"("paths": {"/a": {"get": {"servers": [@]}}}})"},
      {"A security requirement", R"("security": [@]})"},
      {"A security requirement", R"("paths": {"/a": {"get": {"security": [@]}}}})"},
      {"A responses object", R"("paths": {"/a": {"get": {"responses": @}}}})"},
      {"A map of callbacks", R"("paths": {"/a": {"get": {"callbacks": @}}}})"},
      {"A callback's path item, which zarvane reads in place only,",
       R"("paths": {"/a": {"get": {"callbacks": {"c": {"{$url}": @}}}}}})"},
      {"A map of media types", R"("paths": {"/a": {"get": {"responses": {"200": {"description": "d", "content": @}}}}}})"},
      {"A map of headers", R"("paths": {"/a": {"get": {"responses": {"200": {"description": "d", "headers": @}}}}}})"},
      {"A map of links", R"("paths": {"/a": {"get": {"responses": {"200": {"description": "d", "links": @}}}}}})"},
      {"A server", R"("components": {"links": {"L": {"operationId": "o", "server": @}}}})"},
      {"A map of media types", R"("paths": {"/a": {"get": {"requestBody": {"content": @}}}}})"},
      {"A map of media types", R"("paths": {"/a": {"parameters": [{"name": "p", "in": "query", "content": @}]}}})"},
      {"A map of media types", R"("components": {"headers": {"H": {"content": @}}}})"},
      {"A media type", R"("components": {"requestBodies": {"B": {"content": {"application/json": @}}}}})"},
      {"A map of encodings", R"("components": {"requestBodies": {"B": {"content": {"text/plain": {"encoding": @}}}}}})"},
      {"An encoding",
       R"("components": {"requestBodies": {"B": {"content": {"text/plain": {"encoding": {"e": @}}}}}}})"},
      {"A map of headers",
       R"("components": {"requestBodies": {"B": {"content": {"text/plain": {"encoding": {"e": {"headers": @}}}}}}}})"},
      {"A map of examples", R"("components": {"responses": {"R": {"content": {"text/plain": {"examples": @}}}}}})"},
      {"A map of examples", R"("components": {"parameters": {"P": {"name": "p", "in": "query", "examples": @}}}})"},
      {"An OAuth flows object", R"("components": {"securitySchemes": {"S": {"type": "oauth2", "flows": @}}}})"},
      {"An OAuth flow", R"("components": {"securitySchemes": {"S": {"type": "oauth2", "flows": {"password": @}}}}})"},
      {"A discriminator", R"("components": {"schemas": {"S": {"discriminator": @}}}})"},
      {"An XML object", R"("components": {"schemas": {"S": {"properties": {"p": {"xml": @}}}}}})"},
      // Members of another kind than an object.
      {"'description'", R"("tags": [{"name": "n", "description": @}]})"},
      {"'title'", R"({"openapi": "V", "info": {"title": @, "version": "1"}})"},
      {"'operationId'", R"("paths": {"/a": {"get": {"operationId": @}}}})"},
      {"'url'", R"("servers": [{"url": @}]})"},
      {"'required'", R"("paths": {"/a": {"get": {"requestBody": {"required": @, "content": {}}}}}})"},
      {"'parameters'", R"("paths": {"/a": {"get": {"parameters": @}}}})"},
      {"'enum'", R"("components": {"schemas": {"S": {"enum": @}}}})"},
      {"'properties'", R"("components": {"schemas": {"S": {"properties": @}}}})"},
      {"'$defs'", R"("components": {"schemas": {"S": {"$defs": @}}}})"},
      {"'dependentRequired'", R"("components": {"schemas": {"S": {"dependentRequired": @}}}})"},
      {"'type'", R"("components": {"schemas": {"S": {"type": @}}}})"},
      {"'url'", R"("components": {"links": {"L": {"operationId": "o", "server": {"url": @}}}}})"},
      {"'S'", R"("components": {"securitySchemes": {"S": {"type": "http", "scheme": "bearer"}}}, "security": [{"S": @}]})"},
      {"'read'",
       R"("components": {"securitySchemes": {"S": {"type": "oauth2", "flows": {"password": {"tokenUrl": "/t", "scopes": {"read": @}}}}}}})"},
      {"'one'", R"("components": {"schemas": {"S": {"discriminator": {"propertyName": "p", "mapping": {"one": @}}}}}})"},
      {"'mapping'", R"("components": {"schemas": {"S": {"discriminator": {"propertyName": "p", "mapping": @}}}}})"},
      {"'scopes'",
       R"("components": {"securitySchemes": {"S": {"type": "oauth2", "flows": {"password": {"tokenUrl": "/t", "scopes": @}}}}}})"},
      {"'a'", R"("components": {"schemas": {"S": {"dependentRequired": {"a": @}}}}})"},
      // Entries of lists of texts.
      {"An entry of 'tags'", R"("paths": {"/a": {"get": {"tags": ["a", @]}}}})"},
      {"An entry of 'required'", R"("components": {"schemas": {"S": {"required": ["a", @]}}}})"},
      {"An entry of 'type'", R"("components": {"schemas": {"S": {"type": ["string", @]}}}})"},
      {"An entry of 'a'", R"("components": {"schemas": {"S": {"dependentRequired": {"a": ["b", @]}}}}})"},
      {"An entry of 'enum'", R"("servers": [{"url": "https://{h}/", "variables": {"h": {"default": "a", "enum": ["a", @]}}}]})"},
      {"An entry of 'S'",
       R"("components": {"securitySchemes": {"S": {"type": "http", "scheme": "bearer"}}}, "security": [{"S": ["a", @]}]})"},
  };
  for (const std::string_view version : {"3.0.3", "3.1.0"}) {
    for (const std::string_view reference : {"#/x-place", "common/paths.yaml#/x", "https://example.com/a.json"}) {
      for (const Case& testCase : cases) {
        const std::string document =
            testCase.document.starts_with('{') ? std::string(testCase.document) : std::string(head) + std::string(testCase.document);
        const std::string text = filledIn(document, version, reference);
        SCOPED_TRACE(text);
        // The place of the object that holds the "$ref", counted in characters from 1.
        const std::size_t column = text.find(R"({"$ref")") + 1;
        const std::string message = std::string(testCase.what) + " cannot be a reference: " + std::string(reference) +
                                    (reference.starts_with('#') ? "" : std::string(oneFile));
        EXPECT_EQ(issuesOf(*readJson(text)),
                  (std::vector<std::string>{message + " at (1, " + std::to_string(column) + ")"}));
      }
    }
  }
  // The document itself.
  EXPECT_EQ(issuesOf(*readJson(R"({"$ref": "base.json", "openapi": "3.1.0"})")),
            (std::vector<std::string>{"The OpenAPI object cannot be a reference: base.json" + std::string(oneFile) +
                                      " at (1, 1)"}));
}

// A "$ref" with a text of another kind, or beside other members, is refused alike; an object
// read in place of a reference that the version allows is not.
TEST(ReaderRefusedReferences, RefusalsNameTheReferenceAsWritten) {
  for (const std::string_view text : {"5", R"("")"}) {
    EXPECT_EQ(issuesOf(*readJson(R"({"paths": {"/a": {"get": {"$ref": )" + std::string(text) + "}}}}")),
              (std::vector<std::string>{"An operation cannot be a reference at (1, 26)"}));
  }
  EXPECT_EQ(issuesOf(*readJson(
                R"({"paths": {"/a": {"get": {"summary": "s", "$ref": "#/x", "responses": {"200": {"description": "d"}}}}}})")),
            (std::vector<std::string>{"An operation cannot be a reference: #/x at (1, 26)"}));
  // Each refused operation is reported; the path item's other operations are read.
  auto result = readJson(R"({"paths": {"/a": {"get": {"$ref": "a.yml"}, "post": {"$ref": "b.yml"}, "put": {}}}})");
  EXPECT_EQ(issuesOf(*result), (std::vector<std::string>{
                                   "An operation cannot be a reference: a.yml" + std::string(oneFile) + " at (1, 26)",
                                   "An operation cannot be a reference: b.yml" + std::string(oneFile) + " at (1, 53)",
                               }));
  // Places that take a reference read one to an object of the document in place, without a
  // refusal: a path item of paths and webhooks, and each entry that may be a Reference Object.
  // A property named "$ref" that holds a schema is a property.
  EXPECT_TRUE(readJson(R"({"components": {"schemas": {"S": {"properties": {"$ref": {"type": "string"}}}}}})")
                  ->issues.empty());
  EXPECT_TRUE(readJson(R"({"x-item": {"get": {"responses": {"200": {"$ref": "#/x-response"}}, "parameters": [{"$ref": "#/x-parameter"}], "requestBody": {"$ref": "#/x-body"}}}, "x-response": {"description": "d", "headers": {"h": {"$ref": "#/x-header"}}, "links": {"l": {"$ref": "#/x-link"}}}, "x-parameter": {"name": "p", "in": "query"}, "x-body": {"content": {"text/plain": {"examples": {"e": {"$ref": "#/x-example"}}}}}, "x-header": {}, "x-link": {}, "x-example": {}, "paths": {"/a": {"$ref": "#/x-item"}}, "webhooks": {"w": {"$ref": "#/x-item"}}})")
                  ->issues.empty());
}

// A path item that is a reference is the referenced one alone: its operations, parameters and
// servers written beside the "$ref" are refused, each where it stands and in line order, in
// paths, webhooks and the components alike; its texts and extensions stay the reference's.
TEST(ReaderRefusedReferences, MembersBesideAPathItemReferenceAreRefused) {
  const std::string beside = "' cannot stand beside a path item's $ref, which zarvane reads alone: ";
  for (const std::string_view version : {"3.0.3", "3.1.0"}) {
    for (const std::string_view place : {"paths:\n  /a:\n", "webhooks:\n  w:\n", "components:\n  pathItems:\n    Q:\n"}) {
      SCOPED_TRACE(std::string(version) + " " + std::string(place));
      const std::string indent(place.starts_with('c') ? 6 : 4, ' ');
      const std::string document = "openapi: " + std::string(version) + "\ninfo: {title: t, version: '1'}\n" +
                                   std::string(place) + indent + "post: {}\n" + indent + "$ref: '#/x-item'\n" +
                                   indent + "summary: s\n" + indent + "servers: [{url: /}]\n" + indent +
                                   "x-note: n\n" + indent + "get: {}\n" + indent + "parameters: []\n" +
                                   "x-item: {delete: {responses: {'204': {description: gone}}}}\n";
      const auto column = [&](int extra) { return std::to_string(indent.size() + 1 + extra); };
      const int line = place.starts_with('c') ? 6 : 5;
      EXPECT_EQ(issuesOf(*readFromString(document, FileFormat::YAML)),
                (std::vector<std::string>{
                    "'post" + beside + "#/x-item at (" + std::to_string(line) + ", " + column(6) + ")",
                    "'servers" + beside + "#/x-item at (" + std::to_string(line + 3) + ", " + column(9) + ")",
                    "'get" + beside + "#/x-item at (" + std::to_string(line + 5) + ", " + column(5) + ")",
                    "'parameters" + beside + "#/x-item at (" + std::to_string(line + 6) + ", " + column(12) + ")",
                }));
    }
  }
  // Beside a reference to another file, which is named as such too.
  EXPECT_EQ(issuesOf(*readJson(R"({"paths": {"/a": {"$ref": "a.yaml", "get": {}}}})")),
            (std::vector<std::string>{"'get" + beside + "a.yaml at (1, 44)",
                                      "Reference a.yaml" + std::string(oneFile) + " at (1, 18)"}));
}

// The split root of a description written as many files: each file its references name is
// reported once, at its first reference in line order, with how many name it; a pointer into
// the document that finds nothing keeps its own words.
TEST(ReaderRefusedReferences, ReferencesToOtherFilesAreReportedOncePerFileInLineOrder) {
  const std::string document = R"(openapi: 3.1.0
info: {title: Split, version: '1'}
paths:
  /customers:
    $ref: paths/customers.yaml
  /customers/{id}:
    get:
      parameters:
        - $ref: ./resources/common.yaml#/Id
        - $ref: '#/components/parameters/Missing'
        - $ref: '#/components/parameters/Page'
      responses:
        '200':
          content:
            application/json:
              schema: {$ref: ./resources/customer.yaml}
        '404': {$ref: ./resources/common.yaml#/NotFound}
        default:
          content:
            application/json:
              schema:
                type: object
                properties:
                  error: {$ref: '#/components/schemas/Nowhere'}
                  when: {$ref: ./resources/common.yaml#/Time}
                  who: {$ref: '#/components/schemas/Customer'}
components:
  schemas:
    Customer: {$ref: ./resources/customer.yaml}
  parameters:
    Page: {$ref: ./resources/paging.yaml#/Page}
    Again: {$ref: '#/components/parameters/Page'}
    Size: {$ref: '#/x-size'}
x-size: {$ref: ./resources/paging.yaml#/Size}
)";
  const std::string other = std::string(oneFile);
  auto result = readFromString(document, FileFormat::YAML);
  // A reference into the document that leads on to another file is one to that file; the
  // count is of the "$ref" texts that name the file, each once however many lead to it.
  EXPECT_EQ(issuesOf(*result), (std::vector<std::string>{
                                   "Unresolved reference: #/components/parameters/Missing at (10, 11)",
                                   "Unresolved references found at (24, 26)",
                                   "Unresolved reference: #/components/schemas/Nowhere at (24, 26)",
                                   "Reference paths/customers.yaml" + other + " at (5, 5)",
                                   "Reference ./resources/common.yaml#/Id" + other +
                                       " (3 references to ./resources/common.yaml) at (9, 11)",
                                   "Reference ./resources/paging.yaml#/Page" + other +
                                       " (2 references to ./resources/paging.yaml) at (11, 11)",
                                   "Reference ./resources/customer.yaml" + other +
                                       " (2 references to ./resources/customer.yaml) at (16, 23)",
                               }));
  // The component made for the reference is kept, with no target.
  ASSERT_NE(result->api->components()->schema("Customer"), nullptr);
  // A file is one however a relative path spells it, and named as its first reference does;
  // a path that leads elsewhere, or a URL, is another file.
  EXPECT_EQ(issuesOf(*readJson(
                R"({"paths": {"/a": {"$ref": "./a.yaml"}, "/b": {"$ref": "a.yaml#/b"}, "/c": {"$ref": "x/../a.yaml"},)"
                R"( "/d": {"$ref": "../a.yaml"}, "/e": {"$ref": "https://h/./a.yaml"}}})")),
            (std::vector<std::string>{
                "Reference ./a.yaml" + other + " (3 references to ./a.yaml) at (1, 18)",
                "Reference ../a.yaml" + other + " at (1, 106)",
                "Reference https://h/./a.yaml" + other + " at (1, 135)",
            }));
}

// A checked read refuses a document with a reference it did not follow, and so does one that
// tolerates problems which lose nothing: what the reference stands for is not in the model.
TEST(ReaderRefusedReferences, ReadsThatTakeTheWholeDocumentRefuseThem) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "refused_references_test.yaml";
  for (const std::string_view place : {"get: {$ref: 'operations/get.yaml'}",
                                       "get: {responses: {'200': {$ref: 'responses.yaml#/ok'}}}"}) {
    SCOPED_TRACE(place);
    std::ofstream(file) << "openapi: 3.0.3\ninfo: {title: t, version: '1'}\npaths:\n  /a:\n    " << place << "\n";
    EXPECT_THROW(checkedReadFromFile(file), std::runtime_error);
    EXPECT_THROW(uncheckedReadFromFile(file, ""), std::runtime_error);
  }
  std::filesystem::remove(file);
}

// A component that fails to read is the one problem reported: the components after it are
// read, and a security scheme they declare is one the requirements may name.
TEST(ReaderRefusedReferences, AComponentThatFailsCostsItselfAlone) {
  for (const std::string_view failing : {"parameters: {p: 5}", "headers: {h: 5}", "requestBodies: {b: 5}",
                                         "parameters: {p: {in: body, name: n}}"}) {
    SCOPED_TRACE(failing);
    auto result = readFromString("openapi: 3.1.0\ninfo: {title: t, version: '1'}\ncomponents:\n  " +
                                     std::string(failing) +
                                     "\n  securitySchemes:\n    bearerAuth: {type: http, scheme: bearer}\n"
                                     "security:\n  - bearerAuth: []\n",
                                 FileFormat::YAML);
    ASSERT_EQ(result->issues.size(), 1U) << issuesOf(*result).back();
    EXPECT_EQ(result->issues[0].pos.line, 4);
    EXPECT_NE(result->api->components()->securityScheme("bearerAuth"), nullptr);
  }
  // A scheme that fails is reported where it stands, not again where a requirement names it;
  // one no component declares is.
  auto result = readFromString(
      "openapi: 3.1.0\ninfo: {title: t, version: '1'}\ncomponents:\n  securitySchemes:\n"
      "    broken: {type: magic}\n    bearerAuth: {type: http, scheme: bearer}\n"
      "security:\n  - {broken: [], bearerAuth: [], missing: []}\n",
      FileFormat::YAML);
  EXPECT_EQ(issuesOf(*result), (std::vector<std::string>{"Invalid security scheme type: magic at (5, 20)",
                                                         "Invalid security scheme name: missing at (8, 43)"}));
}

}  // namespace
}  // namespace zarvane::openapi
