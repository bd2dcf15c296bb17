#include "openapi/src/openapi_writer.h"

#include <future>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/atomic_file.h"
#include "foundation/src/file_text.h"
#include "foundation/src/interrupt_cleanup.h"
#include "foundation/src/utf8.h"
#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/read_back_check.h"
#include "jv/src/source_edits.h"
#include "jv/src/source_text_patch.h"
#include "jv/src/text_sink.h"
#include "jv/src/tree_sink.h"
#include "jv/src/written_tree.h"
#include "openapi/src/components.h"
#include "openapi/src/held_keys.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_members.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

namespace {

jv::KeyOrder noOrder(const Node*) { return {}; }
jv::KeyOrder noSubMapOrder(const Node*, const std::string&) { return {}; }
const jv::JV* noSource(const Node*) { return nullptr; }

// Where components of a node type live: the "$ref" prefix and the collection.
struct ComponentKind {
  const char* prefix;
  const NodeMap& (Components::*collection)() const;
};

std::optional<ComponentKind> componentKind(NodeType type) {
  switch (normalizeSubtypes(type)) {
    case NodeType::PathItem: return ComponentKind{"#/components/pathItems/", &Components::pathItems};
    case NodeType::Parameter: return ComponentKind{"#/components/parameters/", &Components::parameters};
    case NodeType::RequestBody: return ComponentKind{"#/components/requestBodies/", &Components::requestBodies};
    case NodeType::Response: return ComponentKind{"#/components/responses/", &Components::responses};
    case NodeType::Callback: return ComponentKind{"#/components/callbacks/", &Components::callbacks};
    case NodeType::Example: return ComponentKind{"#/components/examples/", &Components::examples};
    case NodeType::Link: return ComponentKind{"#/components/links/", &Components::links};
    case NodeType::Header: return ComponentKind{"#/components/headers/", &Components::headers};
    case NodeType::Schema: return ComponentKind{"#/components/schemas/", &Components::schemas};
    case NodeType::SecurityScheme: return ComponentKind{"#/components/securitySchemes/", &Components::securitySchemes};
    default: return std::nullopt;
  }
}

// Whether text names a component (a reference entry resolved) that is target.
bool textLeadsTo(const Components& components, std::string_view text, const Node* target) {
  const std::optional<ComponentKind> kind = componentKind(target->nodeType());
  if (!kind || !text.starts_with(kind->prefix)) return false;
  const Node* entry = findNode((components.*kind->collection)(), text.substr(std::string_view(kind->prefix).size()));
  return entry && entry->resolveNode() == target;
}

// The functions useReadResult installs, as named types so that toJV can recognise them.
struct ResultPropOrder {
  const OpenAPIReadResult* result;
  jv::KeyOrder operator()(const Node* node) const { return result->propOrder(node); }
};

struct ResultSubMapPropOrder {
  const OpenAPIReadResult* result;
  jv::KeyOrder operator()(const Node* node, const std::string& name) const { return result->propOrder(node, name); }
};

struct ResultSourceValue {
  const OpenAPIReadResult* result;
  const jv::JV* operator()(const Node* node) const {
    auto found = result->mappings.find(node);
    return found == result->mappings.end() ? nullptr : found->second;
  }
};

}  // namespace

Writer::Writer() : propOrder(noOrder), subMapPropOrder(noSubMapOrder), sourceValue(noSource) {}

Writer::~Writer() = default;

jv::JVDoc* Writer::toJV(const OpenAPI* api) {
  doc = std::make_unique<jv::JVDoc>();
  jv::TreeSink sink(*doc);
  write(api, sink);
  return doc.get();
}

void Writer::write(const OpenAPI* api, jv::ValueSink& sink) { writeTo(api, writing::ValueOut(sink)); }

void Writer::write(const OpenAPI* api, jv::JSONWriter& json) { writeTo(api, writing::ValueOut(json)); }

