/*
 * Checks the request samples of the documentation pages, from the choice of a server to the
 * finished cURL and fetch texts, and the example values shown for media types and responses. Most
 * tests write a small OpenAPI document inline or load pets.yaml, pick an operation by a key such
 * as "get /pets" and pass it with its default server to buildRequestExample. The result holds
 * method, URL, headers and body, from which curlText and fetchText each write their text, so both
 * describe the same request. Expected texts are compared whole where quoting, line breaks and
 * field order matter. Other tests call the URL, header and sample builders directly.
 */
#include "openapi_generator_doc_html/src/request_examples.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/server.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::TestDocument;

// The operation's servers win over those of the path item, and these over the document's; lists
// are not merged, and the first entry of the chosen list counts. Each server URL says where it was
// declared, so a wrong level shows in the failure message.
TEST(FindDefaultServer, TakesTheNearestServersOrTheRoot) {
  const TestDocument document(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: /document}]
paths:
  /own:
    servers: [{url: /item}]
    get: {servers: [{url: /operation}], responses: {'200': {description: ok}}}
  /item:
    servers: [{url: /first}, {url: /second}]
    get: {responses: {'200': {description: ok}}}
  /document:
    get: {responses: {'200': {description: ok}}}
)");
  for (const auto& [operation, url] : std::vector<std::pair<std::string, std::string>>{
           {"get /own", "/operation"}, {"get /item", "/first"}, {"get /document", "/document"}}) {
    EXPECT_EQ(findDefaultServer(document.operation(operation))->url(), url) << operation;
  }
}

// The result can be used without a null check here: with no servers declared anywhere it is still
// a server, with the URL "/". Joined to "/pets" this gives '/pets' and not '//pets'. A GET without
// a body needs no -X, as that is curl's own default.
TEST(FindDefaultServer, WithServersNowhereTakesTheRootPath) {
  const TestDocument document("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths:\n"
                              "  /pets:\n    get: {responses: {'200': {description: ok}}}\n");
  const auto pets = document.operation("get /pets");
  EXPECT_EQ(findDefaultServer(pets)->url(), "/");
  EXPECT_EQ(curlText(buildRequestExample(pets, findDefaultServer(pets), true)), "curl -L \\\n  '/pets'");
}

TEST(BuildUrl, JoinsServerPathAndQueryPlaceholders) {
  const auto document = TestDocument::fromFile("pets.yaml");
  // The operation supplies just the parameters, its path is replaced by the case. The default "get
  // /pets" adds no query, so the cases that leave it out show the joined server and path alone.
  struct Case {
    std::string server, path, url;
    std::string operation = "get /pets";
  };
  // This operation has the query parameter limit, which appears as "limit=LIMIT".
  const std::string withQuery = "post /pets/{petId}";
  // Placeholders come from the parameter's name in upper case with words split by "_": petId gives
  // PET_ID, "ids[]" gives IDS and "file%20name" gives FILE_NAME. In the last case server and path
  // are joined before the URL is split: "/api#v1/items" has its fragment start at "#", so the
  // query goes in right after "/api" and "/items" stays behind in the fragment. Likewise a "?"
  // after a "#" is fragment text and starts no query.
  for (const auto& [server, path, url, operationKey] : std::vector<Case>{
           // One "/" between server and path, with or without the server's final ones, as the
           // fetch client joins them.
           {"/base/", "/a", "/base/a"},
           {"/base", "/a", "/base/a"},
           {"/base", "a", "/base/a"},
           {"/base/", "a", "/base/a"},
           {"/base//", "/a", "/base/a"},
           {"https://api.example.com/", "/pets", "https://api.example.com/pets"},
           {"https://api.example.com", "/pets", "https://api.example.com/pets"},
           {"https://localhost//", "/v1/{petId}", "https://localhost/v1/PET_ID"},
           {"/", "/a", "/a"},  // not "//a", which would name the host "a"
           {"/", "a", "/a"},
           {"//", "/a", "/a"},
           {"/{stage}/api", "/a", "/prod/api/a"},
           {"/api/{stage}", "/a", "/api/prod/a"},
           {"/api/{stage}/", "/a", "/api/prod/a"},
           // Defaults stand as written, ":" and "/" too: a URI template would encode them.
           {"{protocol}://{hostpath}", "/movie", "http://localhost:7878/movie"},
           {"http://localhost{base}", "/movie", "http://localhost/api/v3/movie"},
           {"http://localhost{base}/", "/movie/{petId}", "http://localhost/api/v3/movie/PET_ID"},
           // ... but a byte no URL holds as it is gets percent-encoded, an escape stays one.
           {"https://x/{space}/{word}", "/a", "https://x/my%20api/caf%C3%A9/a"},
           {"https://x/{escape}", "/a", "https://x/%2F%25zz%22%3C%3E%60/a"},
           {"https://example.com", "/pets/{petId}", "https://example.com/pets/PET_ID"},
           {"", "/items/{ids[]}/{file%20name}", "/items/IDS/FILE_NAME"},
           {"", "/{a}{b}/{x-request-id}", "/AB/X_REQUEST_ID"},
           // A "?" or "#" in the URL starts its query or fragment, as the fetch client parses
           // it: the query parameters join that query and go before the fragment.
           {"/api", "/files/{petId}#add_link", "/api/files/PET_ID?limit=LIMIT#add_link", withQuery},
           {"/api", "/items?beta=true", "/api/items?beta=true&limit=LIMIT", withQuery},
           {"/api", "/items?beta=true#top", "/api/items?beta=true&limit=LIMIT#top", withQuery},
           {"/api", "/items?", "/api/items?limit=LIMIT", withQuery},
           {"/api", "/items#top?view=all", "/api/items?limit=LIMIT#top?view=all", withQuery},
           {"/api#v1", "/items", "/api?limit=LIMIT#v1/items", withQuery},
       }) {
    SCOPED_TRACE(server + " " + path);
    openapi::Server model(nullptr, server);
    // Every case goes through the whole table; the null check passes over names the model has no
    // variable for. In the value of "escape", "%2F" is a valid escape and stays, while "%zz" is
    // none, so its "%" becomes "%25". The two bytes that end "word" are one letter in UTF-8 and
    // are encoded byte by byte as %C3%A9.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"stage", "prod"},
             {"protocol", "http"},
             {"hostpath", "localhost:7878"},
             {"base", "/api/v3"},
             {"space", "my api"},
             {"word", "caf\xC3\xA9"},
             {"escape", "%2F%zz\"<>`"}}) {
      if (auto* variable = model.variable(name)) variable->setDefaultValue(value);
    }
    auto operation = document.operation(operationKey);
    // Changes the path of the local operation value only; its parameters still come from
    // pets.yaml.
    operation.path = path;
    EXPECT_EQ(buildUrl(operation, &model), url);
  }
}

