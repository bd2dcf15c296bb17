#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_object.h"
#include "openapi/src/node_map.h"
#include "openapi/src/model_fwd.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi {

struct StreamWriteOptions {
  FileFormat format;
  bool writeConst;
  bool writeBooleanSchemas;
};

struct FileWriteOptions {
  // Not consulted: a file is written in the format its extension names.
  std::optional<FileFormat> format;
  bool writeConst = false;
  bool writeBooleanSchemas = false;
};

// Turns a model back into a document value tree. Objects written for nodes get the key
// order of the source objects they were read from; members the source lacked follow in
// byte order.
class Writer {
 public:
  // Views of lists kept elsewhere (the read result's source document, a caller's lists):
  // nothing is copied to look an order up.
  using PropOrder = std::function<jv::KeyOrder(const Node*)>;
  using SubMapPropOrder = std::function<jv::KeyOrder(const Node*, const std::string&)>;
  // The object a node was read from, or null. It lets a rewrite keep what the author
  // wrote explicitly: members equal to their defaults, empty lists, undeclared tags.
  using SourceValue = std::function<const jv::JV*(const Node*)>;

  Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  // Installs the key orders and source objects of a read result.
  void useReadResult(const OpenAPIReadResult* result);
  jv::JVDoc* toJV(const OpenAPI* api);

  void copyPropertyOrder(const Node* node, const jv::JV* object);
  void copyPropertyOrder(const Node* node, const std::string& name, const jv::JV* object);

  void writeOpenAPI(const OpenAPI* api, jv::JV* object);
  void writeInfo(const Info* info, jv::JV* object);
  void writeContact(const Contact* contact, jv::JV* object);
  void writeLicense(const License* license, jv::JV* object);
  void writeServer(const Server* server, jv::JV* object);
  void writeServerList(const OpenAPI* api, jv::JV* array);
  void writeTags(const OpenAPI* api, jv::JV* array);
  void writeExternalDocs(const ExternalDocumentation* docs, jv::JV* object);
  void writeComponents(const Components* components, jv::JV* object);
  void writePaths(const Paths* paths, jv::JV* object);
  void writePathItem(const PathItem* item, jv::JV* object);
  void writeOperation(const Operation* operation, jv::JV* object);
  void writeParameter(const Parameter* parameter, jv::JV* object);
  void writeRequestBody(const RequestBody* body, jv::JV* object);
  void writeResponse(const Response* response, jv::JV* object);
  void writeMediaType(const MediaType* mediaType, jv::JV* object);
  void writeEncoding(const Encoding* encoding, jv::JV* object);
  void writeHeader(const Header* header, jv::JV* object);
  void writeExample(const Example* example, jv::JV* object);
  // source: the owner's source object, whose empty "examples" map is kept.
  void writeExamples(const Examples& examples, const jv::JV* source, jv::JV* owner);
  void writeSchemaOrMediaType(const SchemaOrMediaType& holder, jv::JV* owner);
  void writeLink(const Link* link, jv::JV* object);
  void writeCallback(const Callback* callback, jv::JV* object);
  void writeSecurityScheme(const SecurityScheme* scheme, jv::JV* object);
  void writeOAuthFlows(const OAuthFlows* flows, jv::JV* object);
  void writeScopeMap(const OAuthFlow* flow, jv::JV* scopes);
  void writeSecurityRequirement(const SecurityRequirement* requirement, jv::JV* object);
  void writeExtensions(const Node* node, jv::JV* object);
  void writeReference(const Reference* reference, jv::JV* array);
  void writeReference(const Reference* reference, jv::JV* object, const std::string& name);
  // The "$ref" text of a reference to a component; none for any other target.
  std::optional<std::string> pointerForSharedNode(const Reference* reference) const;

  void writeSchema(const Schema* schema, jv::JV* object);
  void writeDiscriminator(const Discriminator* discriminator, jv::JV* object);
  void writeXml(const XML* xml, jv::JV* object);

  PropOrder propOrder;
  SubMapPropOrder subMapPropOrder;
  SourceValue sourceValue;
  const OpenAPI* model = nullptr;
  std::unique_ptr<jv::JVDoc> doc;
  bool writeConst = false;
  bool writeBooleanSchemas = false;

 private:
  void writeSchemaSlot(const Node* node, jv::JV* object, const std::string& name);
  void writeSchemaList(const NodeList& list, jv::JV* object, const char* name);
  // An empty map is written only when keepEmpty says the author wrote one.
  void writeSchemaMap(const NodeMap& map, jv::JV* object, const char* name, bool keepEmpty = false);
  // "contentSchema" and the unevaluated slots hold a copy of the schema they lead to.
  void writeInlinedSchema(const Node* node, jv::JV* object, const char* name);
  void writeParameterLocationMembers(const Parameter* parameter, const jv::JV* source, jv::JV* object);
  void writeOperationTags(const Operation* operation, const jv::JV* source, jv::JV* object);
  void writeReferenceInto(const Reference* reference, jv::JV* object);
  // sourceValue(node), asked of the read result directly when its functions are installed.
  const jv::JV* sourceOf(const Node* node) const;
  // copyPropertyOrder(node, object) for a node whose source object is known: with the read
  // result's functions installed the order is that object's, so the node is not looked up
  // a second time.
  void copyPropertyOrder(const Node* node, const jv::JV* source, const jv::JV* object);

  // The read result whose three functions are installed, or null; set by toJV.
  const OpenAPIReadResult* readResult_ = nullptr;

  // OpenAPI 3.0 has no "null" type: such a schema is written with "nullable".
  bool nullableForm_ = false;
  // The schemas being written, outermost first: a copy stops where it would enter
  // itself, and the nesting is bounded.
  std::vector<const Schema*> writing_;
  // Copies made for the inlined slots; past a bound they are written as references, so
  // that a schema shared many times cannot make the output explode.
  std::uint64_t inlinedCopies_ = 0;
};

// The read result's model in its source key order, or a bare model in byte order.
void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, StreamWriteOptions options);
void writeToStream(const OpenAPI& api, std::ostream& stream, StreamWriteOptions options);
void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, FileFormat format);
void writeToStream(const OpenAPI& api, std::ostream& stream, FileFormat format);
void writeToString(const OpenAPIReadResult* result, std::string& text, FileFormat format);
void writeToString(const OpenAPI& api, std::string& text, FileFormat format);
// The whole text is made first and then replaces the file through a temporary file beside
// it, so a failure leaves the file as it was.
void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file, const FileWriteOptions& options);
void writeToFile(const OpenAPI& api, const std::filesystem::path& file, const FileWriteOptions& options);
void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file);
void writeToFile(const OpenAPI& api, const std::filesystem::path& file);

}  // namespace zarvane::openapi