void Writer::writeTo(const OpenAPI* api, writing::ValueOut sink) {
  const auto* order = propOrder.target<ResultPropOrder>();
  const auto* subMapOrder = subMapPropOrder.target<ResultSubMapPropOrder>();
  const auto* source = sourceValue.target<ResultSourceValue>();
  const bool fromResult = order && subMapOrder && source && order->result == source->result &&
                          subMapOrder->result == source->result && source->result->doc;
  readResult_ = fromResult ? source->result : nullptr;
  model = api;
  nullableForm_ = api->specVersion().starts_with("3.0");
  writing_.clear();
  inlinedCopies_ = 0;
  writing::OrderedEmitter emitter(sink);
  emitter_ = &emitter;
  try {
    emitter.writeObject([this, api](ObjectOut& out) { writeOpenAPI(api, out); });
  } catch (...) {
    emitter_ = nullptr;
    throw;
  }
  emitter_ = nullptr;
}

jv::KeyOrder Writer::orderOf(const Node* node) const {
  return readResult_ ? orderOf(node, sourceOf(node)) : propOrder(node);
}

jv::KeyOrder Writer::orderOf(const Node* node, const jv::JV* source) const {
  if (readResult_ == nullptr) return propOrder(node);
  return source ? readResult_->doc->propOrder(*source) : jv::KeyOrder();
}

jv::KeyOrder Writer::subMapOrder(const Node* node, const jv::JV* source, std::string_view name) const {
  if (readResult_ == nullptr) return subMapPropOrder(node, std::string(name));
  const bool object = source != nullptr && source->type() == jv::JV::Type::Object;
  return memberOrder(node, name, object ? source->property(name) : nullptr);
}

jv::KeyOrder Writer::memberOrder(const Node* node, std::string_view name, const jv::JV* map) const {
  if (readResult_ == nullptr) return subMapPropOrder(node, std::string(name));
  return map != nullptr ? readResult_->doc->propOrder(*map) : jv::KeyOrder();
}

void Writer::prefetchSource(const Node* node) const {
  if (readResult_ == nullptr) return;
  const jv::JV* source = ResultSourceValue{readResult_}(node);
  if (source == nullptr) return;
  if (const auto* object = std::get_if<jv::JVObject>(&source->value())) object->prefetch();
}

const jv::JV* Writer::sourceOf(const Node* node) const {
  return readResult_ ? ResultSourceValue{readResult_}(node) : sourceValue(node);
}

const jv::JV* Writer::unchangedSource(const Node* node) const {
  if (readResult_ == nullptr || node->changedSinceRead()) return nullptr;
  return ResultSourceValue{readResult_}(node);
}