// The "+" after the name is not allowed inside a URI template expression. buildUrl throws a
// NodeError then instead of returning a URL with the braces left in, so a caller has to expect the
// exception.
TEST(BuildUrl, APathThatIsNoUriTemplateFailsAsASampleDoes) {
  const auto document = TestDocument::fromFile("pets.yaml");
  const openapi::Server server(nullptr, "/api");
  auto operation = document.operation("get /pets");
  operation.path = "/items/{proxy+}";
  EXPECT_THROW(buildUrl(operation, &server), openapi::NodeError);
}

// Header parameters of the same operation must stay out of the URL. Query names are
// percent-encoded, so "ids[]" is written "ids%5B%5D", while its placeholder drops the brackets.
TEST(BuildUrl, AddsQueryParametersOnly) {
  const auto document = TestDocument::fromFile("pets.yaml");
  const openapi::Server server(nullptr, "/api");
  EXPECT_EQ(buildUrl(document.operation("post /pets/{petId}"), &server), "/api/pets/PET_ID?limit=LIMIT");
  EXPECT_EQ(buildUrl(document.operation("put /pets/{petId}"), &server),
            "/api/pets/PET_ID?status-code=STATUS_CODE&ids%5B%5D=IDS");
}

// buildHeaders adds to the map it is given. The map starts with the content type a body would have
// set, and the operation's own header parameter replaces it under the same key, so the header is
// sent once.
TEST(BuildHeaders, AddsHeaderParametersInHeaderCaseOverTheBodysContentType) {
  const auto document = TestDocument::fromFile("pets.yaml");
  HeaderMap headers{{"Content-Type", "application/json"}};
  buildHeaders(document.operation("put /pets/{petId}").operation, headers);
  EXPECT_EQ(headers, (HeaderMap{{"Content-Type", "CONTENT_TYPE"}, {"X-Request-Id", "X_REQUEST_ID"}}));
}

TEST(RequestTexts, WriteCurlAndFetchForEachKindOfOperation) {
  const auto document = TestDocument::fromFile("pets.yaml");
  // The flag generated tells whether the body was made from the schema; it is false both for a
  // body taken from an example and for an operation without a body.
  struct Case {
    std::string operation, curl, fetch;
    bool generated;
  };
  // The texts leave out what the tools do by themselves: a GET without a body has no -X and no
  // options object, and HEAD has to be named in both. The URL is quoted for the shell as well,
  // where a bare "&" between two query parameters would end the command.
  for (const auto& [operation, curl, fetch, generated] : std::vector<Case>{
           {"post /pets/{petId}",
            "curl -L \\\n"
            "  -X POST \\\n"
            "  -H 'Content-Type: application/json' \\\n"
            "  -H 'X-Trace: X_TRACE' \\\n"
            "  '/api/pets/PET_ID?limit=LIMIT' \\\n"
            "  -d '{\"name\":\"Rex\"}'",
            "const response = await fetch('/api/pets/PET_ID?limit=LIMIT', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/json',\n"
            "    'X-Trace': 'X_TRACE',\n"
            "  },\n"
            "  body: JSON.stringify({\"name\":\"Rex\"})\n"
            "});",
            false},
           // No example: the body is made from the schema.
           {"put /pets/{petId}",
            "curl -L \\\n"
            "  -X PUT \\\n"
            "  -H 'Content-Type: CONTENT_TYPE' \\\n"
            "  -H 'X-Request-Id: X_REQUEST_ID' \\\n"
            "  '/api/pets/PET_ID?status-code=STATUS_CODE&ids%5B%5D=IDS' \\\n"
            "  -d '{\"name\":\"Rex\"}'",
            "const response = await fetch('/api/pets/PET_ID?status-code=STATUS_CODE&ids%5B%5D=IDS', {\n"
            "  method: 'PUT',\n"
            "  headers: {\n"
            "    'Content-Type': 'CONTENT_TYPE',\n"
            "    'X-Request-Id': 'X_REQUEST_ID',\n"
            "  },\n"
            "  body: JSON.stringify({\"name\":\"Rex\"})\n"
            "});",
            true},
           {"get /pets", "curl -L \\\n  '/api/pets'", "const response = await fetch('/api/pets');\nconst json = await response.json();", false},
           {"head /pets", "curl -L \\\n  -X HEAD \\\n  '/api/pets'",
            "const response = await fetch('/api/pets', {\n  method: 'HEAD',\n});", false},
       }) {
    SCOPED_TRACE(operation);
    const auto info = document.operation(operation);
    const RequestExample request = buildRequestExample(info, findDefaultServer(info), true);
    EXPECT_EQ(curlText(request), curl);
    EXPECT_EQ(fetchText(request), fetch);
    // The body is optional, so it is tested before its flag is read; no body counts as not
    // generated.
    EXPECT_EQ(request.body && request.body->generated, generated);
  }
}

