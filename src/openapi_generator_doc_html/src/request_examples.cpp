#include "openapi_generator_doc_html/src/request_examples.h"

#include <set>
#include <utility>

#include "foundation/src/literals.h"
#include "foundation/src/strings.h"
#include "foundation/src/url_encoding.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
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
#include "openapi/src/schema_format.h"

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

// The parts of a value already cleared against a schema: schemas whose allOf members share
// the schemas of their properties would otherwise clear the same part once per path.
using ClearedParts = std::set<std::pair<const jv::JV*, const openapi::Schema*>>;

// Removes from a generated value the members its schema's side does not carry, at any depth
// the schema's properties, allOf members and items reach.
void leaveOutMembers(jv::JV& value, const openapi::Schema* schema, SchemaSide side, int depth, ClearedParts& cleared) {
  // Generated values are shallow; a circular schema must not walk without end.
  constexpr int kDepth = 64;
  if (schema == nullptr || depth > kDepth || !cleared.emplace(&value, schema).second) return;
  for (const openapi::Schema* joined : joinedSchemas(schema)) {
    if (value.type() == jv::JV::Type::Object) {
      for (const auto& [name, node] : joined->properties()) {
        const auto* property = openapi::resolveAs<openapi::Schema>(node.get());
        jv::JV* member = value.property(name);
        if (member == nullptr) continue;
        if (leftOut(property, side)) {
          value.removeProperty(name);
        } else {
          leaveOutMembers(*member, property, side, depth + 1, cleared);
        }
      }
    } else if (value.type() == jv::JV::Type::Array && joined->items() != nullptr) {
      for (std::size_t index = 0; index < value.size(); ++index) {
        leaveOutMembers(*value.at(index), joined->items(), side, depth + 1, cleared);
      }
    }
  }
}

// The value as JSON, members in the order the document or the generator gave them.
std::string jsonText(const jv::JV& value, std::size_t indent) {
  std::string text;
  jv::JSONWriter writer;
  writer.setIndentSize(indent);
  writer.setPropertyFactory(jv::sourceOrderFactory);
  writer.setOutputConsumer([&text](std::string_view piece) { text.append(piece); });
  writer.write(value);
  return text;
}

// The schema of the member of that name: the schema's own property, else one of its allOf
// members'.
const openapi::Schema* memberSchema(const openapi::Schema* schema, const std::string& name) {
  if (schema == nullptr) return nullptr;
  for (const openapi::Schema* joined : joinedSchemas(schema)) {
    if (const openapi::Schema* property = joined->property(name)) return property;
  }
  return nullptr;
}

// A part the reader sends from a file: binary data ("format: binary", or a media type whose
// content is not encoded into the text).
bool isFile(const openapi::Schema* schema) {
  if (schema == nullptr) return false;
  return openapi::SchemaFormat::Binary.equal(schema->format()) ||
         (schema->contentMediaType() && !schema->contentEncoding());
}

// The fields of a form body from the members of its sample: a text as it stands, another
// value as JSON, an array as one field per element, a binary value as the file placeholder. A
// null is left out: a form has no way to send one, and the text "null" is no null.
std::vector<FormField> formFields(const SampleText& sample, const openapi::Schema* schema) {
  std::vector<FormField> fields;
  const std::unique_ptr<jv::JVDoc> read = jv::readString(sample.text, FileFormat::JSON);
  const jv::JV* root = read->root();
  if (root == nullptr || root->type() != jv::JV::Type::Object) return fields;
  const auto add = [&fields](const std::string& name, const jv::JV& value, const openapi::Schema* valueSchema) {
    if (value.type() == jv::JV::Type::Null) return;
    if (isFile(valueSchema)) {
      fields.push_back({.name = name, .value = {}, .file = true});
    } else {
      std::string text = value.type() == jv::JV::Type::String ? value.string() : jsonText(value, 0);
      fields.push_back({.name = name, .value = std::move(text), .file = false});
    }
  };
  const jv::SortedProperties members = jv::sourceOrderFactory(*root);
  for (std::size_t index = 0; index < members.size(); ++index) {
    const auto [key, value] = members[index];
    const std::string name(key);
    const openapi::Schema* property = memberSchema(schema, name);
    if (value->type() == jv::JV::Type::Array) {
      for (const auto& element : value->array()) add(name, *element, property ? property->items() : nullptr);
    } else {
      add(name, *value, property);
    }
  }
  return fields;
}

}  // namespace

