#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi_generator_doc_html/src/schema_text.h"
#include "openapi_generator_doc_html/src/server_urls.h"

namespace zarvane::openapi {
class MediaType;
class RequestBody;
class Response;
class Schema;
}  // namespace zarvane::openapi

// The example requests and JSON bodies of the operation pages.
namespace zarvane::openapi_generator::doc_html {

class ExampleValues;

// An example text, and whether the sample value generator made its value (false when it
// came from the document's examples, or there is none).
struct SampleText {
  std::string text;
  bool generated = false;
  std::optional<std::string> exampleName;  // the document's name for the example shown
};

// The engine behind the choice among named examples, seeded once from the random device.
std::mt19937& exampleChoiceEngine();

template <typename Element>
const Element& randomElement(const std::vector<Element>& elements) {
  if (elements.size() == 1) return elements.front();
  std::uniform_int_distribution<std::size_t> pick(0, elements.size() - 1);
  return elements[pick(exampleChoiceEngine())];
}

// The media type's example (one of its named examples at random) when useExamples is set
// and it has one, else a value the sample value generator makes from its schema, as JSON
// (indented by 2 when pretty). With neither, the empty text. The generator's NodeError for
// a schema it cannot serve passes through. A generated value leaves out the properties the
// side does not carry (readOnly ones in a request, writeOnly ones in a response). Values are
// drawn by the run's `values` where given.
SampleText buildMediaTypeSample(const openapi::MediaType* mediaType, bool useExamples, bool pretty,
                                SchemaSide side = SchemaSide::Resource, ExampleValues* values = nullptr);

// The media type of the body an operation page describes and its example request sends: the
// JSON one (findJsonMediaType), else a URL-encoded form, else a multipart one (however the
// key spells them: letter case and parameters aside), else the first in byte order; none for a
// body without content.
std::optional<std::pair<std::string, const openapi::MediaType*>> shownBodyMediaType(const openapi::RequestBody& body);

// How the example request sends its body: JSON text, a text as it is, the bytes of a file the
// reader names, or a form's fields.
enum class BodyEncoding { Json, Text, File, UrlEncoded, Multipart };

// A field of a form body: a text, or a file the reader names (a binary part), with the
// content type its encoding gives a multipart part (empty for none).
struct FormField {
  std::string name;
  std::string value;  // empty for a file
  bool file = false;
  std::string contentType;
  bool operator==(const FormField&) const = default;
};

// The file a binary part or body of an example sends: a placeholder the reader replaces.
inline constexpr std::string_view kFilePlaceholder = "file";

// One example request, from which both texts are written.
struct RequestExample {
  std::string method;  // upper case
  std::string url;
  HeaderMap headers;  // the body's Content-Type among them, but a multipart one's
  // What the body sends: the compact JSON of the sample for a JSON body, the text of a text
  // body, nothing for a file (its sample tells only whether it was generated); for a form, the
  // compact JSON of the object whose members are its fields.
  std::optional<SampleText> body;
  BodyEncoding encoding = BodyEncoding::Json;
  std::vector<FormField> fields;  // of a form body, in the sample's member order
  // Whether the answer has a JSON body to read: a success response (2XX, else the default one)
  // has JSON content, and the method is not HEAD, whose answer has no body.
  bool answersJson = false;
};
RequestExample buildRequestExample(const openapi::OperationInfo& operation, const openapi::Server* server,
                                   bool useExamples, ExampleValues* values = nullptr);

// Texts safe to paste: every value single-quoted for the shell, or a JavaScript literal,
// whatever quotes, "$(...)" or line ends it holds. The cURL text names the method unless it
// is a GET without a body (curl's -d would make it a POST), the fetch text unless it is a GET
// without a body; fetch refuses a body with GET or HEAD, so that text says so in place of it.
// The fetch text reads the answer's JSON only where the request answers JSON: reading an
// empty body as JSON throws.
std::string curlText(const RequestExample& request);
std::string fetchText(const RequestExample& request);

// The indented sample of the response's JSON body (application/json first, else the first
// media type named JSON); the empty text without one.
SampleText generateJSONResponse(const openapi::Response* response, bool useExamples,
                                ExampleValues* values = nullptr);

}  // namespace zarvane::openapi_generator::doc_html