// The fetch text reads a JSON body only where a success response (2XX, else the default one)
// has JSON content, whatever the method but HEAD, whose answer has no body: reading an empty
// one as JSON throws where the operation succeeded.
TEST(RequestTexts, FetchReadsJsonOnlyWhereASuccessAnswersIt) {
  // Each method holds one situation. DELETE has a success without content beside JSON errors, POST
  // has JSON in just one of its two successes and under a "+json" name with a parameter, PATCH
  // reaches its JSON through a reference under the range 2XX, and OPTIONS has nothing but a
  // default response.
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /a:
    get:
      responses:
        '200': {description: ok, content: {application/json: {schema: {type: object}}}}
    delete:
      responses:
        '204': {description: gone}
        '404': {description: no, content: {application/json: {schema: {type: object}}}}
        default: {description: error, content: {application/json: {schema: {type: object}}}}
    post:
      responses:
        '202': {description: queued}
        '201': {description: made, content: {'application/problem+json; charset=utf-8': {}}}
    put:
      responses:
        '202': {description: queued}
    patch:
      responses:
        2XX: {$ref: '#/components/responses/Json'}
    head:
      responses:
        '200': {description: ok, content: {application/json: {schema: {type: object}}}}
    options:
      responses:
        default: {description: any, content: {application/vnd.api+json: {}}}
    trace:
      responses:
        '200': {description: text, content: {text/plain: {}, 'application/*+json': {}}}
components:
  responses:
    Json: {description: ok, content: {application/json: {}}}
)");
  // For "delete /a" the 204 is a success response, so the default one is not consulted although it
  // has JSON. For "options /a" there is no 2XX, and the default one decides. For "post /a" the 201
  // is enough, though the 202 written before it has no content.
  for (const auto& [operation, reads] : std::vector<std::pair<std::string, bool>>{
           {"get /a", true},
           {"delete /a", false},  // the default and the 404 answer no success
           {"post /a", true},
           {"put /a", false},
           {"patch /a", true},
           {"head /a", false},
           {"options /a", true},
           {"trace /a", false},  // a range names no one type
       }) {
    SCOPED_TRACE(operation);
    const auto info = document.operation(operation);
    const std::string text = fetchText(buildRequestExample(info, findDefaultServer(info), true));
    // The two checks complete each other. A text that reads JSON ends with the json() line; any
    // other must end with the fetch call itself, either after an options object with "});" or
    // after a bare URL with "');", so no different last line can slip through.
    EXPECT_EQ(text.ends_with(");\nconst json = await response.json();"), reads) << text;
    EXPECT_EQ(text.ends_with("});") || text.ends_with("');"), !reads) << text;
  }
}