SampleText buildMediaTypeSample(const openapi::MediaType* mediaType, bool useExamples, bool pretty, SchemaSide side,
                                ExampleValues* values) {
  // The document's example is written where it lies, not copied into a document of its own.
  const auto sampleOf = [pretty](const jv::JV& value, bool generated) {
    return SampleText{.text = jsonText(value, pretty ? 2 : 0), .generated = generated, .exampleName = std::nullopt};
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
  if (side != SchemaSide::Resource) {
    ClearedParts cleared;
    leaveOutMembers(*value, schema, side, 0, cleared);
  }
  return sampleOf(*value, true);
}

RequestExample buildRequestExample(const openapi::OperationInfo& operation, const openapi::Server* server,
                                   bool useExamples, ExampleValues* values) {
  RequestExample request;
  if (operation.method != HttpMethod::Get) request.method = asciiToUpper(openapi::operationMethodToString(operation.method));
  request.url = buildUrl(operation, server);
  buildHeaders(operation.operation, request.headers);
  const openapi::RequestBody* body = operation.operation->requestBody();
  if (body == nullptr) return request;
  // The body sent, by preference: JSON, then a URL-encoded form, then a multipart one.
  constexpr std::pair<std::string_view, BodyEncoding> kForms[] = {
      {"application/x-www-form-urlencoded", BodyEncoding::UrlEncoded},
      {"multipart/form-data", BodyEncoding::Multipart}};
  const auto* json = openapi::findJsonMediaType(body->content());
  const openapi::MediaType* mediaType = json == nullptr ? nullptr : json->second.get();
  request.encoding = BodyEncoding::Json;
  for (const auto& [name, encoding] : kForms) {
    if (mediaType != nullptr) break;
    mediaType = body->mediaType(name);
    request.encoding = encoding;
  }
  if (mediaType == nullptr) return request;
  SampleText sample = buildMediaTypeSample(mediaType, useExamples, false, SchemaSide::Request, values);
  // A body with neither example nor schema has no sample to send.
  if (sample.text.empty()) return request;
  if (request.encoding != BodyEncoding::Json) {
    request.fields = formFields(sample, mediaType->schema());
    // A form's example that is no object names no fields.
    if (request.fields.empty()) return request;
  }
  request.body = std::move(sample);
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
  if (!request.body) return text;
  switch (request.encoding) {
    case BodyEncoding::Json:
      item("-d " + shellQuoted(request.body->text));
      break;
    case BodyEncoding::UrlEncoded:
      // curl encodes the value; the name must be encoded already.
      for (const FormField& field : request.fields) {
        item("--data-urlencode " + shellQuoted(urlEncode(field.name) + "=" + field.value));
      }
      break;
    case BodyEncoding::Multipart:
      // -F would read a text starting with "@" or "<" from a file; --form-string sends it as it is.
      for (const FormField& field : request.fields) {
        item(field.file ? "-F " + shellQuoted(field.name + "=@" + std::string(kFilePlaceholder))
                        : "--form-string " + shellQuoted(field.name + "=" + field.value));
      }
      break;
  }
  return text;
}

std::string fetchText(const RequestExample& request) {
  const bool multipart = request.body && request.encoding == BodyEncoding::Multipart;
  std::string text;
  if (multipart) {
    text += "const form = new FormData();\n";
    for (const FormField& field : request.fields) {
      text += "form.append(" + toJavaScriptLiteral(field.name) + ", ";
      text += field.file ? "new Blob(['file contents']), " + toJavaScriptLiteral(kFilePlaceholder)
                         : toJavaScriptLiteral(field.value);
      text += ");\n";
    }
  }
  text += "const response = await fetch(" + toJavaScriptLiteral(request.url);
  if (!request.method.empty() || !request.headers.empty() || request.body) {
    text += ", {\n";
    if (!request.method.empty()) text += "  method: " + toJavaScriptLiteral(request.method) + ",\n";
    if (!request.headers.empty()) {
      text += "  headers: {\n";
      for (const auto& [name, value] : request.headers) {
        text += "    " + toJavaScriptLiteral(name) + ": " + toJavaScriptLiteral(value) + ",\n";
      }
      text += "  },\n";
    }
    if (request.body) {
      switch (request.encoding) {
        case BodyEncoding::Json:
          // JSON text is a JavaScript expression as it stands.
          text += "  body: JSON.stringify(" + request.body->text + ")\n";
          break;
        case BodyEncoding::UrlEncoded:
          text += "  body: new URLSearchParams([\n";
          for (const FormField& field : request.fields) {
            text += "    [" + toJavaScriptLiteral(field.name) + ", " + toJavaScriptLiteral(field.value) + "],\n";
          }
          text += "  ])\n";
          break;
        case BodyEncoding::Multipart:
          text += "  body: form\n";
          break;
      }
    }
    text += "}";
  }
  text += ");\nconst json = await response.json();";
  return text;
}

SampleText generateJSONResponse(const openapi::Response* response, bool useExamples,
                                ExampleValues* values) {
  const auto* json = openapi::findJsonMediaType(response->content());
  return json == nullptr ? SampleText{}
                         : buildMediaTypeSample(json->second.get(), useExamples, true, SchemaSide::Response, values);
}

}  // namespace zarvane::openapi_generator::doc_html
