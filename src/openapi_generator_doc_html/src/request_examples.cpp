#include "openapi_generator_doc_html/src/request_examples.h"

#include "foundation/src/literals.h"
#include "foundation/src/strings.h"
#include "jv/src/jv.h"
#include "jv/src/json_writer.h"
#include "jv/src/sorted_properties.h"
#include "openapi/src/example.h"
#include "openapi_generator_doc_html/src/example_values.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_generator::doc_html {

std::mt19937& exampleChoiceEngine() {
  static std::mt19937 engine([] {
    std::random_device device;
    return device();
  }());
  return engine;
}

namespace {

struct DocumentExample {
  const jv::JV* value = nullptr;
  std::optional<std::string> name;  // of a named example
};

// The document's example value for the media type; a null value without one.
DocumentExample documentExample(const openapi::Examples& examples) {
  switch (examples.exampleMode()) {
    case openapi::ExampleMode::Embedded:
      return {.value = examples.embeddedExample(), .name = std::nullopt};
    case openapi::ExampleMode::External: {
      std::vector<DocumentExample> named;
      for (auto entry = examples.externalExamplesBegin(); entry != examples.externalExamplesEnd(); ++entry) {
        const auto& [name, example] = *entry;
        // Examples given only as an external value have nothing to show here.
        if (example != nullptr && example->value() != nullptr) named.push_back({example->value(), std::string(name)});
      }
      return named.empty() ? DocumentExample{} : randomElement(named);
    }
    case openapi::ExampleMode::None:
      break;
  }
  return {};
}

// Removes from a generated value the members its schema's side does not carry, at any depth
// the schema's properties, allOf members and items reach.
void leaveOutMembers(jv::JV& value, const openapi::Schema* schema, SchemaSide side, int depth) {
  // Generated values are shallow; a circular schema must not walk without end.
  constexpr int kDepth = 64;
  if (schema == nullptr || depth > kDepth) return;
  for (const auto& node : schema->allOfNodes()) {
    leaveOutMembers(value, openapi::resolveAs<openapi::Schema>(node.get()), side, depth + 1);
  }
  if (value.type() == jv::JV::Type::Object) {
    for (const auto& [name, node] : schema->properties()) {
      const auto* property = openapi::resolveAs<openapi::Schema>(node.get());
      jv::JV* member = value.property(name);
      if (member == nullptr) continue;
      if (leftOut(property, side)) {
        value.removeProperty(name);
      } else {
        leaveOutMembers(*member, property, side, depth + 1);
      }
    }
  } else if (value.type() == jv::JV::Type::Array && schema->items() != nullptr) {
    for (std::size_t index = 0; index < value.size(); ++index) {
      leaveOutMembers(*value.at(index), schema->items(), side, depth + 1);
    }
  }
}

}  // namespace

SampleText buildMediaTypeSample(const openapi::MediaType* mediaType, bool useExamples, bool pretty, SchemaSide side,
                                ExampleValues* values) {
  // The document's example is written where it lies, not copied into a document of its own.
  const auto sampleOf = [pretty](const jv::JV& value, bool generated) {
    SampleText result{.text = {}, .generated = generated, .exampleName = std::nullopt};
    jv::JSONWriter writer;
    writer.setIndentSize(pretty ? 2 : 0);
    writer.setPropertyFactory(jv::sourceOrderFactory);
    writer.setOutputConsumer([&result](std::string_view piece) { result.text.append(piece); });
    writer.write(value);
    return result;
  };
  if (useExamples) {
    DocumentExample example = documentExample(mediaType->examples());
    if (example.value != nullptr) {
      SampleText sample = sampleOf(*example.value, false);
      sample.exampleName = std::move(example.name);
      return sample;
    }
  }
  const openapi::Schema* schema = mediaType->schema();
  if (schema == nullptr) return {};
  std::optional<ExampleValues> own;
  const std::unique_ptr<jv::JV> value = (values ? *values : own.emplace()).of(schema);
  if (side != SchemaSide::Resource) leaveOutMembers(*value, schema, side, 0);
  return sampleOf(*value, true);
}

RequestExample buildRequestExample(const openapi::OperationInfo& operation, const openapi::Server* server,
                                   bool useExamples, ExampleValues* values) {
  RequestExample request;
  if (operation.method != HttpMethod::Get) request.method = asciiToUpper(openapi::operationMethodToString(operation.method));
  request.url = buildUrl(operation, server);
  buildHeaders(operation.operation, request.headers);
  if (const openapi::RequestBody* body = operation.operation->requestBody()) {
    if (const openapi::MediaType* json = body->mediaType("application/json")) {
      SampleText sample = buildMediaTypeSample(json, useExamples, false, SchemaSide::Request, values);
      // A body with neither example nor schema has no sample to send.
      if (!sample.text.empty()) request.body = std::move(sample);
    }
  }
  return request;
}

namespace {

// One shell word whatever the text holds: inside single quotes only "'" is special, and
// it is written as a closing quote, an escaped quote and an opening quote.
std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char byte : text) {
    if (byte == '\'') {
      quoted += "'\\''";
    } else {
      quoted += byte;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string curlText(const RequestExample& request) {
  std::string text = "curl -L";
  const auto item = [&text](std::string_view words) {
    text += " \\\n  ";
    text += words;
  };
  if (!request.method.empty()) item("-X " + request.method);
  for (const auto& [name, value] : request.headers) item("-H " + shellQuoted(name + ": " + value));
  item(shellQuoted(request.url));
  if (request.body) item("-d " + shellQuoted(request.body->text));
  return text;
}

std::string fetchText(const RequestExample& request) {
  std::string text = "const response = await fetch(" + toJavaScriptLiteral(request.url);
  if (!request.method.empty() || !request.headers.empty()) {
    text += ", {\n";
    if (!request.method.empty()) text += "  method: " + toJavaScriptLiteral(request.method) + ",\n";
    if (!request.headers.empty()) {
      text += "  headers: {\n";
      for (const auto& [name, value] : request.headers) {
        text += "    " + toJavaScriptLiteral(name) + ": " + toJavaScriptLiteral(value) + ",\n";
      }
      text += "  },\n";
    }
    // JSON text is a JavaScript expression as it stands.
    if (request.body) text += "  body: JSON.stringify(" + request.body->text + ")\n";
    text += "}";
  }
  text += ");\nconst json = await response.json();";
  return text;
}

SampleText generateJSONResponse(const openapi::Response* response, bool useExamples,
                                ExampleValues* values) {
  const openapi::MediaType* json = response->mediaType("application/json");
  return json == nullptr ? SampleText{} : buildMediaTypeSample(json, useExamples, true, SchemaSide::Response, values);
}

}  // namespace zarvane::openapi_generator::doc_html
