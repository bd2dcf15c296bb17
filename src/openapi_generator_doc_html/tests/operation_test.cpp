/*
 * Renders operation components from small documents and looks for pieces of markup that must or
 * must not be in them: parameters, bodies, responses, security, examples and the lists of used
 * resources. One large table wraps each row's YAML in a document with a single operation and runs
 * it under the row's configuration. The tests of failing example generation run the same document
 * twice, once reporting on standard error and once stopping with an exception, and require the
 * same message from both.
 */
#include "openapi_generator_doc_html/src/operation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "openapi_generator_doc_html/tests/site_parts.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::SiteFixture;
using testing::TestDocument;

// Looks for substrings, not whole lines. An expected piece that spans several neighbouring
// elements therefore also fixes their order and that nothing stands between them. The whole text
// is printed on failure, since the missing piece alone would not show what was written instead.
void expectLines(const std::string& text, const std::vector<std::string>& present,
                 const std::vector<std::string>& absent) {
  for (const std::string& line : present) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  for (const std::string& line : absent) EXPECT_EQ(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

// The operation components' texts, with what rendering them printed on standard error.
std::pair<std::map<std::string, std::string>, std::string> renderOperationsPrinting(SiteFixture& site) {
  ::testing::internal::CaptureStderr();
  // The capture has to be open before this call, as messages are printed while rendering. Reading
  // the captured text also ends the capture, and GoogleTest allows one at a time, so each call
  // closes its own before it returns.
  auto texts = site.render({addOperationComponentParts});
  return {std::move(texts), ::testing::internal::GetCapturedStderr()};
}

// The message of the failure that ends a run told to stop at a failed example; empty when
// the run goes through.
std::string stoppingMessage(SiteFixture& site) {
  // Just runtime errors count as the expected stop; an exception of another type passes through
  // and fails the test.
  try {
    site.render({addOperationComponentParts});
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
  return "";
}

TEST(DocOperation, PetsComponentsCarryEffectiveParametersAndTheirUsageLists) {
  SiteFixture site(TestDocument::fromFile("pets.yaml"));
  // The usage links are rendered along with the components because a usage list holds anchors,
  // which have to be looked up there to get an address and a label.
  const auto texts = site.render({addOperationComponentParts, addUsageLinksPart});
  // Each component has an entries module of the same name beside it. Without an operationId the
  // name is made from path and method with an underscore for every slash and brace:
  // "/pets/{petId}" and "post" give _pets__petId__post.
  EXPECT_EQ(testing::paths(texts), (std::vector<std::string>{
                                       "src/components/operation_usage/_pets__petId__post.ts",
                                       "src/components/operation_usage/_pets__petId__put.ts",
                                       "src/components/operation_usage/_pets_get.ts",
                                       "src/components/operation_usage/_pets_head.ts",
                                       "src/components/operations/_pets__petId__post.astro",
                                       "src/components/operations/_pets__petId__put.astro",
                                       "src/components/operations/_pets_get.astro",
                                       "src/components/operations/_pets_head.astro",
                                       "src/components/usage_links.ts",
                                   }));
  // The three parameters are expected as one string, which fixes their order as query, header,
  // path. The word "inherited" marks security that comes from the document instead of the
  // operation, and as no single requirement is listed then, the component for it must not be
  // imported. Allowed values are strings of JSON inside an array, so the text Rex keeps its own
  // quotes.
  expectLines(texts.at("src/components/operations/_pets__petId__post.astro"),
              {"import OperationUsage__pets__petId__post from '@components/operation_usage/_pets__petId__post.ts';",
               "<Operation id=\"operation__pets__petId__post\" method=\"post\" path=\"/pets/&lcub;petId&rcub;\">",
               "<SecurityRequirements inherited />",
               "<Parameter name=\"limit\" type=\"integer\" slot=\"query_parameters\"></Parameter>"
               "<Parameter name=\"X-Trace\" type=\"string\" slot=\"header_parameters\"></Parameter>"
               "<Parameter name=\"petId\" type=\"string\" required slot=\"path_parameters\"></Parameter>",
               "<RequestBody mediaType=\"application/json\" type=\"object\" slot=\"request_body\">",
               "<Property name=\"name\" type=\"string\" required allowedValues={ [\"\\\"Rex\\\"\"] } slot=\"properties\">",
               "<Response status=\"201\"><Fragment slot=\"description\"><p>Created.</p></Fragment></Response>"
               "<Response status=\"default\">",
               "<ResponseSchema status=\"default\" mediaType=\"application/problem+json\"",
               "<CodeBlock slot=\"curl\" code=\"curl -L",
               "<UsageList links={resourceLinks} entries={ OperationUsage__pets__petId__post } slot=\"usages\" />",
               // The problem+json response is JSON by name: its example is made from its schema.
               "<ResponseExamples slot=\"example\"><CodeBlock title=\"default\" code=\"&lcub;\\n\\n&rcub;\\n\" generated />"
               "</ResponseExamples>"},
              {"SecurityRequirement from"});
  // A parameter given by content shows its media type's schema.
  expectLines(texts.at("src/components/operations/_pets__petId__put.astro"),
              {"<Parameter name=\"status-code\" type=\"integer\" slot=\"query_parameters\">",
               "<Parameter name=\"petId\" type=\"string\" required slot=\"path_parameters\">"},
              {});
  // An operation without parameters must contain neither the element nor its import, which is why
  // the bare word is looked for.
  expectLines(texts.at("src/components/operations/_pets_get.astro"),
              {"<CodeBlock title=\"200\" code=\"[\\n  &lcub;\\n    &quot;name&quot;: &quot;Rex&quot;"}, {"Parameter"});
  EXPECT_EQ(testing::usageLinks(texts, "src/components/operations/_pets_get.astro"),
            std::vector<std::string>{"/#resource_Pet Pet"});
  // The HEAD operation uses no resource, so its entries module exists but lists nothing.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/operations/_pets_head.astro"), std::vector<std::string>{});
}

TEST(DocOperation, HostileTextsStayTextAndNamesStayInTheOutputFolder) {
  // Puts markup, braces or quotes in each kind of text that reaches the component: names, summary,
  // descriptions, an allowed value and a media type. The operationId and the tag add "../" for the
  // file names.
  SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: /api}]
tags: [{name: ../t}]
paths:
  /a:
    get:
      operationId: x'y/../../z
      summary: a"b
      description: '<script>alert(1)</script> {process.exit(3)}'
      tags: [../t]
      parameters:
        - {name: '"}{p', in: query, description: '{q}', schema: {type: string, enum: ['{e}</script>']}}
      responses:
        '200':
          description: '{r}'
          content:
            'text/{m}': {schema: {type: string}}
)"));
  const auto texts = site.render({addOperationComponentParts});
  // Names may hold letters, digits and underscores, so the one dot possible is that of the
  // extension and no name can lead into another folder.
  const std::regex componentPath(
      "src/components/(operations/[A-Za-z0-9_]+\\.astro|operation_usage/[A-Za-z0-9_]+\\.ts)");
  for (const auto& [path, text] : texts) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(std::regex_match(path, componentPath));
    // The raw forms must be gone from the entries modules too, not just from the components.
    expectLines(text, {}, {"<script", "{process", "{q}", "{r}", "{m}", "{p", "a\"b", "{e}", "</script>"});
  }
  const std::string& component = texts.at("src/components/operations/X_y____Z.astro");
  expectLines(component,
              {"operationId=\"x'y/../../z\" summary=\"a&quot;b\">",
               "<Fragment slot=\"description\"><p>&lt;script&gt;alert(1)&lt;/script&gt; &lcub;process.exit(3)&rcub;</p>",
               "<Parameter name=\"&quot;&rcub;&lcub;p\" type=\"string\" allowedValues={ "
               "[\"\\\"\\u007be\\u007d\\u003c/script\\u003e\\\"\"] } slot=\"query_parameters\">",
               "<ResponseSchema status=\"200\" mediaType=\"text/&lcub;m&rcub;\""},
              {});
}

