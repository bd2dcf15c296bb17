/*
 * Checks what a comparison reports when the request body or the responses of one operation change.
 * Each row holds two versions of an operation; both are wrapped in otherwise equal documents, the
 * request body and then the responses are compared on one shared walk context, and the changes
 * come back as text lines once the walk has finished. The first three tests match the whole list
 * of lines, so wording, order and severity all count. The last one looks only at whether the worst
 * severity is breaking.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/operation.h"
#include "openapi/src/request_body.h"
#include "openapi/src/responses.h"
#include "openapi_diff/src/diffs/request_body_diff.h"
#include "openapi_diff/src/diffs/responses_diff.h"
#include "openapi_diff/tests/document_walk.h"

namespace zarvane::openapi_diff {
namespace {

using Lines = std::vector<std::string>;

// A document with one operation, GET /p, whose members are given in flow style.
std::string withOperation(std::string_view operation) {
  // The operation follows "get: " on the same line, so it must be one complete mapping in braces;
  // "{}" gives an operation with neither body nor responses. The version is quoted so that YAML
  // reads it as a string and not as a number.
  return "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths:\n  /p:\n    get: " + std::string(operation) + "\n";
}

// A JSON Pointer writes a slash inside a key as ~1, so "/p" is the single step "~1p". It must name
// the same path and method as withOperation.
constexpr std::string_view operationPointer = "/paths/~1p/get";

// The request body and the responses of GET /p compared as the operation's diff would;
// the worst severity found, when asked for.
Lines compareOperation(std::string_view source, std::string_view destination, ChangeSeverity* worst = nullptr) {
  DocumentWalk walk(withOperation(source), withOperation(destination));
  const std::string operation(operationPointer);
  // Both lookups must find an operation, as the results are dereferenced below; withOperation puts
  // one at this pointer in both documents.
  const auto* sourceOperation = walk.source<openapi::Operation>(operation);
  const auto* destinationOperation = walk.destination<openapi::Operation>(operation);
  {
    // The block closes this scope before the one for the responses opens, so the two are siblings
    // and not nested. The key also tells the walk which side of the exchange it is on: an added
    // enum value is non-breaking in a request and breaking in a response.
    const auto scope = walk.context.enterScope(sourceOperation, destinationOperation, ConfigKey::OperationRequestBody);
    // Runs even when neither operation has a body; the row "both absent" expects no lines from it.
    RequestBodyDiff(nullptr).process(sourceOperation->requestBody(), destinationOperation->requestBody(),
                                     walk.context);
  }
  {
    // Unlike the request body, the responses as a whole get no line of their own in the expected
    // lists: changes start at the entry of a status code, such as responses[200].
    const auto scope = walk.context.enterScope(sourceOperation, destinationOperation, ConfigKey::OperationResponses);
    ResponsesDiff(nullptr).process(sourceOperation->responses(), destinationOperation->responses(), walk.context);
  }
  // Must come after both scopes have closed and before the report is read. An error met while a
  // scope was closing is thrown from here.
  walk.context.finish();
  if (worst != nullptr) *worst = walk.report.maxSeverity;
  return walk.delivered();
}

struct Case {
  std::string_view name, source, destination;
  // Matched as a whole, so a missing, extra or misplaced line fails the row; an empty list means
  // that no change may be reported. A key_modified line comes before the changes inside its entry
  // and carries the worst severity among them.
  Lines expected;
};

// An added entry is one line, whatever it holds: response 404 arrives with a media type and a
// schema, yet only key_added responses[404] is listed. In the last row the server's own line stays
// non-breaking while its url is breaking, and the link and the response above them are both
// breaking.
TEST(ContentDiffs, Responses) {
  for (const Case& c : std::initializer_list<Case>{
           {"equal responses", "{responses: {'200': {description: ok, headers: {X-A: {schema: {type: string}}}}}}",
            "{responses: {'200': {description: ok, headers: {X-A: {schema: {type: string}}}}}}", {}},
           {"a response added with its content",
            "{responses: {'200': {description: ok}}}",
            "{responses: {'200': {description: ok}, '404': {description: gone, content: {application/json: "
            "{schema: {type: string}}}}}}",
            {"key_added responses[404] breaking"}},
           {"a response description", "{responses: {'200': {description: ok}}}",
            "{responses: {'200': {description: fine}}}",
            {"key_modified responses[200] non-functional", "property_modified description non-functional"}},
           // A response header the client always gets now: nothing it relied on is gone.
           {"a header made required",
            "{responses: {'200': {description: ok, headers: {X-A: {schema: {type: string}}}}}}",
            "{responses: {'200': {description: ok, headers: {X-A: {required: true, schema: {type: string}}}}}}",
            {"key_modified responses[200] non-breaking", "key_modified headers[X-A] non-breaking",
             "property_modified required non-breaking"}},
           {"a header's schema replaced by content",
            "{responses: {'200': {description: ok, headers: {X-A: {schema: {type: string}}}}}}",
            "{responses: {'200': {description: ok, headers: {X-A: {content: {text/plain: {schema: {type: string}}}}}}}}",
            {"key_modified responses[200] breaking", "key_modified headers[X-A] breaking",
             "property_removed schema breaking", "key_added content[text/plain] breaking"}},
           {"a header's content under another media type",
            "{responses: {'200': {description: ok, headers: {X-A: {content: {text/plain: {example: b}}}}}}}",
            "{responses: {'200': {description: ok, headers: {X-A: {content: {text/csv: {example: a}}}}}}}",
            {"key_modified responses[200] breaking", "key_modified headers[X-A] breaking",
             "key_added content[text/csv] breaking", "key_removed content[text/plain] breaking"}},
           {"an embedded example replaced by named ones",
            "{responses: {'200': {description: ok, content: {application/json: {example: a}}}}}",
            "{responses: {'200': {description: ok, content: {application/json: {examples: {one: {value: a}}}}}}}",
            {"key_modified responses[200] non-functional", "key_modified content[application/json] non-functional",
             "property_removed example non-functional", "key_added examples[one] non-functional"}},
           {"a link parameter's expression",
            "{responses: {'200': {description: ok, links: {next: {operationId: get, parameters: "
            "{id: $response.body#/id, page: '1'}}}}}}",
            "{responses: {'200': {description: ok, links: {next: {operationId: get, parameters: "
            "{id: $response.body#/next, page: '1'}}}}}}",
            {"key_modified responses[200] non-breaking", "key_modified links[next] non-breaking",
             "key_modified parameters[id] non-breaking"}},
           {"a link's server", "{responses: {'200': {description: ok, links: {next: {operationId: get, server: "
            "{url: 'https://a.example'}}}}}}",
            "{responses: {'200': {description: ok, links: {next: {operationId: get, server: "
            "{url: 'https://b.example'}}}}}}",
            {"key_modified responses[200] breaking", "key_modified links[next] breaking",
             "property_modified server non-breaking", "property_modified url breaking"}},
       }) {
    // Names the row in any failure below; the expectation does not stop the loop, so the remaining
    // rows still run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compareOperation(c.source, c.destination), c.expected);
  }
}

// An absent "required" counts as false, so setting it to true is property_modified and not
// property_added. Media types pair by name alone: going from application/json to application/xml
// is an addition, listed first, and a removal. The addition is non-breaking here, whereas a media
// type added to a response header's content is breaking.
TEST(ContentDiffs, RequestBodies) {
  for (const Case& c : std::initializer_list<Case>{
           {"both absent", "{}", "{}", {}},
           {"a body made required", "{requestBody: {content: {application/json: {schema: {type: object}}}}}",
            "{requestBody: {required: true, content: {application/json: {schema: {type: object}}}}}",
            {"property_modified requestBody breaking", "property_modified required breaking"}},
           {"a media type renamed: one added, then one removed",
            "{requestBody: {content: {application/json: {schema: {type: string}}}}}",
            "{requestBody: {content: {application/xml: {schema: {type: string}}}}}",
            {"property_modified requestBody breaking", "key_added content[application/xml] non-breaking",
             "key_removed content[application/json] breaking"}},
           {"an encoding added",
            "{requestBody: {content: {multipart/form-data: {schema: {type: object}}}}}",
            "{requestBody: {content: {multipart/form-data: {schema: {type: object}, encoding: {file: "
            "{contentType: image/png}}}}}}",
            {"property_modified requestBody breaking", "key_modified content[multipart/form-data] breaking",
             "key_added encoding[file] breaking"}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compareOperation(c.source, c.destination), c.expected);
  }
}

// HTTP header names are case-insensitive: a header whose name changes only in letter case is
// the same header, compared under its new spelling; another name is another header.
TEST(ContentDiffs, HeadersPairByNameInAnyLetterCase) {
  // The four closing braces end the headers, the response, the responses and the operation, so the
  // entries are the inside of the headers map and may be several, separated by commas.
  const auto headers = [](std::string_view entries) {
    return "{responses: {'200': {description: ok, headers: {" + std::string(entries) + "}}}}";
  };
  // Puts the same kind of entries on the request side, to show that pairing by name also holds for
  // the headers of an encoding.
  const auto encodingHeaders = [](std::string_view entries) {
    return "{requestBody: {content: {multipart/form-data: {schema: {type: object}, encoding: {file: {headers: {" +
           std::string(entries) + "}}}}}}}";
  };
  // The documents are made here, so the case holds their texts.
  struct Made {
    std::string_view name;
    std::string source, destination;
    Lines expected;
  };
  // In the row with two spellings, the source has X-A (integer) and x-a (string), the destination
  // only x-A (integer). Upper case sorts before lower case in bytes, so X-A pairs with x-A and
  // they are equal, leaving x-a as removed. Had x-a been paired instead, a change of type would be
  // listed.
  for (const Made& c : std::initializer_list<Made>{
           {"lower case to title case", headers("retry-after: {schema: {type: integer}}"),
            headers("Retry-After: {schema: {type: integer}}"), {}},
           {"title case to upper case", headers("RateLimit-Limit: {schema: {type: integer}}"),
            headers("RATELIMIT-LIMIT: {schema: {type: integer}}"), {}},
           {"mixed case to lower case", headers("X-RateLimit-Limit: {schema: {type: integer}}"),
            headers("x-ratelimit-limit: {schema: {type: integer}}"), {}},
           {"a change under a name in other letter case", headers("X-RATE-LIMIT-LIMIT: {schema: {type: integer}}"),
            headers("x-Rate-Limit-Limit: {required: true, schema: {type: integer}}"),
            {"key_modified responses[200] non-breaking", "key_modified headers[x-Rate-Limit-Limit] non-breaking",
             "property_modified required non-breaking"}},
           {"another name", headers("X-A: {schema: {type: integer}}"), headers("X-B: {schema: {type: integer}}"),
            {"key_modified responses[200] breaking", "key_added headers[X-B] non-breaking",
             "key_removed headers[X-A] breaking"}},
           {"two spellings of one name pair in byte order",
            headers("X-A: {schema: {type: integer}}, x-a: {schema: {type: string}}"),
            headers("x-A: {schema: {type: integer}}"),
            {"key_modified responses[200] breaking", "key_removed headers[x-a] breaking"}},
           {"an encoding's header", encodingHeaders("content-disposition: {schema: {type: string}}"),
            encodingHeaders("Content-Disposition: {schema: {type: string}}"), {}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compareOperation(c.source, c.destination), c.expected);
  }
}

// What a client of the service sees: a body it may no longer send or a response it can no
// longer read is breaking; a body that takes more, a response that tells more within what
// it said, or other words, is not.
TEST(ContentDiffs, ChangesThatBreakClientsAndChangesThatDoNot) {
  // The outermost brace stays open and the text ends in a comma; the lambda below adds the
  // responses and closes it.
  constexpr std::string_view body = "{requestBody: {content: {application/json: {schema: "
                                    "{type: object, required: [id], properties: {id: {type: string}, "
                                    "kind: {type: string, enum: [a, b]}}}}}}, ";
  const auto operation = [&](std::string_view response) {
    return std::string(body) + "responses: {'200': {description: ok, content: {application/json: {schema: " +
           std::string(response) + "}}}}}";
  };
  // 'null' is quoted because a bare null in YAML is the null value, not the name of a type.
  const std::string response = "{type: object, properties: {id: {type: string}, n: {type: [integer, 'null']}}}";
  // Only the first match is replaced, and the request body comes before the responses, so the text
  // searched for must be found in just the intended place. For example, "required: [id]" stands
  // only in the request schema and "n: {type" only in the response schema.
  const auto edited = [&](std::string_view from, std::string_view to) {
    std::string text = operation(response);
    const std::size_t at = text.find(from);
    // Reports the text that was not found before replace throws std::out_of_range for npos. An
    // ASSERT macro would not compile here, as the lambda returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Row {
    std::string_view name;
    std::string destination;
    // False accepts any severity below breaking, but not the absence of a change.
    bool breaking;
  };
  // The two sides mirror each other. Adding string to the types of n breaks, since a client may
  // now receive a value it was never told of, while dropping 'null' does not. In the request,
  // losing b from the enum breaks clients that send it, while gaining c does not.
  for (const Row& row : std::initializer_list<Row>{
           {"response property removed", edited(", n: {type: [integer, 'null']}", ""), true},
           {"response property retyped", edited("n: {type: [integer, 'null']}", "n: {type: [string, 'null']}"),
            true},
           {"request property made required", edited("required: [id]", "required: [id, kind]"), true},
           {"enum value removed", edited("enum: [a, b]", "enum: [a]"), true},
           {"response type widened", edited("n: {type: [integer, 'null']}", "n: {type: [integer, string, 'null']}"),
            true},
           {"response type narrowed", edited("n: {type: [integer, 'null']}", "n: {type: integer}"), false},
           {"enum value added to the request", edited("enum: [a, b]", "enum: [a, b, c]"), false},
           {"response property added", edited("n: {type", "m: {type: string}, n: {type"), false},
           {"description changed", edited("description: ok", "description: fine"), false},
       }) {
    SCOPED_TRACE(row.name);
    ChangeSeverity worst = ChangeSeverity::None;
    const Lines changes = compareOperation(operation(response), row.destination, &worst);
    // Without this, a change that went unnoticed would leave the worst severity at None and pass
    // each row that expects no break.
    EXPECT_FALSE(changes.empty());
    // The lines are printed because the two booleans alone would not tell which change was weighed
    // wrongly.
    EXPECT_EQ(worst == ChangeSeverity::Breaking, row.breaking) << testing::PrintToString(changes);
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