// Form bodies send their fields: texts as they are, other values as JSON, an array's elements
// one by one and a binary part from the file the reader names, a null not at all (a form has
// no null to send); JSON wins over a form, and a URL-encoded form over a multipart one.
TEST(RequestTexts, SendTheFieldsOfFormBodies) {
  // Entries whose example holds "ignored" must lose against another media type of the same body,
  // so that word in an output shows a wrong choice. The binary fields of the upload are declared
  // inside an allOf, and one of them by its array items, so they are found only by looking through
  // both.
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /token:
    post:
      requestBody:
        content:
          multipart/form-data: {example: {ignored: x}}
          application/x-www-form-urlencoded:
            example: {grant_type: code, "a b": "x&y", scope: [read, null, write], limit: 2, state: null}
      responses: {'200': {description: ok}}
  /upload:
    put:
      requestBody:
        content:
          multipart/form-data:
            schema:
              allOf:
                - properties:
                    photo: {type: string, format: binary}
                    more: {type: array, items: {contentMediaType: image/png}}
            example: {id: 7, photo: bytes, note: "@etc", more: [a], tags: {a: 1}, stream: null}
      responses: {'200': {description: ok}}
  /json:
    post:
      requestBody:
        content:
          multipart/form-data: {example: {ignored: x}}
          application/json: {example: {a: 1}}
          text/json: {example: {ignored: x}}
      responses: {'200': {description: ok}}
  /problem:
    post:
      requestBody:
        content:
          application/x-www-form-urlencoded: {example: {ignored: x}}
          '*/*': {example: {ignored: x}}
          'application/problem+json; charset=utf-8': {example: {b: 2}}
      responses: {'200': {description: ok}}
  /any:
    post:
      requestBody:
        content:
          '*/*': {example: {sent: x}}
      responses: {'200': {description: ok}}
)");
  // Fields come out in the order of their names, not as the example writes them: "a b" stands
  // before "grant_type". An array gives one entry per element under the same name, and the null in
  // scope as well as the null state disappear.
  struct Case {
    std::string operation, curl, fetch;
  };
  // curl's --data-urlencode encodes only what follows the first "=", so the name "a b" must
  // already be written as "a%20b" while "x&y" stays plain. URLSearchParams encodes both itself and
  // gets them raw. In the upload, --form-string keeps "@etc" a text, where -F would read a file of
  // that name. No Content-Type is written for multipart, since curl and fetch have to add the
  // boundary to it themselves.
  for (const auto& [operation, curl, fetch] : std::vector<Case>{
           {"post /token",
            "curl -L \\\n"
            "  -X POST \\\n"
            "  -H 'Content-Type: application/x-www-form-urlencoded' \\\n"
            "  '/token' \\\n"
            "  --data-urlencode 'a%20b=x&y' \\\n"
            "  --data-urlencode 'grant_type=code' \\\n"
            "  --data-urlencode 'limit=2' \\\n"
            "  --data-urlencode 'scope=read' \\\n"
            "  --data-urlencode 'scope=write'",
            "const response = await fetch('/token', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/x-www-form-urlencoded',\n"
            "  },\n"
            "  body: new URLSearchParams([\n"
            "    ['a b', 'x&y'],\n"
            "    ['grant_type', 'code'],\n"
            "    ['limit', '2'],\n"
            "    ['scope', 'read'],\n"
            "    ['scope', 'write'],\n"
            "  ])\n"
            "});"},
           {"put /upload",
            "curl -L \\\n"
            "  -X PUT \\\n"
            "  '/upload' \\\n"
            "  --form-string 'id=7' \\\n"
            "  -F 'more=@file' \\\n"
            "  --form-string 'note=@etc' \\\n"
            "  -F 'photo=@file' \\\n"
            "  --form-string 'tags={\"a\":1}'",
            "const form = new FormData();\n"
            "form.append('id', '7');\n"
            "form.append('more', new Blob(['file contents']), 'file');\n"
            "form.append('note', '@etc');\n"
            "form.append('photo', new Blob(['file contents']), 'file');\n"
            "form.append('tags', '{\"a\":1}');\n"
            "const response = await fetch('/upload', {\n"
            "  method: 'PUT',\n"
            "  body: form\n"
            "});"},
           {"post /json",
            "curl -L \\\n  -X POST \\\n  -H 'Content-Type: application/json' \\\n  '/json' \\\n  -d '{\"a\":1}'",
            "const response = await fetch('/json', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/json',\n"
            "  },\n"
            "  body: JSON.stringify({\"a\":1})\n"
            "});"},
           {"post /problem",
            "curl -L \\\n  -X POST \\\n  -H 'Content-Type: application/problem+json; charset=utf-8' \\\n  '/problem' \\\n"
            "  -d '{\"b\":2}'",
            "const response = await fetch('/problem', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/problem+json; charset=utf-8',\n"
            "  },\n"
            "  body: JSON.stringify({\"b\":2})\n"
            "});"},
           // A range names no one type: a structured value goes as JSON.
           {"post /any",
            "curl -L \\\n  -X POST \\\n  -H 'Content-Type: application/json' \\\n  '/any' \\\n  -d '{\"sent\":\"x\"}'",
            "const response = await fetch('/any', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/json',\n"
            "  },\n"
            "  body: JSON.stringify({\"sent\":\"x\"})\n"
            "});"},
       }) {
    SCOPED_TRACE(operation);
    const auto info = document.operation(operation);
    const RequestExample request = buildRequestExample(info, findDefaultServer(info), true);
    // Both texts are written from the same request value, so a field missing in just one of them
    // points to its writer and not to the building of the request.
    EXPECT_EQ(curlText(request), curl);
    EXPECT_EQ(fetchText(request), fetch);
  }
}

