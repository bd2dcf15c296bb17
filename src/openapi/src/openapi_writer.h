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
#include "jv/src/fragment_pointer.h"
#include "jv/src/jv_object.h"
#include "jv/src/value_sink.h"
#include "openapi/src/node_map.h"
#include "openapi/src/model_fwd.h"
#include "openapi/src/writer_out.h"

namespace zarvane::jv {
class JSONWriter;
class JV;
class JVDoc;
class PatchedText;
class SourceEdits;
class WrittenTree;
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

// Writes a model back as a document: as events to a sink (text without a tree in between)
// or as a value tree. Objects written for nodes get the key order of the source objects
// they were read from; members the source lacked follow in byte order.
class Writer {
 public:
  // Views of lists kept elsewhere (the read result's source document, a caller's lists):
  // nothing is copied to look an order up.
  using PropOrder = std::function<jv::KeyOrder(const Node*)>;
  using SubMapPropOrder = std::function<jv::KeyOrder(const Node*, const std::string&)>;
  // The object a node was read from, or null. It lets a rewrite keep what the author
  // wrote explicitly: members equal to their defaults, empty lists, the order of tags.
  using SourceValue = std::function<const jv::JV*(const Node*)>;
  using ObjectOut = writing::ObjectOut;
  using ArrayOut = writing::ArrayOut;

  Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  // Installs the key orders and source objects of a read result.
  void useReadResult(const OpenAPIReadResult* result);
  // The document as a value tree in doc; each object records the order it was written in.
  jv::JVDoc* toJV(const OpenAPI* api);
  // The document as the events of one value.
  void write(const OpenAPI* api, jv::ValueSink& sink);
  // The document as JSON text, without a sink in between.
  void write(const OpenAPI* api, jv::JSONWriter& json);

  // Each gathers the members of the node's object.
  void writeOpenAPI(const OpenAPI* api, ObjectOut& out);
  void writeInfo(const Info* info, ObjectOut& out);
  void writeContact(const Contact* contact, ObjectOut& out);
  void writeLicense(const License* license, ObjectOut& out);
  void writeServer(const Server* server, ObjectOut& out);
  void writeServerList(const OpenAPI* api, ArrayOut& out);
  void writeTags(const OpenAPI* api, ArrayOut& out);
  void writeExternalDocs(const ExternalDocumentation* docs, ObjectOut& out);
  void writeComponents(const Components* components, ObjectOut& out);
  void writePaths(const Paths* paths, ObjectOut& out);
  void writePathItem(const PathItem* item, ObjectOut& out);
  void writeOperation(const Operation* operation, ObjectOut& out);
  void writeParameter(const Parameter* parameter, ObjectOut& out);
  void writeRequestBody(const RequestBody* body, ObjectOut& out);
  void writeResponse(const Response* response, ObjectOut& out);
  void writeMediaType(const MediaType* mediaType, ObjectOut& out);
  void writeEncoding(const Encoding* encoding, ObjectOut& out);
  void writeHeader(const Header* header, ObjectOut& out);
  void writeExample(const Example* example, ObjectOut& out);
  // source: the owner's source object, whose empty "examples" map is kept.
  void writeExamples(const Examples& examples, const jv::JV* source, ObjectOut& owner);
  void writeSchemaOrMediaType(const SchemaOrMediaType& holder, ObjectOut& owner);
  void writeLink(const Link* link, ObjectOut& out);
  void writeCallback(const Callback* callback, ObjectOut& out);
  void writeSecurityScheme(const SecurityScheme* scheme, ObjectOut& out);
  void writeOAuthFlows(const OAuthFlows* flows, ObjectOut& out);
  void writeScopeMap(const OAuthFlow* flow, ObjectOut& scopes);
  void writeSecurityRequirement(const SecurityRequirement* requirement, ObjectOut& out);
  void writeExtensions(const Node* node, ObjectOut& out);
  // The members of a reference object: "$ref" and the reference's own members.
  void writeReference(const Reference* reference, ObjectOut& out);
  // The member name holds a reference object or, for a node, what write gathers.
  template <typename T>
  void writeSlot(const Node* node, ObjectOut& out, std::string_view name, void (Writer::*write)(const T*, ObjectOut&));
  // Starts bringing the members of the node's source object near, where a member written
  // later holds the node: the walk is bound by such loads, one after another.
  void prefetchSource(const Node* node) const;
  // The "$ref" text of a reference to a component; none for any other target.
  std::optional<std::string> pointerForSharedNode(const Reference* reference) const;
  // A pointer text into a path item of the read document ("#/paths/~1pets/get") with the
  // item's key as it is now, once a fix renamed the path; any other text as it is.
  std::string followingPathRenames(std::string_view text) const;

  // The members of a schema written as an object (see writeSchemaValue).
  void writeSchema(const Schema* schema, ObjectOut& out);
  void writeDiscriminator(const Discriminator* discriminator, ObjectOut& out);
  void writeXml(const XML* xml, ObjectOut& out);