// Documents of one operation "post /a" whose YAML is given, and what its component must
// and must not hold.
TEST(DocOperation, ComponentFollowsTheOperationAndTheConfiguration) {
  // The operation is YAML written without the indentation it needs below "post:", which the loop
  // adds. The section is the configuration for that row, and the name appears in failure messages.
  struct Case {
    std::string name, operation, section;
    // Absent pieces guard against leftovers, such as an import without its element or an attribute
    // that slipped to the wrong element.
    std::vector<std::string> present, absent;
  };
  // Statuses are sorted with "default" last, and parameters without a schema show their media type
  // or <any>. A property marked readOnly is left out of the request and a writeOnly one out of the
  // response. Numbers are passed as strings: 18446744073709551615 would lose digits as a double,
  // and 1.10 would lose its zero. An empty security list differs from a missing one, which shows
  // as inherited, and an empty alternative reads "No authentication". A parameter deprecated both
  // by itself and by its schema gets the attribute once.
  const std::vector<Case> cases = {
      {"responses in status order",
       "responses: {default: {description: d}, '404': {description: n}, '200': {description: o}}",
       "{}",
       {"<Response status=\"200\"><Fragment slot=\"description\"><p>o</p></Fragment></Response>"
        "<Response status=\"404\"><Fragment slot=\"description\"><p>n</p></Fragment></Response>"
        "<Response status=\"default\">"},
       {}},
      {"body properties by name, required marked, body constraints its own",
       "requestBody: {required: true, content: {application/json: {schema: {type: object, minProperties: 1, "
       "required: [b], properties: {b: {type: string, maxLength: 3}, a: {type: integer, minimum: 0}}}}}}\n"
       "parameters: [{name: q, in: query, required: true, schema: {type: string, minLength: 2}}]\n"
       "responses: {}",
       "{}",
       {"<Parameter name=\"q\" type=\"string\" required minLength={ \"2\" } slot=\"query_parameters\">",
        "<RequestBody mediaType=\"application/json\" type=\"object\" required minProperties={ \"1\" } slot=\"request_body\">",
        "<Property name=\"a\" type=\"integer\" minimum={ \"0\" } slot=\"properties\"></Property>"
        "<Property name=\"b\" type=\"string\" required maxLength={ \"3\" } slot=\"properties\">"},
       {"Responses", "minProperties={ \"1\" } slot=\"properties\""}},
      {"parameters without a schema: by their media type or as any value, without constraints",
       "parameters: [{name: f, in: query, content: {application/json: {}}}, {name: g, in: header, required: true},\n"
       "  {name: h, in: cookie, content: {text/plain: {example: x}}}]\nresponses: {}",
       "{}",
       {"<Parameter name=\"f\" type=\"application/json\" slot=\"query_parameters\"></Parameter>"
        "<Parameter name=\"g\" type=\"&lt;any&gt;\" required slot=\"header_parameters\"></Parameter>"
        "<Parameter name=\"h\" type=\"text/plain\" slot=\"cookie_parameters\"></Parameter>"},
       {}},
      {"a parameter's own deprecation in every location, with or without a schema, once beside its schema's",
       "parameters: [{name: p, in: path, required: true, deprecated: true, schema: {type: string}},\n"
       "  {name: q, in: query, deprecated: true, content: {application/json: {}}},\n"
       "  {name: h, in: header, deprecated: true, schema: {enum: [a]}},\n"
       "  {name: c, in: cookie, deprecated: true, schema: {type: integer, deprecated: true}},\n"
       "  {name: k, in: cookie, deprecated: false, schema: {type: integer}}]\n"
       "responses: {}",
       "{}",
       {"<Parameter name=\"p\" type=\"string\" required deprecated={ true } slot=\"path_parameters\"></Parameter>",
        "<Parameter name=\"q\" type=\"application/json\" deprecated={ true } slot=\"query_parameters\"></Parameter>",
        "<Parameter name=\"h\" type=\"string\" allowedValues={ [\"\\\"a\\\"\"] } deprecated={ true } "
        "slot=\"header_parameters\"></Parameter>",
        "<Parameter name=\"c\" type=\"integer\" deprecated={ true } slot=\"cookie_parameters\"></Parameter>"
        "<Parameter name=\"k\" type=\"integer\" slot=\"cookie_parameters\"></Parameter>"},
       {}},
      {"64-bit and long decimal numbers as the document writes them",
       "parameters: [{name: n, in: query, content: {application/json: {schema: {type: integer,\n"
       "  minimum: -9223372036854775808, maximum: 9223372036854775807, default: 18446744073709551615}}}},\n"
       "  {name: d, in: query, schema: {type: number, exclusiveMaximum: 0.12345678901234567890123, enum: [1.10]}}]\n"
       "responses: {}",
       "{}",
       {"<Parameter name=\"n\" type=\"integer\" minimum={ \"-9223372036854775808\" } "
        "maximum={ \"9223372036854775807\" } defaultValue={ \"18446744073709551615\" } slot=\"query_parameters\">",
        "<Parameter name=\"d\" type=\"number\" exclusiveMaximum={ \"0.12345678901234567890123\" } "
        "allowedValues={ [\"1.10\"] } slot=\"query_parameters\">"},
       {"e+18"}},
      {"body without JSON, shown without a sample",
       "requestBody: {content: {application/xml: {schema: {type: object}}}}\nresponses: {}",
       "{}",
       {"<RequestBody mediaType=\"application/xml\" type=\"object\""},
       {"Content-Type"}},
      {"a form body before multipart, without readOnly properties; a response without writeOnly ones",
       "requestBody: {content: {multipart/form-data: {schema: {type: object, properties: {m: {type: string}}}},\n"
       "  application/x-www-form-urlencoded: {schema: {type: object, properties: {f: {type: string},\n"
       "    r: {type: string, readOnly: true}, w: {type: string, writeOnly: true}}}}}}\n"
       "responses: {'200': {description: o, content: {application/json: {schema: {type: object, properties: {\n"
       "  r: {type: string, readOnly: true}, w: {type: string, writeOnly: true}}}}}}}",
       "{}",
       {"<RequestBody mediaType=\"application/x-www-form-urlencoded\" type=\"object\"",
        "<Property name=\"f\" type=\"string\" slot=\"properties\"></Property>"
        "<Property name=\"w\" type=\"string\" writeOnly={ true } slot=\"properties\">",
        "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"object\">"
        "<Property name=\"r\" type=\"string\" readOnly={ true } slot=\"properties\"></Property>"
        "</ResponseSchema>"},
       {"name=\"m\""}},
      {"no security at all",
       "security: []\nresponses: {}",
       "{}",
       {"<SecurityRequirements />"},
       {"inherited", "SecurityRequirement "}},
      {"security alternatives with scopes",
       "security: [{oauth: [write, read], key: []}, {}]\nresponses: {}",
       "{}",
       {"<SecurityRequirements>", "<SecurityRequirement name=\"key + oauth (read, write)\" />",
        "<SecurityRequirement name=\"No authentication\" />"},
       {"inherited"}},
      {"only JavaScript examples, no response schemas",
       "responses: {'200': {description: o, content: {application/json: {schema: {type: integer}}}}}",
       "{request_code_examples: [vanilla_js], generate_response_schema: false}",
       {"<CodeBlock slot=\"vanilla_js\"", "title=\"200\""},
       {"slot=\"curl\"", "ResponseSchemas"}},
      {"deprecated with summary and operationId",
       "operationId: make\nsummary: Make it\ndeprecated: true\nresponses: {}",
       "{}",
       {"operationId=\"make\" summary=\"Make it\" deprecated>"},
       {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::string operation;
    // Splits the YAML at line breaks and puts six spaces before each line, two more than "post:"
    // has. Deeper lines keep their own extra spaces, so nesting is preserved.
    for (std::size_t start = 0; start < each.operation.size();) {
      // For the last line find returns npos, which min turns into the text's size. With "a\nb" the
      // first round takes 0 to 1 and the second 2 to 3; start then becomes 4, past the size of 3,
      // and the loop ends.
      const std::size_t end = std::min(each.operation.find('\n', start), each.operation.size());
      operation += "      " + each.operation.substr(start, end - start) + "\n";
      start = end + 1;
    }
    // Both security schemes are declared for every row, so a row can refer to "key" and "oauth"
    // without declaring them, and the server gives the request examples an address.
    SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\nservers: [{url: /api}]\n"
                                  "paths:\n  /a:\n    post:\n" +
                                  operation +
                                  "components:\n  securitySchemes:\n    key: {type: apiKey, in: header, name: K}\n"
                                  "    oauth: {type: oauth2, flows: {clientCredentials: {tokenUrl: /t, "
                                  "scopes: {read: r, write: w}}}}\n"),
                     each.section);
    const auto texts = site.render({addOperationComponentParts});
    // A component is named after its operationId where there is one, otherwise after path and
    // method. The search from position 0 is a test for a prefix, so a row that sets the
    // operationId has to do so in its first line and with the value "make".
    const auto found = texts.find("src/components/operations/" +
                                  std::string(each.operation.rfind("operationId: make", 0) == 0 ? "Make" : "_a_post") +
                                  ".astro");
    // Stops before the end iterator would be dereferenced. This leaves the whole test, so the rows
    // after a missing component are not tried.
    ASSERT_NE(found, texts.end());
    expectLines(found->second, each.present, each.absent);
  }
}