// A body that is neither JSON by name nor a form goes as its media type says: a binary type
// or schema as the bytes of a file the reader names; a text type as its text; under a range,
// which names no one type, a string as text/plain and any other value as JSON. A body of
// another type (XML) is left out, as is a text body without a sample.
TEST(BuildRequestExample, SendsEachBodyAsItsMediaTypeSays) {
  // The paths group the cases: ranges under /x, text and XML types under /text, binary types under
  // /bytes, keys with other spelling or order under /spelled, and ranges that meet binary schemas
  // under /ranges. Single-value enums fix what the generator can produce, so "post /x" must give
  // {"a":3}.
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /x:
    post:
      requestBody:
        content: {'*/*': {schema: {type: object, required: [a], properties: {a: {type: integer, enum: [3]}}}}}
      responses: {'200': {description: ok}}
    put:
      requestBody:
        content: {'application/*': {example: 12}}
      responses: {'200': {description: ok}}
    patch:
      requestBody:
        content: {'*/*': {schema: {type: string, enum: [word]}}}
      responses: {'200': {description: ok}}
    delete:
      requestBody:
        content: {'*/*': {schema: {type: string, format: binary}}}
      responses: {'200': {description: ok}}
    options:
      requestBody:
        content: {'*/*': {}}
      responses: {'200': {description: ok}}
    head:
      requestBody:
        content: {'text/*': {example: [1]}}
      responses: {'200': {description: ok}}
  /text:
    post:
      requestBody:
        content: {'text/plain; charset=utf-8': {example: "it's @one\nline"}}
      responses: {'200': {description: ok}}
    put:
      requestBody:
        content: {text/csv: {example: [[1, 2]]}}
      responses: {'200': {description: ok}}
    patch:
      requestBody:
        content: {application/xml: {schema: {type: string, enum: [<a/>]}}}
      responses: {'200': {description: ok}}
    delete:
      requestBody:
        content: {text/plain: {schema: {type: string, format: binary}}}
      responses: {'200': {description: ok}}
    options:
      requestBody:
        content: {text/plain: {}}
      responses: {'200': {description: ok}}
  /bytes:
    post:
      requestBody:
        content: {application/octet-stream: {schema: {type: string}}}
      responses: {'200': {description: ok}}
    put:
      requestBody:
        content: {image/png: {}}
      responses: {'200': {description: ok}}
    patch:
      requestBody:
        content: {application/xml: {schema: {type: object, properties: {a: {type: integer}}}}}
      responses: {'200': {description: ok}}
    delete:
      requestBody:
        content: {application/pdf: {schema: {type: string, contentMediaType: application/pdf}}}
      responses: {'200': {description: ok}}
    options:
      requestBody:
        content: {audio/mpeg: {schema: {type: string}}}
      responses: {'200': {description: ok}}
    head:
      requestBody:
        content: {application/json: {schema: {type: string, format: binary}, example: x}}
      responses: {'200': {description: ok}}
  /spelled:
    post:
      requestBody:
        content:
          application/octet-stream: {}
          'Application/X-WWW-Form-Urlencoded; charset=UTF-8': {example: {a: 1}}
      responses: {'200': {description: ok}}
    put:
      requestBody:
        content:
          image/png: {}
          'multipart/form-data; charset=utf-8': {example: {a: 1}}
      responses: {'200': {description: ok}}
    patch:
      requestBody:
        content:
          text/plain: {example: first written}
          application/octet-stream: {}
      responses: {'200': {description: ok}}
  /ranges:
    post:
      requestBody:
        content: {'image/*': {}}
      responses: {'200': {description: ok}}
    put:
      requestBody:
        content: {'*/*': {schema: {type: string, contentMediaType: image/png, contentEncoding: base64, enum: [AA==]}}}
      responses: {'200': {description: ok}}
)");
  struct Case {
    // The content type is the header as sent, empty when there is none. It can be set without a
    // body: "options /text" has no sample to send but still names text/plain. A file body has an
    // empty text, because its bytes come from the reader's file.
    std::string operation;
    std::optional<BodyEncoding> encoding;  // none: no body
    std::string contentType, body;
  };
  for (const auto& [operation, encoding, contentType, body] : std::vector<Case>{
           {"post /x", BodyEncoding::Json, "application/json", R"({"a":3})"},
           {"put /x", BodyEncoding::Json, "application/json", "12"},
           {"patch /x", BodyEncoding::Text, "text/plain", "word"},
           {"delete /x", BodyEncoding::File, "application/octet-stream", ""},
           {"options /x", std::nullopt, "", ""},
           {"head /x", BodyEncoding::Json, "application/json", "[1]"},
           {"post /text", BodyEncoding::Text, "text/plain; charset=utf-8", "it's @one\nline"},
           {"put /text", BodyEncoding::Text, "text/csv", "[[1,2]]"},
           {"patch /text", std::nullopt, "", ""},
           {"delete /text", BodyEncoding::File, "text/plain", ""},
           {"options /text", std::nullopt, "text/plain", ""},
           {"post /bytes", BodyEncoding::File, "application/octet-stream", ""},
           {"put /bytes", BodyEncoding::File, "image/png", ""},
           {"patch /bytes", std::nullopt, "", ""},
           {"delete /bytes", BodyEncoding::File, "application/pdf", ""},
           {"options /bytes", BodyEncoding::File, "audio/mpeg", ""},
           {"head /bytes", BodyEncoding::Json, "application/json", "\"x\""},  // JSON by name first
           // A form, however its key is spelled, before a binary type.
           {"post /spelled", BodyEncoding::UrlEncoded, "Application/X-WWW-Form-Urlencoded; charset=UTF-8", R"({"a":1})"},
           {"put /spelled", BodyEncoding::Multipart, "", R"({"a":1})"},
           // Else the first type by name, whatever order the document writes them in.
           {"patch /spelled", BodyEncoding::File, "application/octet-stream", ""},
           {"post /ranges", BodyEncoding::File, "application/octet-stream", ""},
           {"put /ranges", BodyEncoding::Text, "text/plain", "AA=="},  // encoded into text
       }) {
    SCOPED_TRACE(operation);
    const auto info = document.operation(operation);
    const RequestExample request = buildRequestExample(info, findDefaultServer(info), true);
    EXPECT_EQ(request.body.has_value(), encoding.has_value());
    // A missing header is read as an empty text, so a case can expect that no header is sent, as
    // for multipart bodies.
    EXPECT_EQ(request.headers.contains("Content-Type") ? request.headers.at("Content-Type") : "", contentType);
    // EXPECT_EQ lets the test go on after a failure, so both optionals are tested before they are
    // read. For cases without a body there is nothing more to compare.
    if (!encoding || !request.body) continue;
    EXPECT_EQ(request.encoding, *encoding);
    EXPECT_EQ(request.body->text, body);
  }
  // --data-raw gives "@" no special meaning, whereas -d would take a leading one for a file name.
  // The apostrophe closes the quoted text, stands escaped on its own and opens the quotes again;
  // the line break is kept as a real one inside them.
  const auto text = document.operation("post /text");
  EXPECT_EQ(curlText(buildRequestExample(text, findDefaultServer(text), true)),
            "curl -L \\\n"
            "  -X POST \\\n"
            "  -H 'Content-Type: text/plain; charset=utf-8' \\\n"
            "  '/text' \\\n"
            "  --data-raw 'it'\\''s @one\nline'");
  // --data-binary sends the file unchanged, while -d would strip its line breaks and damage an
  // image. The fetch text has no file at hand and puts a Blob in its place, with the content type
  // named in the headers.
  const auto bytes = document.operation("put /bytes");
  const RequestExample file = buildRequestExample(bytes, findDefaultServer(bytes), true);
  EXPECT_EQ(curlText(file), "curl -L \\\n  -X PUT \\\n  -H 'Content-Type: image/png' \\\n  '/bytes' \\\n  --data-binary '@file'");
  EXPECT_EQ(fetchText(file),
            "const response = await fetch('/bytes', {\n"
            "  method: 'PUT',\n"
            "  headers: {\n"
            "    'Content-Type': 'image/png',\n"
            "  },\n"
            "  body: new Blob(['file contents'])\n"
            "});");
}

