#include "openapi_generator_doc_html/src/request_examples.h"

#include <algorithm>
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
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi_generator_doc_html/src/example_values.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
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

// The content type a multipart part goes with: the one its encoding names, but text/plain, a
// text part's own, which fetch would make a file part by sending it as a Blob.
std::string partContentType(const openapi::MediaType& mediaType, const std::string& name) {
  const openapi::Encoding* encoding = mediaType.encoding(name);
  const std::optional<std::string_view> type = encoding == nullptr ? std::nullopt : encoding->singleContentType();
  if (!type || asciiToLower(trim(*type)) == "text/plain") return {};
  return std::string(*type);
}

// The fields of a form body from the members of its sample: a text as it stands, another
// value as JSON, an array as one field per element, a binary value as the file placeholder. A
// null is left out: a form has no way to send one, and the text "null" is no null. A part of
// a multipart body takes the content type its encoding names, and a JSON one holds its value
// as JSON, a text quoted.
std::vector<FormField> formFields(const SampleText& sample, const openapi::MediaType& mediaType, bool multipart) {
  std::vector<FormField> fields;
  const std::unique_ptr<jv::JVDoc> read = jv::readString(sample.text, FileFormat::JSON);
  const jv::JV* root = read->root();
  if (root == nullptr || root->type() != jv::JV::Type::Object) return fields;
  const openapi::Schema* schema = mediaType.schema();
  const auto add = [&fields](const std::string& name, const jv::JV& value, const openapi::Schema* valueSchema,
                             const std::string& contentType) {
    if (value.type() == jv::JV::Type::Null) return;
    if (isFile(valueSchema)) {
      fields.push_back({.name = name, .value = {}, .file = true, .contentType = contentType});
      return;
    }
    const bool asJson = value.type() != jv::JV::Type::String || openapi::isJsonMediaType(contentType);
    fields.push_back({.name = name, .value = asJson ? jsonText(value, 0) : value.string(), .file = false,
                      .contentType = contentType});
  };
  const jv::SortedProperties members = jv::sourceOrderFactory(*root);
  for (std::size_t index = 0; index < members.size(); ++index) {
    const auto [key, value] = members[index];
    const std::string name(key);
    const openapi::Schema* property = memberSchema(schema, name);
    const std::string contentType = multipart ? partContentType(mediaType, name) : std::string();
    if (value->type() == jv::JV::Type::Array) {
      const openapi::Schema* items = property ? property->items() : nullptr;
      for (const auto& element : value->array()) add(name, *element, items, contentType);
    } else {
      add(name, *value, property, contentType);
    }
  }
  return fields;
}

// Media types whose content is bytes rather than text.
bool isBinaryMediaType(std::string_view name) {
  const std::string bare = openapi::bareMediaType(name);
  return bare == "application/octet-stream" || bare.starts_with("image/") || bare.starts_with("audio/") ||
         bare.starts_with("video/");
}

// The sample's value when it is a string (its compact JSON then starts with a quote).
std::optional<std::string> sampleString(const SampleText& sample) {
  if (!sample.text.starts_with('"')) return std::nullopt;
  const std::unique_ptr<jv::JVDoc> read = jv::readString(sample.text, FileFormat::JSON);
  return read->root()->string();
}