namespace {

bool heldByEveryModel(std::string_view key) { return key.starts_with("x-") || key == "$ref"; }

bool heldBySchemas(std::string_view key) { return heldByEveryModel(key) || SchemaMembers::lists(key); }

// One kind of object's keys.
template <const auto& keys>
bool heldByKind(std::string_view key) {
  return heldByEveryModel(key) || KnownMembers<keys>::lists(key);
}

// A reference holds its text and its own two members, nothing beside them.
bool heldByReferences(std::string_view key) { return KnownMembers<heldKeys::reference>::lists(key); }

// What a copy read in place of a reference is written with: its "$ref", nothing beside.
bool heldByPointerOnly(std::string_view key) { return key == "$ref"; }

// The keys of a map are its entries, all of which the model holds.
bool heldByMaps(std::string_view) { return true; }

bool (*heldBy(NodeType type))(std::string_view) {
  using namespace heldKeys;
  switch (type) {
    case NodeType::OpenAPI: return heldByKind<openAPI>;
    case NodeType::Info: return heldByKind<info>;
    case NodeType::Contact: return heldByKind<contact>;
    case NodeType::License: return heldByKind<license>;
    case NodeType::Server: return heldByKind<server>;
    case NodeType::ServerVariable: return heldByKind<serverVariable>;
    case NodeType::Components: return heldByKind<components>;
    case NodeType::PathItem: return heldByKind<pathItem>;
    case NodeType::Operation: return heldByKind<operation>;
    case NodeType::ExternalDocumentation: return heldByKind<externalDocumentation>;
    case NodeType::PathParameter: return heldByKind<pathParameter>;
    case NodeType::QueryParameter: return heldByKind<queryParameter>;
    case NodeType::Parameter:
    case NodeType::HeaderParameter:
    case NodeType::CookieParameter: return heldByKind<parameter>;
    case NodeType::RequestBody: return heldByKind<requestBody>;
    case NodeType::MediaType: return heldByKind<mediaType>;
    case NodeType::Encoding: return heldByKind<encoding>;
    case NodeType::Response: return heldByKind<response>;
    case NodeType::Example: return heldByKind<example>;
    case NodeType::Link: return heldByKind<link>;
    case NodeType::Header: return heldByKind<header>;
    case NodeType::Tag: return heldByKind<tag>;
    case NodeType::Reference: return heldByReferences;
    case NodeType::Schema: return heldBySchemas;
    case NodeType::Discriminator: return heldByKind<discriminator>;
    case NodeType::XML: return heldByKind<xml>;
    case NodeType::ApiKeySecurityScheme: return heldByKind<apiKeySecurityScheme>;
    case NodeType::HttpSecurityScheme: return heldByKind<httpSecurityScheme>;
    case NodeType::MutualTlsSecurityScheme: return heldByKind<mutualTlsSecurityScheme>;
    case NodeType::OAuth2SecurityScheme: return heldByKind<oAuth2SecurityScheme>;
    case NodeType::OpenIdConnectSecurityScheme: return heldByKind<openIdConnectSecurityScheme>;
    case NodeType::OAuthFlows: return heldByKind<oAuthFlows>;
    case NodeType::ImplicitOAuthFlow: return heldByKind<implicitOAuthFlow>;
    case NodeType::PasswordOAuthFlow:
    case NodeType::ClientCredentialsOAuthFlow: return heldByKind<tokenOAuthFlow>;
    case NodeType::AuthorizationCodeOAuthFlow: return heldByKind<authorizationCodeOAuthFlow>;
    // Maps, and the folded types no node carries.
    case NodeType::Paths:
    case NodeType::Callback:
    case NodeType::Responses:
    case NodeType::SecurityRequirement:
    case NodeType::SecurityScheme:
    case NodeType::OAuthFlow: return heldByMaps;
  }
  return heldByMaps;
}

}  // namespace

bool Writer::beginObject(const Node* node, ObjectOut& out) const {
  if (readResult_ == nullptr) return false;
  const jv::JV* source = ResultSourceValue{readResult_}(node);
  if (source == nullptr || source->type() != jv::JV::Type::Object) return false;
  if (!node->changedSinceRead()) {
    out.asRead(*source);
    return true;
  }
  const jv::JV* pointer = node->nodeType() != NodeType::Reference ? source->property("$ref") : nullptr;
  if (pointer != nullptr && pointer->type() == jv::JV::Type::String) {
    // A copy read in place of a reference into the document stays that reference, which
    // leads where its target is now.
    out.keepFrom(*source, heldByPointerOnly, readResult_->declined);
    out.string("$ref", followingPathRenames(pointer->string()));
    out.follow(readResult_->doc->propOrder(*source));
    return true;
  }
  out.keepFrom(*source, heldBy(node->nodeType()), readResult_->declined);
  return false;
}