// A part whose encoding names one content type goes with it: curl's -F with ";type=" (the text
// double-quoted where curl would read it otherwise), and a Blob of that type in fetch; a JSON
// part holds JSON, a text quoted. A list of types, a range or text/plain leaves the part as it was.
TEST(RequestTexts, SendMultipartPartsWithTheirEncodingsContentType) {
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /documents:
    post:
      requestBody:
        content:
          multipart/form-data:
            schema:
              type: object
              properties:
                scan: {type: string, format: binary}
                any: {type: string, format: binary}
            example: {meta: {note: "a, b"}, plain: {n: 1}, scan: x, name: Rex, title: '"@x"', csv: ' a,b ', any: x, tags: [red]}
            encoding:
              meta: {contentType: application/json}
              plain: {contentType: text/plain}
              scan: {contentType: application/pdf}
              name: {contentType: application/json}
              title: {contentType: 'application/json; charset=utf-8'}
              csv: {contentType: text/csv}
              any: {contentType: 'image/png, image/jpeg'}
              tags: {contentType: 'text/*'}
      responses: {'200': {description: ok}}
)");
  const auto info = document.operation("post /documents");
  const RequestExample request = buildRequestExample(info, findDefaultServer(info), true);
  // The field title has the value "@x" with its quotes. As JSON it becomes "\"@x\"", and since it
  // starts with a quote, which curl reads as quoting, that text is quoted once more, with each
  // quote and backslash escaped again. The csv value is quoted as well, which keeps its outer
  // blanks, while the JSON of meta starts with a brace and goes as it is, comma included. Parts
  // without a type use --form-string.
  EXPECT_EQ(curlText(request),
            "curl -L \\\n"
            "  -X POST \\\n"
            "  '/documents' \\\n"
            "  -F 'any=@file' \\\n"
            "  -F 'csv=\" a,b \";type=text/csv' \\\n"
            "  -F 'meta={\"note\":\"a, b\"};type=application/json' \\\n"
            "  -F 'name=\"\\\"Rex\\\"\";type=application/json' \\\n"
            "  --form-string 'plain={\"n\":1}' \\\n"
            "  -F 'scan=@file;type=application/pdf' \\\n"
            "  --form-string 'tags=red' \\\n"
            "  -F 'title=\"\\\"\\\\\\\"@x\\\\\\\"\\\"\";type=application/json; charset=utf-8'");
  // A typed text has to be wrapped in a Blob, because FormData.append takes no type for a string.
  // Only the file parts get a file name as third argument. In title the backslashes are doubled
  // for the JavaScript string, so that the Blob receives the JSON text with single ones.
  EXPECT_EQ(fetchText(request),
            "const form = new FormData();\n"
            "form.append('any', new Blob(['file contents']), 'file');\n"
            "form.append('csv', new Blob([' a,b '], { type: 'text/csv' }));\n"
            "form.append('meta', new Blob(['{\"note\":\"a, b\"}'], { type: 'application/json' }));\n"
            "form.append('name', new Blob(['\"Rex\"'], { type: 'application/json' }));\n"
            "form.append('plain', '{\"n\":1}');\n"
            "form.append('scan', new Blob(['file contents'], { type: 'application/pdf' }), 'file');\n"
            "form.append('tags', 'red');\n"
            "form.append('title', new Blob(['\"\\\\\"@x\\\\\"\"'], { type: 'application/json; charset=utf-8' }));\n"
            "const response = await fetch('/documents', {\n"
            "  method: 'POST',\n"
            "  body: form\n"
            "});");
}

// curl's -d makes any request a POST, so the cURL text names the method whenever it sends a
// body; fetch refuses a body with GET, so its text states the method and says why it sends none.
TEST(RequestTexts, NameTheMethodOfAGetThatTakesABody) {
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /posts:
    get:
      requestBody:
        content:
          application/json: {example: {post_ids: [9]}}
      responses: {'200': {description: ok}}
)");
  const auto info = document.operation("get /posts");
  const RequestExample request = buildRequestExample(info, findDefaultServer(info), true);
  // "-X GET" appears here although a GET without a body leaves it out: without it the -d below
  // would turn the request into a POST.
  EXPECT_EQ(curlText(request),
            "curl -L \\\n"
            "  -X GET \\\n"
            "  -H 'Content-Type: application/json' \\\n"
            "  '/posts' \\\n"
            "  -d '{\"post_ids\":[9]}'");
  // The headers stay in the fetch text and the place of the body is taken by a comment, so that
  // the reader learns why the two samples differ.
  EXPECT_EQ(fetchText(request),
            "const response = await fetch('/posts', {\n"
            "  method: 'GET',\n"
            "  headers: {\n"
            "    'Content-Type': 'application/json',\n"
            "  },\n"
            "  // fetch sends no body with GET: the cURL example sends it.\n"
            "});");
}

// The request is filled in by hand instead of being built from a document, so the values reach the
// two writers without the URL and header builders encoding them first. Each writer must quote on
// its own whatever it is handed.
TEST(RequestTexts, QuoteHostileValuesForTheShellAndForJavaScript) {
  RequestExample request;
  request.method = "POST";
  request.url = "https://example.com/it's/$(id)/`id`\nnext";
  request.headers = {{"X-Say", "don't"}};
  // The text contains a parenthesis followed by a quote, which would end a raw string without a
  // delimiter, hence the "j". The encoding is left at its default, and the expected texts treat
  // the body as JSON.
  request.body = SampleText{.text = R"j({"text":"'; rm -rf / '\"$(id)"})j", .generated = false, .exampleName = std::nullopt};
  // Inside single quotes the shell expands neither $(id) nor backticks, so the apostrophe is the
  // one character that needs care. It becomes '\'' in header, URL and body alike. The line break
  // in the URL stays a real one.
  EXPECT_EQ(curlText(request),
            "curl -L \\\n"
            "  -X POST \\\n"
            "  -H 'X-Say: don'\\''t' \\\n"
            "  'https://example.com/it'\\''s/$(id)/`id`\nnext' \\\n"
            "  -d '{\"text\":\"'\\''; rm -rf / '\\''\\\"$(id)\"}'");
  // In the single-quoted JavaScript strings the apostrophe gets a backslash and the line break
  // becomes \n, as such a string cannot span lines. The body is inserted as a JSON expression and
  // not as a string, so its apostrophes stay as they are and only JSON's own escapes appear.
  EXPECT_EQ(fetchText(request),
            "const response = await fetch('https://example.com/it\\'s/$(id)/`id`\\nnext', {\n"
            "  method: 'POST',\n"
            "  headers: {\n"
            "    'X-Say': 'don\\'t',\n"
            "  },\n"
            "  body: JSON.stringify({\"text\":\"'; rm -rf / '\\\"$(id)\"})\n"
            "});");
}

