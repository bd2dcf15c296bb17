// Writes the example request of every operation of a document as one JSON line each: the
// parts (method, URL, headers, a JSON body, a text, a file or a form's fields), the names of
// the operation's query parameters, and the cURL and fetch texts made from them, so that a
// checker can paste the texts into a shell and a JavaScript engine and compare what they
// receive with the parts. An operation whose example cannot be made gets its error instead.
//   write_request_examples DOCUMENT [FORMAT_NAME:TYPE]...
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/parameter.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi_generator_doc_html/src/request_examples.h"

namespace {

using zarvane::openapi_generator::doc_html::RequestExample;

nlohmann::json describe(const RequestExample& request) {
  using zarvane::openapi_generator::doc_html::BodyEncoding;
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& [name, value] : request.headers) headers.push_back({name, value});
  nlohmann::json described = {{"method", request.method},
                              {"url", request.url},
                              {"headers", std::move(headers)},
                              {"body", nullptr},
                              {"curl", curlText(request)},
                              {"fetch", fetchText(request)}};
  if (!request.body) return described;
  switch (request.encoding) {
    case BodyEncoding::Json:
      described["body"] = request.body->text;
      return described;
    case BodyEncoding::Text:
      described["text"] = request.body->text;
      return described;
    case BodyEncoding::File:
      described["file"] = true;
      return described;
    case BodyEncoding::UrlEncoded:
    case BodyEncoding::Multipart:
      break;
  }
  // A form: its fields as [name, value, is a file, content type], in the order they are sent.
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& field : request.fields) fields.push_back({field.name, field.value, field.file, field.contentType});
  described["form"] = {{"encoding", request.encoding == BodyEncoding::UrlEncoded ? "urlencoded" : "multipart"},
                       {"fields", std::move(fields)}};
  return described;
}

}  // namespace

int main(int argc, char** argv) {
  namespace doc_html = zarvane::openapi_generator::doc_html;
  if (argc < 2) {
    std::cerr << "usage: write_request_examples DOCUMENT [FORMAT_NAME:TYPE]...\n";
    return 2;
  }
  try {
    zarvane::openapi::SchemaFormatRegistry formats;
    for (int index = 2; index < argc; ++index) {
      const std::string_view format = argv[index];
      const auto colon = format.find(':');
      formats.add(format.substr(0, colon), zarvane::openapi::schemaTypeFromString(format.substr(colon + 1)));
    }
    const auto read = zarvane::openapi::checkedReadFromFile(argv[1], &formats);
    for (const auto& operation : zarvane::openapi::OperationIterator(read->api.get())) {
      nlohmann::json line;
      try {
        line = describe(doc_html::buildRequestExample(operation, doc_html::findDefaultServer(operation), true));
      } catch (const std::exception& error) {
        line = {{"error", error.what()}};
      }
      line["operation"] = zarvane::openapi::operationMethodToString(operation.method) + " " + operation.path;
      nlohmann::json query = nlohmann::json::array();
      for (const zarvane::openapi::Parameter* parameter : operation.operation->effectiveParameters()) {
        if (parameter->location() == zarvane::openapi::Parameter::Location::Query) query.push_back(parameter->name());
      }
      line["query"] = std::move(query);
      std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