TEST(DocOperation, SampleGeneratorErrorsAreReportedOrEndTheRun) {
  // No array can have at least 3 and at most 1 items, so the 200 example cannot be made, while the
  // 201 example has exactly one possible value, 7.
  const char* const document = R"(openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: /api}]
paths:
  /a:
    get:
      responses:
        '200': {description: o, content: {application/json: {schema: {type: array, minItems: 3, maxItems: 1}}}}
        '201': {description: c, content: {application/json: {schema: {type: integer, enum: [7]}}}}
)";
  // Request examples are switched off so that the response example is the one source of messages.
  SiteFixture reporting(TestDocument(document), "{request_code_examples: []}");
  const auto [texts, printed] = renderOperationsPrinting(reporting);
  // Compares the beginning of the output and leaves the rest of the line open. The message names
  // the status, the operation, the file and the reason, which is what someone with a large
  // description needs to find the place.
  EXPECT_EQ(printed.rfind("Cannot generate response 200 example of GET /a (/out/src/components/operations/"
                          "_a_get.astro): The bounds conflict: minItems 3 is above maxItems 1",
                          0),
            0u)
      << printed;
  // One line break means one message: the failure is not repeated, and the 201 example adds none.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  // The failed example is left out and the rest of the component is still written.
  expectLines(texts.at("src/components/operations/_a_get.astro"), {"<CodeBlock title=\"201\" code=\"7\\n\" generated />"},
              {"title=\"200\""});

  // Stopped, the run says the same: which example of which operation, and why.
  SiteFixture failing(TestDocument(document), "{fail_on_generator_error: true}");
  // A printed message ends with a line break that the exception's text lacks, so one is added
  // before comparing. Had the run gone through, the left side would be a lone line break and the
  // check would fail.
  EXPECT_EQ(stoppingMessage(failing) + "\n", printed);
}