// The operation must have a request body with application/json, as nothing is checked for null on
// the way. The caller does not own the result and has to keep the document alive while using it.
const openapi::MediaType* requestMediaType(const TestDocument& document, const std::string& operation) {
  return document.operation(operation).operation->requestBody()->mediaType("application/json");
}

TEST(BuildMediaTypeSample, TakesTheDocumentsExampleUnlessToldNotTo) {
  // The first operation has one usable example beside one that gives only an external address, the
  // second has two usable ones, and the third has neither example nor schema. The example value 1
  // and the schema's only value 7 differ, so the result tells which source was used.
  const TestDocument document(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /one:
    post:
      requestBody:
        content:
          application/json:
            schema: {type: object, properties: {n: {type: integer, enum: [7]}}, required: [n]}
            examples:
              a: {value: {n: 1}}
              b: {externalValue: https://example.com/b.json}
      responses: {'200': {description: ok}}
  /two:
    post:
      requestBody:
        content:
          application/json:
            examples:
              a: {value: {n: 1}}
              b: {value: {n: 2}}
      responses: {'200': {description: ok}}
  /none:
    post:
      requestBody:
        content:
          application/json: {}
      responses: {'200': {description: ok}}
)");
  const auto* one = requestMediaType(document, "post /one");
  // One of several examples is picked at random, so a single call proves little. With a fair pick
  // between both entries, the one with the external value would escape eight rounds just once in
  // 256 runs.
  for (int round = 0; round < 8; ++round) EXPECT_EQ(buildMediaTypeSample(one, true, false).text, R"({"n":1})");
  // The schema has to be used although an example exists. The last argument asks for indented
  // text, which ends with a line break; without it the text is on one line and has none.
  const SampleText generated = buildMediaTypeSample(one, false, true);
  EXPECT_EQ(generated.text, "{\n  \"n\": 7\n}\n");
  EXPECT_TRUE(generated.generated);

  std::set<std::string> chosen;
  // Both examples have to turn up. With a fair pick, 64 rounds miss one of the two with a chance
  // of 1 in 2^63, so a failure here means that the choice has become fixed.
  for (int round = 0; round < 64; ++round) chosen.insert(buildMediaTypeSample(requestMediaType(document, "post /two"), true, false).text);
  EXPECT_EQ(chosen, (std::set<std::string>{R"({"n":1})", R"({"n":2})"}));

  // Neither example nor schema: no sample, and no body in the request texts.
  const SampleText none = buildMediaTypeSample(requestMediaType(document, "post /none"), true, false);
  // An empty text is how a missing sample is told, and it does not count as generated.
  EXPECT_EQ(none.text, "");
  EXPECT_FALSE(none.generated);
  const auto noneOperation = document.operation("post /none");
  // Without a sample the -d line is left out, while method and content type remain, since the
  // operation still declares a JSON body.
  EXPECT_EQ(curlText(buildRequestExample(noneOperation, findDefaultServer(noneOperation), true)),
            "curl -L \\\n  -X POST \\\n  -H 'Content-Type: application/json' \\\n  '/none'");
}

TEST(BuildMediaTypeSample, LeavesOutOfAGeneratedValueWhatItsSideDoesNotCarry) {
  // The readOnly and writeOnly members sit at different depths, one behind a reference inside an
  // allOf, another in a nested object, and all within an array. They are listed as required too,
  // so being required must not keep a member on the side that does not carry it.
  const TestDocument document(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /pets:
    post:
      requestBody:
        content:
          application/json:
            schema:
              type: array
              items:
                allOf:
                  - {$ref: '#/components/schemas/Base'}
                  - type: object
                    required: [owner, secret]
                    properties:
                      secret: {type: string, writeOnly: true}
                      owner:
                        type: object
                        required: [token, since, name]
                        properties:
                          token: {type: string, writeOnly: true}
                          since: {type: string, readOnly: true}
                          name: {type: string}
      responses: {'200': {description: ok}}
components:
  schemas:
    Base: {type: object, required: [id], properties: {id: {type: integer, readOnly: true}}}
)");
  const auto* mediaType = requestMediaType(document, "post /pets");
  struct Case {
    SchemaSide side;
    std::string members;
  };
  // A request drops the readOnly members id and since, a response the writeOnly ones secret and
  // token, and the resource keeps both kinds. Null marks a member that is no object, whatever its
  // value.
  for (const auto& [side, members] : std::vector<Case>{
           {SchemaSide::Request, R"({"owner":{"name":null,"token":null},"secret":null})"},
           {SchemaSide::Response, R"({"id":null,"owner":{"name":null,"since":null}})"},
           {SchemaSide::Resource, R"({"id":null,"owner":{"name":null,"since":null,"token":null},"secret":null})"},
       }) {
    // Which members the item has, at each depth (the values are the generator's).
    const auto namesOnly = [](const nlohmann::json& value, auto& self) -> nlohmann::json {
      // Goes down into objects and replaces any other value by null, so that the generator may
      // choose other values without breaking the test. A lambda cannot name itself, so it is
      // passed in as its own second argument.
      nlohmann::json names = nlohmann::json::object();
      for (const auto& [key, member] : value.items()) names[key] = member.is_object() ? self(member, self) : nullptr;
      return names;
    };
    // The sample is an array, from which the first item is compared. An empty array would make
    // at(0) throw, so the generator has to produce at least one item for this schema.
    const nlohmann::json item = nlohmann::json::parse(buildMediaTypeSample(mediaType, false, false, side).text).at(0);
    EXPECT_EQ(namesOnly(item, namesOnly), nlohmann::json::parse(members)) << static_cast<int>(side);
  }
}

// Each level's allOf names the next schema eight times, thirty levels deep: the members of a
// request or response are found through every schema once, not along each of 8^30 paths.
TEST(BuildRequestExample, FindsMembersThroughAllOfFansOnce) {
  // The last schema has one member for each rule: id is readOnly and belongs to responses only,
  // name is a plain text, and photo is binary, which a form sends as a file. The levels above it
  // have no members of their own.
  std::string schemas = "    Fan30:\n      type: object\n      required: [id, name, photo]\n"
                        "      properties:\n        id: {type: integer, readOnly: true}\n"
                        "        name: {type: string, maxLength: 3}\n        photo: {type: string, format: binary}\n";
  // Levels 0 to 29 each refer eight times to the level below them, 240 references in all. That
  // keeps the document small, while following every path separately would take 8^30 steps and
  // never end in practice. No time limit is asserted: the test finishes only if schemas already
  // seen are not searched again.
  for (int level = 0; level < 30; ++level) {
    schemas += "    Fan" + std::to_string(level) + ":\n      allOf:\n";
    for (int member = 0; member < 8; ++member) {
      schemas += "        - $ref: '#/components/schemas/Fan" + std::to_string(level + 1) + "'\n";
    }
  }
  // The generated schemas are appended after "schemas:", so that key must stay the last line of
  // the raw string, and their names need the four spaces of indent they are given above.
  const TestDocument document(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /json:
    post:
      requestBody:
        content:
          application/json:
            schema: {$ref: '#/components/schemas/Fan0'}
      responses: {'200': {description: ok}}
  /form:
    post:
      requestBody:
        content:
          multipart/form-data:
            schema: {$ref: '#/components/schemas/Fan0'}
      responses: {'200': {description: ok}}
components:
  schemas:
)" + schemas);
  // The readOnly id must be found through all thirty levels to be left out here, and the response
  // below must keep it; together they show that the member is dropped because of its side and not
  // lost on the way.
  const nlohmann::json request =
      nlohmann::json::parse(buildMediaTypeSample(requestMediaType(document, "post /json"), false, false, SchemaSide::Request).text);
  EXPECT_FALSE(request.contains("id")) << request;
  EXPECT_TRUE(request.contains("name")) << request;
  const nlohmann::json response =
      nlohmann::json::parse(buildMediaTypeSample(requestMediaType(document, "post /json"), false, false, SchemaSide::Response).text);
  EXPECT_TRUE(response.contains("id")) << response;
  const auto form = document.operation("post /form");
  const RequestExample formRequest = buildRequestExample(form, findDefaultServer(form), false);
  // Reduced to name and file flag, as the generated values don't matter. The id is missing because
  // a form is a request too, and photo must still be known as binary after thirty levels of
  // references.
  std::vector<std::pair<std::string, bool>> fields;
  for (const FormField& field : formRequest.fields) fields.emplace_back(field.name, field.file);
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, bool>>{{"name", false}, {"photo", true}}));
}