// Sets the body the request sends under the media type, and its Content-Type: JSON for a
// type JSON by name; a form's fields; else a file's bytes for a binary type or schema; the
// sample's text for a text/* type (a string as it is, another value as JSON); under a range,
// which names no one type, a string sample as text/plain and another as JSON. Without a
// sample a JSON, form or text body sends nothing; a body of another type (XML) neither.
void setBody(RequestExample& request, const std::string& name, const openapi::MediaType& mediaType, bool useExamples,
             ExampleValues* values) {
  const std::string bare = openapi::bareMediaType(name);
  const bool range = openapi::isMediaTypeRange(name);
  if (openapi::isJsonMediaType(name)) {
    request.encoding = BodyEncoding::Json;
  } else if (bare == "application/x-www-form-urlencoded") {
    request.encoding = BodyEncoding::UrlEncoded;
  } else if (bare == "multipart/form-data") {
    request.encoding = BodyEncoding::Multipart;
  } else if (isFile(mediaType.schema()) || isBinaryMediaType(name)) {
    // The reader's file, whatever the sample.
    request.encoding = BodyEncoding::File;
    request.headers["Content-Type"] = range ? "application/octet-stream" : name;
    request.body = SampleText{};
    return;
  } else if (range) {
    request.encoding = BodyEncoding::Json;  // or Text, as the sample turns out
  } else if (bare.starts_with("text/")) {
    request.encoding = BodyEncoding::Text;
  } else {
    return;
  }
  // curl and fetch write a multipart Content-Type themselves, with its boundary; a range's
  // depends on the sample.
  if (request.encoding != BodyEncoding::Multipart && !range) request.headers["Content-Type"] = name;
  SampleText sample = buildMediaTypeSample(&mediaType, useExamples, false, SchemaSide::Request, values);
  // A body with neither example nor schema has no sample to send.
  if (sample.text.empty()) return;
  if (request.encoding == BodyEncoding::UrlEncoded || request.encoding == BodyEncoding::Multipart) {
    request.fields = formFields(sample, mediaType, request.encoding == BodyEncoding::Multipart);
    // A form's example that is no object names no fields.
    if (request.fields.empty()) return;
  } else if (request.encoding == BodyEncoding::Text || range) {
    // A string goes as its text; another value as its JSON, and under a range as JSON.
    if (std::optional<std::string> text = sampleString(sample)) {
      sample.text = std::move(*text);
      request.encoding = BodyEncoding::Text;
    }
    if (range) {
      request.headers["Content-Type"] = request.encoding == BodyEncoding::Text ? "text/plain" : "application/json";
    }
  }
  request.body = std::move(sample);
}

// Whether a success response (a 2XX one, else the default one) has JSON content. A HEAD
// request is answered without content whatever the document says.
bool answersJson(const openapi::OperationInfo& operation) {
  if (operation.method == HttpMethod::Head) return false;
  const openapi::Responses* responses = operation.operation->responses();
  if (responses == nullptr) return false;
  const auto hasJson = [](const openapi::Node* node) {
    const auto* response = openapi::resolveAs<openapi::Response>(node);
    return response != nullptr && openapi::findJsonMediaType(response->content()) != nullptr;
  };
  bool success = false;
  for (const auto& [status, node] : responses->responses()) {
    if (!status.starts_with('2')) continue;
    if (hasJson(node.get())) return true;
    success = true;
  }
  return !success && hasJson(responses->responseNode("default"));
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

std::optional<std::pair<std::string, const openapi::MediaType*>> shownBodyMediaType(const openapi::RequestBody& body) {
  const openapi::Content& content = body.content();
  if (const auto* json = openapi::findJsonMediaType(content)) return std::pair{json->first, json->second.get()};
  // A form however its key is spelled: letter case and parameters aside.
  for (std::string_view form : {"application/x-www-form-urlencoded", "multipart/form-data"}) {
    const auto found =
        std::ranges::find_if(content, [form](const auto& entry) { return openapi::bareMediaType(entry.first) == form; });
    if (found != content.end()) return std::pair{found->first, found->second.get()};
  }
  if (content.empty()) return std::nullopt;
  return std::pair{content.begin()->first, content.begin()->second.get()};
}

RequestExample buildRequestExample(const openapi::OperationInfo& operation, const openapi::Server* server,
                                   bool useExamples, ExampleValues* values) {
  RequestExample request;
  request.method = asciiToUpper(openapi::operationMethodToString(operation.method));
  request.url = buildUrl(operation, server);
  const openapi::RequestBody* body = operation.operation->requestBody();
  const auto shown = body == nullptr ? std::nullopt : shownBodyMediaType(*body);
  if (shown) setBody(request, shown->first, *shown->second, useExamples, values);
  // After the body's Content-Type, which a header parameter of that name replaces.
  buildHeaders(operation.operation, request.headers);
  request.answersJson = answersJson(operation);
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

// A text as curl's -F takes it before ";type=": as it is, unless curl would read it otherwise
// (a ";" ends it, spaces around it are dropped, a leading "@" or "<" names a file and a
// leading '"' starts a quoted text), then between double quotes, a backslash and '"' escaped.
std::string curlFormText(std::string_view text) {
  const auto isSpace = [](char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); };
  const bool plain = text.find(';') == std::string_view::npos &&
                     (text.empty() || (std::string_view("@<\"").find(text.front()) == std::string_view::npos &&
                                       !isSpace(text.front()) && !isSpace(text.back())));
  if (plain) return std::string(text);
  std::string quoted = "\"";
  for (char byte : text) {
    if (byte == '"' || byte == '\\') quoted += '\\';
    quoted += byte;
  }
  quoted += '"';
  return quoted;
}

// Whether fetch can send a body with the method: the Fetch standard refuses one with GET and HEAD.
bool fetchSendsBody(const RequestExample& request) {
  return request.body && request.method != "GET" && request.method != "HEAD";
}

}  // namespace