  PropOrder propOrder;
  SubMapPropOrder subMapPropOrder;
  SourceValue sourceValue;
  const OpenAPI* model = nullptr;
  // Set by toJV.
  std::unique_ptr<jv::JVDoc> doc;
  bool writeConst = false;
  bool writeBooleanSchemas = false;

 private:
  // A schema as its value: an object, or true / false under writeBooleanSchemas.
  void writeSchemaValue(const Schema* schema, writing::ValueOut& sink);
  void writeTo(const OpenAPI* api, writing::ValueOut sink);
  void writeSchemaSlot(const Node* node, ObjectOut& out, std::string_view name);
  // The entries from first on.
  void writeSchemaList(const NodeList& list, ObjectOut& out, std::string_view name, std::size_t first = 0);
  // An empty map is written only when keepEmpty says the author wrote one; order is the
  // key order of the map's source object.
  void writeSchemaMap(const NodeMap& map, ObjectOut& out, std::string_view name, jv::KeyOrder order,
                      bool keepEmpty = false);
  // "contentSchema" and the unevaluated slots hold a copy of the schema they lead to.
  void writeInlinedSchema(const Node* node, ObjectOut& out, std::string_view name);
  void writeParameterLocationMembers(const Parameter* parameter, const jv::JV* source, ObjectOut& out);
  void writeOperationTags(const Operation* operation, const jv::JV* source, ObjectOut& out);
  // The "$ref" member of a reference: the author's text (source is the reference's source)
  // while it leads to the same component.
  void writeReferenceText(const Reference* reference, const jv::JV* source, ObjectOut& out) const;
  // sourceValue(node), asked of the read result directly when its functions are installed.
  const jv::JV* sourceOf(const Node* node) const;
  // The value an unchanged node of the read result was read from, which it is written as;
  // null for a node changed or made since, and for a model written without its read result.
  const jv::JV* unchangedSource(const Node* node) const;
  // Begins the object of a node read from a source object: an unchanged node's object is
  // its source, written as read (true: nothing more to gather); a changed node's keeps the
  // source members the model does not hold.
  bool beginObject(const Node* node, ObjectOut& out) const;
  // The order of the node's object: its source object's keys (source is what sourceOf gives).
  jv::KeyOrder orderOf(const Node* node) const;
  jv::KeyOrder orderOf(const Node* node, const jv::JV* source) const;
  // The order of the map under name in the node's source object (source is what sourceOf gives).
  jv::KeyOrder subMapOrder(const Node* node, const jv::JV* source, std::string_view name) const;
  // The same when the source object's member of that name is known: map, or null.
  jv::KeyOrder memberOrder(const Node* node, std::string_view name, const jv::JV* map) const;

  // The read result whose three functions are installed, or null; set by write.
  const OpenAPIReadResult* readResult_ = nullptr;
  // The emitter of the write under way.
  writing::OrderedEmitter* emitter_ = nullptr;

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
// Rewrites the file the result was read from with the edits made to the values read from it,
// changing only their text: every value without an edit is copied from its source text, byte
// for byte, and an edited one keeps what did not change in it (see jv::patchSourceText). The
// text patched is the one the result was read from; a UTF-16 text is patched as UTF-8 and
// encoded back. Before the file is replaced, the new text is read back and must hold the
// document's values with the edits made, in its key order, each of the references given must
// still lead to the value it led to, and the file must still be the one read; otherwise the
// file is left as it was and commit raises std::runtime_error, naming the first place the text
// differs at or the reference, or "{file} changed while it was being fixed".
// In two steps, so that the new text can be made and written beside the file while the
// caller goes on: the constructor takes the edits (the read result and the edits live, and do
// not change, as long as the patch), commit puts the text in the file's place.
class FilePatch {
 public:
  // What makes the new text (jv::patchSourceText's signature).
  using TextPatcher =
      std::function<jv::PatchedText(std::string_view, FileFormat, const jv::JV&, const jv::WrittenTree&)>;

  FilePatch(const OpenAPIReadResult* result, const jv::SourceEdits& edits, const std::filesystem::path& file,
            std::vector<jv::FragmentReference> references = {});
  FilePatch(const OpenAPIReadResult* result, const jv::SourceEdits& edits, const std::filesystem::path& file,
            std::vector<jv::FragmentReference> references, TextPatcher patcher);
  FilePatch(const FilePatch&) = delete;
  FilePatch& operator=(const FilePatch&) = delete;
  // Without commit, the file is left as it was.
  ~FilePatch();

  // Waits for the text and replaces the file with it; whether the text changed (an
  // unchanged text leaves the file untouched). Failures of the making raise here.
  bool commit();

 private:
  struct Work;

  std::filesystem::path file_;
  std::unique_ptr<Work> work_;
};
void writeToFile(const OpenAPI& api, const std::filesystem::path& file);

// Why FilePatch could not make the edits on the text the result kept of the file (a merge key
// whose members they would move apart, say), found without writing anything; none where it
// could, or where the result kept no text. What the reading back of a made text would find
// is not looked for.
std::optional<std::string> patchRefusal(const OpenAPIReadResult& result, const jv::SourceEdits& edits,
                                        const std::filesystem::path& file);

}  // namespace zarvane::openapi
