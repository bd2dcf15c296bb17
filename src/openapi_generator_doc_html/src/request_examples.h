#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "openapi_generator_doc_html/src/schema_text.h"
#include "openapi_generator_doc_html/src/server_urls.h"

namespace zarvane::openapi {
class MediaType;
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

// How the example request sends its body.
enum class BodyEncoding { Json, UrlEncoded, Multipart };

// A field of a form body: a text, or a file the reader names (a binary part).
struct FormField {
  std::string name;
  std::string value;  // empty for a file
  bool file = false;
  bool operator==(const FormField&) const = default;
};

// The file a binary part of an example sends: a placeholder the reader replaces.
inline constexpr std::string_view kFilePlaceholder = "file";

// One example request, from which both texts are written.
struct RequestExample {
  std::string method;  // upper case; empty for GET
  std::string url;
  HeaderMap headers;
  // Compact JSON of the sample: the JSON body (application/json first), else the object whose members
  // are the fields of the "application/x-www-form-urlencoded" or "multipart/form-data" body.
  std::optional<SampleText> body;
  BodyEncoding encoding = BodyEncoding::Json;
  std::vector<FormField> fields;  // of a form body, in the sample's member order
};
RequestExample buildRequestExample(const openapi::OperationInfo& operation, const openapi::Server* server,
                                   bool useExamples, ExampleValues* values = nullptr);

// Texts safe to paste: every value single-quoted for the shell, or a JavaScript literal,
// whatever quotes, "$(...)" or line ends it holds.
std::string curlText(const RequestExample& request);
std::string fetchText(const RequestExample& request);

// The indented sample of the response's JSON body (application/json first, else the first
// media type named JSON); the empty text without one.
SampleText generateJSONResponse(const openapi::Response* response, bool useExamples,
                                ExampleValues* values = nullptr);

}  // namespace zarvane::openapi_generator::doc_html