std::string curlText(const RequestExample& request) {
  std::string text = "curl -L";
  const auto item = [&text](std::string_view words) {
    text += " \\\n  ";
    text += words;
  };
  // curl sends a body as a POST unless told the method.
  if (request.method != "GET" || request.body) item("-X " + request.method);
  for (const auto& [name, value] : request.headers) item("-H " + shellQuoted(name + ": " + value));
  item(shellQuoted(request.url));
  if (!request.body) return text;
  const std::string file(kFilePlaceholder);
  switch (request.encoding) {
    case BodyEncoding::Json:
      item("-d " + shellQuoted(request.body->text));
      break;
    case BodyEncoding::Text:
      // -d would read a text starting with "@" from a file.
      item("--data-raw " + shellQuoted(request.body->text));
      break;
    case BodyEncoding::File:
      item("--data-binary " + shellQuoted("@" + file));
      break;
    case BodyEncoding::UrlEncoded:
      // curl encodes the value; the name must be encoded already.
      for (const FormField& field : request.fields) {
        item("--data-urlencode " + shellQuoted(urlEncode(field.name) + "=" + field.value));
      }
      break;
    case BodyEncoding::Multipart:
      // -F would read a text starting with "@" or "<" from a file; --form-string sends it as it is,
      // but with no content type, which a part that names one takes through -F.
      for (const FormField& field : request.fields) {
        if (field.contentType.empty()) {
          item(field.file ? "-F " + shellQuoted(field.name + "=@" + file)
                          : "--form-string " + shellQuoted(field.name + "=" + field.value));
        } else {
          const std::string content = field.file ? "@" + file : curlFormText(field.value);
          item("-F " + shellQuoted(field.name + "=" + content + ";type=" + field.contentType));
        }
      }
      break;
  }
  return text;
}

std::string fetchText(const RequestExample& request) {
  const bool sendsBody = fetchSendsBody(request);
  const std::string file = toJavaScriptLiteral(kFilePlaceholder);
  // A Blob of the type named, whose contents stand for the reader's file.
  const auto blob = [](const std::string& contents, const std::string& type) {
    return "new Blob([" + contents + "]" + (type.empty() ? "" : ", { type: " + toJavaScriptLiteral(type) + " }") + ")";
  };
  std::string text;
  if (sendsBody && request.encoding == BodyEncoding::Multipart) {
    text += "const form = new FormData();\n";
    for (const FormField& field : request.fields) {
      text += "form.append(" + toJavaScriptLiteral(field.name) + ", ";
      if (field.file) {
        text += blob("'file contents'", field.contentType) + ", " + file;
      } else {
        const std::string value = toJavaScriptLiteral(field.value);
        text += field.contentType.empty() ? value : blob(value, field.contentType);
      }
      text += ");\n";
    }
  }
  text += "const response = await fetch(" + toJavaScriptLiteral(request.url);
  const bool namesMethod = request.method != "GET" || request.body;
  if (namesMethod || !request.headers.empty()) {
    text += ", {\n";
    if (namesMethod) text += "  method: " + toJavaScriptLiteral(request.method) + ",\n";
    if (!request.headers.empty()) {
      text += "  headers: {\n";
      for (const auto& [name, value] : request.headers) {
        text += "    " + toJavaScriptLiteral(name) + ": " + toJavaScriptLiteral(value) + ",\n";
      }
      text += "  },\n";
    }
    if (request.body && !sendsBody) {
      text += "  // fetch sends no body with " + request.method + ": the cURL example sends it.\n";
    } else if (sendsBody) {
      switch (request.encoding) {
        case BodyEncoding::Json:
          // JSON text is a JavaScript expression as it stands.
          text += "  body: JSON.stringify(" + request.body->text + ")\n";
          break;
        case BodyEncoding::Text:
          text += "  body: " + toJavaScriptLiteral(request.body->text) + "\n";
          break;
        case BodyEncoding::File:
          text += "  body: " + blob("'file contents'", {}) + "\n";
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
  text += ");";
  if (request.answersJson) text += "\nconst json = await response.json();";
  return text;
}

SampleText generateJSONResponse(const openapi::Response* response, bool useExamples,
                                ExampleValues* values) {
  const auto* json = openapi::findJsonMediaType(response->content());
  return json == nullptr ? SampleText{}
                         : buildMediaTypeSample(json->second.get(), useExamples, true, SchemaSide::Response, values);
}

}  // namespace zarvane::openapi_generator::doc_html