namespace {

// The component a reference leads to: the "$ref" prefix of its kind and its name, or none.
// model: the document being written, or null.
std::optional<std::pair<std::string_view, const std::string*>> sharedNodeName(const Reference* reference,
                                                                              const OpenAPI* model) {
  const Node* target = reference->node();
  if (target == nullptr) return std::nullopt;
  // A component of the document written is found among its components without a visit to
  // the node's ancestors.
  const std::string* key = model != nullptr ? model->components()->nodeKeyView(target) : nullptr;
  if (key == nullptr) {
    const auto* root = dynamic_cast<const OpenAPI*>(target->root());
    if (root == nullptr) return std::nullopt;
    key = root->components()->nodeKeyView(target);
  }
  const std::optional<ComponentKind> kind = componentKind(target->nodeType());
  if (!key || !kind) return std::nullopt;
  return std::pair<std::string_view, const std::string*>(kind->prefix, key);
}

}  // namespace

std::optional<std::string> Writer::pointerForSharedNode(const Reference* reference) const {
  const auto name = sharedNodeName(reference, nullptr);
  if (!name) return std::nullopt;
  return std::string(name->first) + *name->second;
}

void Writer::writeReferenceText(const Reference* reference, const jv::JV* source, ObjectOut& out) const {
  const auto name = sharedNodeName(reference, model);
  // The text the author wrote ("$ref" of a schema held as an "allOf" entry is mapped to the
  // text itself).
  const jv::JV* written = source && source->type() == jv::JV::Type::Object ? source->property("$ref") : source;
  if (written != nullptr && written->type() != jv::JV::Type::String) written = nullptr;
  if (!name) {
    // A reference whose target was removed, or never was a component, still has the text
    // the author wrote; without it there is nothing true to write.
    if (written == nullptr) {
      throw NodeError(reference->node() ? "Reference target is not a component" : "Reference has no target");
    }
    out.string("$ref", followingPathRenames(written->string()));
    return;
  }
  if (written != nullptr) {
    const std::string_view text = written->string();
    const bool same = text.size() == name->first.size() + name->second->size() && text.starts_with(name->first) &&
                      text.ends_with(*name->second);
    // A reference made through a component that is itself a reference leads to the final
    // component; the author's text, naming the one in between, still leads there.
    if (same || textLeadsTo(*model->components(), text, reference->node())) {
      out.string("$ref", text);
      return;
    }
  }
  out.string("$ref", std::string(name->first) + *name->second);
}

std::string Writer::followingPathRenames(std::string_view text) const {
  constexpr std::string_view prefix = "#/paths/";
  if (readResult_ == nullptr || !text.starts_with(prefix)) return std::string(text);
  const std::size_t keyEnd = std::min(text.find('/', prefix.size()), text.size());
  const jv::JV* item = readResult_->doc->findNode(std::string(text.substr(1, keyEnd - 1)));
  if (item == nullptr) return std::string(text);
  for (const auto& [node, path] : model->paths()->itemPaths()) {
    const auto mapped = readResult_->mappings.find(node);
    if (mapped == readResult_->mappings.end() || mapped->second != item) continue;
    std::string now(prefix.substr(0, prefix.size() - 1));
    jv::appendPointerToken(now, path);
    now += text.substr(keyEnd);
    return now;
  }
  return std::string(text);
}

void Writer::writeReference(const Reference* reference, ObjectOut& out) {
  if (beginObject(reference, out)) return;
  const jv::JV* source = sourceOf(reference);
  writeReferenceText(reference, source, out);
  out.optionalString("summary", reference->referenceSummary());
  out.optionalString("description", reference->referenceDescription());
  out.follow(orderOf(reference, source));
}

