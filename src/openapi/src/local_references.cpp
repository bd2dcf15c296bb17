#include "openapi/src/local_references.h"

#include <optional>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi {

namespace {

// Adds the reference the text makes when it is a fragment that leads somewhere in the document.
void addIfLocal(const jv::JV* text, const jv::JVDoc& doc, std::vector<jv::FragmentReference>& references) {
  if (text == nullptr || text->type() != jv::JV::Type::String) return;
  const std::optional<std::string> pointer = jv::fragmentPointer(text->string());
  if (!pointer) return;
  if (const jv::JV* target = doc.findNode(*pointer)) references.push_back({text, target});
}

}  // namespace

std::vector<jv::FragmentReference> localReferences(const OpenAPIReadResult& result) {
  std::vector<jv::FragmentReference> references;
  if (!result.doc || !result.doc->root()) return references;
  const jv::JV* root = result.doc->root();
  for (const auto& [node, source] : result.mappings) {
    if (source == nullptr) continue;
    const NodeType type = node->nodeType();
    const bool object = source->type() == jv::JV::Type::Object;
    const bool candidate = object ? type == NodeType::Link || type == NodeType::Discriminator ||
                                        source->property("$ref") != nullptr
                                  : type == NodeType::Reference;
    if (!candidate) continue;
    // A fragment in another file's value names a place in that file.
    const jv::JV* top = source;
    while (top->parent() != nullptr) top = top->parent();
    if (top != root) continue;
    if (!object) {
      addIfLocal(source, *result.doc, references);
    } else if (type == NodeType::Link) {
      addIfLocal(source->property("operationRef"), *result.doc, references);
    } else if (type == NodeType::Discriminator) {
      const jv::JV* mapping = source->property("mapping");
      if (mapping == nullptr || mapping->type() != jv::JV::Type::Object) continue;
      for (const auto& [key, value] : mapping->object()) addIfLocal(value.get(), *result.doc, references);
    } else {
      addIfLocal(source->property("$ref"), *result.doc, references);
    }
  }
  return references;
}

}  // namespace zarvane::openapi
