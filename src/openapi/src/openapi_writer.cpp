#include "openapi/src/openapi_writer.h"

#include <ostream>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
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
  const auto* order = propOrder.target<ResultPropOrder>();
  const auto* subMapOrder = subMapPropOrder.target<ResultSubMapPropOrder>();
  const auto* source = sourceValue.target<ResultSourceValue>();
  const bool fromResult = order && subMapOrder && source && order->result == source->result &&
                          subMapOrder->result == source->result && source->result->doc;
  readResult_ = fromResult ? source->result : nullptr;
  model = api;
  doc = std::make_unique<jv::JVDoc>();
  jv::JV* root = doc->setRoot(jv::JV::Type::Object);
  nullableForm_ = api->specVersion().starts_with("3.0");
  writing_.clear();
  inlinedCopies_ = 0;
  writeOpenAPI(model, root);
  return doc.get();
}

void Writer::copyPropertyOrder(const Node* node, const jv::JV* object) {
  const jv::KeyOrder order = propOrder(node);
  if (!order.empty()) doc->addProps(*object, order);
}

void Writer::copyPropertyOrder(const Node* node, const jv::JV* source, const jv::JV* object) {
  if (readResult_ == nullptr) {
    copyPropertyOrder(node, object);
  } else if (source != nullptr) {
    const jv::KeyOrder order = readResult_->doc->propOrder(*source);
    if (!order.empty()) doc->addProps(*object, order);
  }
}

const jv::JV* Writer::sourceOf(const Node* node) const {
  return readResult_ ? ResultSourceValue{readResult_}(node) : sourceValue(node);
}

void Writer::copyPropertyOrder(const Node* node, const std::string& name, const jv::JV* object) {
  const jv::KeyOrder order = subMapPropOrder(node, name);
  if (!order.empty()) doc->addProps(*object->property(name), order);
}

std::optional<std::string> Writer::pointerForSharedNode(const Reference* reference) const {
  const Node* target = reference->node();
  if (target == nullptr) return std::nullopt;
  const auto* root = dynamic_cast<const OpenAPI*>(target->root());
  if (root == nullptr) return std::nullopt;
  std::optional<std::string> key = root->components()->nodeKey(target);
  const std::optional<ComponentKind> kind = componentKind(target->nodeType());
  if (!key || !kind) return std::nullopt;
  key->insert(0, kind->prefix);
  return key;
}

void Writer::writeReferenceInto(const Reference* reference, jv::JV* object) {
  std::optional<std::string> text = pointerForSharedNode(reference);
  // The text the author wrote ("$ref" of a schema held as an "allOf" entry is mapped to the
  // text itself).
  const jv::JV* source = sourceOf(reference);
  const jv::JV* written = source && source->type() == jv::JV::Type::Object ? source->property("$ref") : source;
  if (written != nullptr && written->type() != jv::JV::Type::String) written = nullptr;
  if (!text) {
    // A reference whose target was removed, or never was a component, still has the text
    // the author wrote; without it there is nothing true to write.
    if (written == nullptr) {
      throw NodeError(reference->node() ? "Reference target is not a component" : "Reference has no target");
    }
    text = written->string();
  } else if (written != nullptr && written->string() != *text) {
    // A reference made through a component that is itself a reference leads to the final
    // component; the author's text, naming the one in between, still leads there.
    if (textLeadsTo(*model->components(), written->string(), reference->node())) text = written->string();
  }
  object->setProperty("$ref", std::make_unique<jv::JV>(std::move(*text)));
  if (reference->summary()) object->setStringProperty("summary", *reference->summary());
  if (reference->description()) object->setStringProperty("description", *reference->description());
  copyPropertyOrder(reference, source, object);
}

void Writer::writeReference(const Reference* reference, jv::JV* array) {
  writeReferenceInto(reference, array->addObject());
}

void Writer::writeReference(const Reference* reference, jv::JV* object, const std::string& name) {
  writeReferenceInto(reference, object->setObjectProperty(name));
}

namespace {

// Writes the model of a read result, or a bare model when result is null, then hands the
// complete document to output: nothing is printed or touched before it is complete.
template <typename Output>
void writeModel(const OpenAPI& api, const OpenAPIReadResult* result, bool writeConst, bool writeBooleanSchemas,
                Output output) {
  Writer writer;
  writer.writeConst = writeConst;
  writer.writeBooleanSchemas = writeBooleanSchemas;
  if (result) writer.useReadResult(result);
  writer.toJV(&api);
  std::unique_ptr<jv::JVDoc> doc = std::move(writer.doc);
  output(*doc);
}

}  // namespace

void Writer::useReadResult(const OpenAPIReadResult* result) {
  propOrder = ResultPropOrder{result};
  subMapPropOrder = ResultSubMapPropOrder{result};
  sourceValue = ResultSourceValue{result};
}

void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, StreamWriteOptions options) {
  writeModel(*result->api, result, options.writeConst, options.writeBooleanSchemas,
             [&](const jv::JVDoc& doc) { jv::writeStream(doc, stream, options.format); });
}

void writeToStream(const OpenAPI& api, std::ostream& stream, StreamWriteOptions options) {
  writeModel(api, nullptr, options.writeConst, options.writeBooleanSchemas,
             [&](const jv::JVDoc& doc) { jv::writeStream(doc, stream, options.format); });
}

void writeToStream(const OpenAPIReadResult* result, std::ostream& stream, FileFormat format) {
  writeToStream(result, stream, StreamWriteOptions{format, false, false});
}

void writeToStream(const OpenAPI& api, std::ostream& stream, FileFormat format) {
  writeToStream(api, stream, StreamWriteOptions{format, false, false});
}

void writeToString(const OpenAPIReadResult* result, std::string& text, FileFormat format) {
  writeModel(*result->api, result, false, false, [&](const jv::JVDoc& doc) { jv::writeString(doc, text, format); });
}

void writeToString(const OpenAPI& api, std::string& text, FileFormat format) {
  writeModel(api, nullptr, false, false, [&](const jv::JVDoc& doc) { jv::writeString(doc, text, format); });
}

void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file, const FileWriteOptions& options) {
  writeModel(*result->api, result, options.writeConst, options.writeBooleanSchemas,
             [&](const jv::JVDoc& doc) { jv::writeFile(doc, file); });
}

void writeToFile(const OpenAPI& api, const std::filesystem::path& file, const FileWriteOptions& options) {
  writeModel(api, nullptr, options.writeConst, options.writeBooleanSchemas,
             [&](const jv::JVDoc& doc) { jv::writeFile(doc, file); });
}

void writeToFile(const OpenAPIReadResult* result, const std::filesystem::path& file) {
  writeToFile(result, file, FileWriteOptions{});
}

void writeToFile(const OpenAPI& api, const std::filesystem::path& file) { writeToFile(api, file, FileWriteOptions{}); }

}  // namespace zarvane::openapi