namespace {

// Writes the model of a read result, or a bare model when result is null, as text, then
// hands the complete text to output: nothing is printed or touched before it is complete.
template <typename Output>
void writeModel(const OpenAPI& api, const OpenAPIReadResult* result, FileFormat format, bool writeConst,
                bool writeBooleanSchemas, Output output) {
  Writer writer;
  writer.writeConst = writeConst;
  writer.writeBooleanSchemas = writeBooleanSchemas;
  if (result) writer.useReadResult(result);
  if (format == FileFormat::JSON) {
    // The JSON writer's own indentation is that of a JSON text sink.
    jv::JSONWriter json;
    writer.write(&api, json);
    output(json.takeOutput());
    return;
  }
  const std::unique_ptr<jv::TextSink> sink = jv::makeTextSink(format);
  writer.write(&api, *sink);
  output(sink->finish());
}

// A file is written in the format its extension names.
FileFormat fileFormat(const std::filesystem::path& file) {
  if (std::optional<FileFormat> format = jv::guessFormat(file)) return *format;
  throw std::runtime_error("Unsupported file format: " + file.string());
}

}  // namespace

void Writer::useReadResult(const OpenAPIReadResult* result) {
  propOrder = ResultPropOrder{result};
  subMapPropOrder = ResultSubMapPropOrder{result};
  sourceValue = ResultSourceValue{result};
}

void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, StreamWriteOptions options) {
  writeModel(*result->api, result, options.format, options.writeConst, options.writeBooleanSchemas,
             [&](const std::string& text) { stream << text; });
}

void writeToStream(const OpenAPI& api, std::ostream& stream, StreamWriteOptions options) {
  writeModel(api, nullptr, options.format, options.writeConst, options.writeBooleanSchemas,
             [&](const std::string& text) { stream << text; });
}

void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, FileFormat format) {
  writeToStream(result, stream, StreamWriteOptions{format, false, false});
}

void writeToStream(const OpenAPI& api, std::ostream& stream, FileFormat format) {
  writeToStream(api, stream, StreamWriteOptions{format, false, false});
}

void writeToString(const OpenAPIReadResult* result, std::string& text, FileFormat format) {
  writeModel(*result->api, result, format, false, false, [&](std::string written) { text = std::move(written); });
}

void writeToString(const OpenAPI& api, std::string& text, FileFormat format) {
  writeModel(api, nullptr, format, false, false, [&](std::string written) { text = std::move(written); });
}

void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file, const FileWriteOptions& options) {
  writeModel(*result->api, result, fileFormat(file), options.writeConst, options.writeBooleanSchemas,
             [&](const std::string& text) { replaceFileContents(file, text); });
}

void writeToFile(const OpenAPI& api, const std::filesystem::path& file, const FileWriteOptions& options) {
  writeModel(api, nullptr, fileFormat(file), options.writeConst, options.writeBooleanSchemas,
             [&](const std::string& text) { replaceFileContents(file, text); });
}

void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file) {
  writeToFile(result, file, FileWriteOptions{});
}

void writeToFile(const OpenAPI& api, const std::filesystem::path& file) { writeToFile(api, file, FileWriteOptions{}); }

namespace {

// The text a patch is made on: the bytes read, a UTF-16 text decoded to UTF-8.
struct PatchInput {
  explicit PatchInput(std::string_view bytes) : bytes(bytes), utf16(utf16OrderOf(bytes)) {
    if (utf16) decoded = utf8FromUtf16(bytes.substr(2), *utf16);
  }
  std::string_view text() const { return utf16 ? std::string_view(decoded) : bytes; }

  std::string_view bytes;
  std::optional<Utf16Order> utf16;
  std::string decoded;
};

}  // namespace