// Generated letters and dates start from the same state in every run.
TEST(DocOperation, GeneratedExamplesAreTheSameInEveryRun) {
  // Asks for values the generator has to make up: strings of at least 8 letters and a date-time.
  // They occur in the request body as well as in a response, so both kinds of example are covered.
  const char* const document = R"(openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: /api}]
paths:
  /a:
    post:
      requestBody: {content: {application/json: {schema: {type: string, minLength: 8}}}}
      responses:
        '200': {description: o, content: {application/json: {schema: {type: object, required: [name, at],
                properties: {name: {type: string, minLength: 8}, at: {type: string, format: date-time}}}}}}
)";
  // Two separate sites stand in for two runs of the program, each starting from its own fresh
  // state.
  SiteFixture first(TestDocument(document), "{request_code_examples: [curl]}");
  SiteFixture second(TestDocument(document), "{request_code_examples: [curl]}");
  const auto written = first.render({addOperationComponentParts});
  // Compares all paths and texts, so a difference in any file of the components fails, not just
  // one in the examples.
  EXPECT_EQ(second.render({addOperationComponentParts}), written);
}

TEST(DocOperation, APathThatIsNoUriTemplateLeavesOnlyItsRequestExamplesOut) {
  // The plus sign is an operator at the start of a URI template expression and not allowed at the
  // end of a variable name, so "{proxy+}" cannot be expanded into an address.
  const char* const document = R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /items/{proxy+}:
    get:
      responses:
        '200': {description: o, content: {application/json: {schema: {type: integer, enum: [7]}}}}
)";
  // With one language enabled, one request example fails, and the output starts with its message.
  SiteFixture reporting(TestDocument(document), "{request_code_examples: [curl]}");
  const auto [texts, printed] = renderOperationsPrinting(reporting);
  // The file name shows the replacement rule again: the plus sign and the closing brace each
  // become an underscore, and a third joins the method, giving _items__proxy___get.
  EXPECT_EQ(printed.rfind("Cannot generate cURL request example of GET /items/{proxy+} "
                          "(/out/src/components/operations/_items__proxy___get.astro): Invalid URI template "
                          "\"/items/{proxy+}\"",
                          0),
            0u)
      << printed;
  const auto component = texts.find("src/components/operations/_items__proxy___get.astro");
  ASSERT_NE(component, texts.end());
  // The response example does not need the address and must survive. No trace of the curl block
  // may remain, neither a slot nor an empty block.
  expectLines(component->second, {"<CodeBlock title=\"200\" code=\"7\\n\" generated />"}, {"curl"});

  // Stopped, the run says the same: which example of which operation, and why.
  SiteFixture failing(TestDocument(document), "{fail_on_generator_error: true}");
  EXPECT_EQ(stoppingMessage(failing) + "\n", printed);
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