// The response sample is indented and ends with a line break, unlike the compact body in the
// request texts. It comes from the document's example, so it is not marked as generated.
TEST(GenerateJSONResponse, IndentsTheExampleOfTheJsonMediaType) {
  const auto document = TestDocument::fromFile("pets.yaml");
  const auto* listed = document.operation("get /pets").operation->responses()->response("200");
  const SampleText example = generateJSONResponse(listed, true);
  EXPECT_EQ(example.text, "[\n  {\n    \"name\": \"Rex\"\n  },\n  {\n    \"name\": \"Tom\"\n  }\n]\n");
  EXPECT_FALSE(example.generated);
}

TEST(GenerateJSONResponse, TakesApplicationJsonElseTheFirstMediaTypeNamedJson) {
  // The examples are numbered through, so the number in the result names the media type that was
  // chosen. Each description says what its response is about and plays no part in the choice.
  const TestDocument document(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /x:
    get:
      responses:
        '200':
          description: both
          content:
            application/json: {example: 1}
            application/a+json: {example: 2}
            text/json: {example: 3}
        '201':
          description: text/json
          content:
            text/plain: {example: x}
            text/json: {example: 4}
        '202':
          description: +json
          content:
            application/problem+json: {example: 5}
            'application/vnd.x+json; v=2': {example: 6}
        '203':
          description: ranges and text
          content:
            '*/*': {example: 7}
            application/*+json: {example: 8}
            application/x-ndjson: {example: 9}
)");
  const auto* responses = document.operation("get /x").operation->responses();
  // For 200 application/json wins although application/a+json comes before it by name. For 201
  // text/json counts as JSON and text/plain is passed over. For 202 the first of two "+json" types
  // is taken, with or without parameters behind the name. For 203 nothing fits: a range names no
  // one type and application/x-ndjson is not JSON by name, so the text is empty.
  for (const auto& [status, text] : std::vector<std::pair<std::string, std::string>>{
           {"200", "1\n"}, {"201", "4\n"}, {"202", "5\n"}, {"203", ""}}) {
    SCOPED_TRACE(status);
    EXPECT_EQ(generateJSONResponse(responses->response(status), true).text, text);
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