std::optional<std::string> patchRefusal(const OpenAPIReadResult& result, const jv::SourceEdits& edits,
                                        const std::filesystem::path& file) {
  if (!result.doc || !result.doc->root() || !result.sourceText) return std::nullopt;
  jv::WrittenTree written;
  edits.write(*result.doc->root(), written);
  const PatchInput input(result.sourceText->text());
  try {
    jv::patchSourceText(input.text(), jv::documentFormat(file, input.bytes), *result.doc->root(), written);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return std::nullopt;
}

// The file's new text, made, written to a temporary file beside it and read back on a
// thread of its own. The temporary file is made on the caller's thread, whose signals
// remove it.
struct FilePatch::Work {
  // The text the result was read from; the file's own, read now, for a result that kept none.
  const FileText* source = nullptr;
  std::optional<FileText> ownText;
  std::size_t sourceHash = 0;
  jv::WrittenTree written;
  std::unique_ptr<FileReplacement> replacement;
  // Whether the text changed; declared last, so that the thread has ended before what it
  // uses goes.
  std::future<bool> made;
};

FilePatch::FilePatch(const OpenAPIReadResult* result, const jv::SourceEdits& edits, const std::filesystem::path& file,
                     std::vector<jv::FragmentReference> references)
    : FilePatch(result, edits, file, std::move(references), jv::patchSourceText) {}

FilePatch::FilePatch(const OpenAPIReadResult* result, const jv::SourceEdits& edits, const std::filesystem::path& file,
                     std::vector<jv::FragmentReference> references, TextPatcher patcher)
    : file_(file) {
  if (!result->doc || !result->doc->root()) return;
  auto work = std::make_unique<Work>();
  if (result->sourceText) {
    work->source = result->sourceText.get();
  } else {
    work->source = &work->ownText.emplace(FileText::read(file));
  }
  edits.write(*result->doc->root(), work->written);
  work->replacement = std::make_unique<FileReplacement>(file);
  // The thread keeps the interrupting signals held back, as it inherits them: their handler
  // must run where the temporary files are made, never where it could find one not yet armed.
  const InterruptsBlocked inheritedByTheThread;
  // The format the file was read in: a name without a known extension is read by its text.
  const FileFormat format = jv::documentFormat(file, work->source->text());
  work->made = std::async(std::launch::async | std::launch::deferred, [&made = *work, file, format,
                                                                       source = result->doc->root(),
                                                                       references = std::move(references),
                                                                       patcher = std::move(patcher)] {
    // Taken before the text is looked at: a text changed in place while the patch is made
    // shows at commit.
    made.sourceHash = made.source->contentHash();
    const PatchInput input(made.source->text());
    const std::string_view bytes = input.bytes;
    const std::optional<Utf16Order> utf16 = input.utf16;
    const jv::PatchedText patched = [&] {
      try {
        return patcher(input.text(), format, *source, made.written);
      } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what() + "; the file is left as it was");
      }
    }();
    if (patched.unchanged()) return false;
    std::vector<std::string_view> pieces = patched.pieces();
    std::string encoded;
    if (utf16) {
      std::string text;
      for (const std::string_view piece : pieces) text.append(piece);
      encoded = std::string(bytes.substr(0, 2)) + utf16FromUtf8(text, *utf16);
      pieces.assign(1, encoded);
    }
    // Written first, so that the bytes go towards the disk while they are read back; the
    // temporary file goes with the work when they do not read as the fixed document.
    for (const std::string_view piece : pieces) made.replacement->write(piece);
    if (const std::optional<std::string> difference = jv::readBackDifference(pieces, format, made.written)) {
      throw std::runtime_error(file.string() + ": the fixed text would not read as the fixed document, " +
                               *difference + "; the file is left as it was");
    }
    if (const std::optional<std::string> astray = jv::referenceDifference(made.written, references)) {
      throw std::runtime_error(file.string() + ": the fixed text would not keep its references, " + *astray +
                               "; the file is left as it was");
    }
    made.replacement->sync();
    return true;
  });
  work_ = std::move(work);
}

FilePatch::~FilePatch() = default;

bool FilePatch::commit() {
  if (!work_ || !work_->made.get()) return false;
  if (work_->source->cutShort()) throw std::runtime_error("File cut short while it was read: " + file_.string());
  // Another program saved the file since it was read: the text made from the old one
  // would undo its change.
  if (work_->source->changedOnDisk(file_) || work_->source->contentHash() != work_->sourceHash) {
    throw std::runtime_error(file_.string() + " changed while it was being fixed");
  }
  work_->replacement->commit();
  return true;
}

}  // namespace zarvane::openapi
