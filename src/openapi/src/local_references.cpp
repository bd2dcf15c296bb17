#include "openapi/src/local_references.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/node.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reader_values.h"

namespace zarvane::openapi {

namespace {

// The references found so far, each text once, and whether each stands where a link is
// meant: an "operationRef" in the value such a reference leads to names an operation too.
class Found {
 public:
  explicit Found(const jv::JVDoc& doc) : doc_(doc) {}

  // Adds the reference the text makes when it is a fragment that leads somewhere in the
  // document.
  void add(const jv::JV* text, bool link = false) {
    if (text == nullptr || text->type() != jv::JV::Type::String || !seen_.insert(text).second) return;
    const std::optional<std::string> pointer = jv::fragmentPointer(text->string());
    if (!pointer) return;
    if (const jv::JV* target = doc_.findNode(*pointer)) {
      references_.push_back({text, target});
      leadsToLink_.push_back(link);
    }
  }

  // Every "$ref" and "operationRef" within an extension's value, at any depth: what an
  // extension holds is the author's, and a reference there must keep leading where it did.
  void addWithin(const jv::JV& extension) {
    std::vector<const jv::JV*> pending{&extension};
    while (!pending.empty()) {
      const jv::JV* value = pending.back();
      pending.pop_back();
      if (value->type() == jv::JV::Type::Array) {
        for (const auto& element : value->array()) pending.push_back(element.get());
      } else if (value->type() == jv::JV::Type::Object) {
        for (const auto& [key, member] : value->object().membersAsAdded()) {
          if (key == "$ref" || key == "operationRef") {
            add(member.get());
          } else {
            pending.push_back(member.get());
          }
        }
      }
    }
  }

  // Adds the references held by the values that references lead to, as the reader follows
  // them: the "$ref" of a reference object reached, wherever it stands, and the
  // "operationRef" of a link reached through a link's reference. The list grows as it is
  // walked, and each text joins it once, so every chain ends.
  void addAlongChains() {
    for (std::size_t at = 0; at < references_.size(); ++at) {
      const jv::JV* target = references_[at].target;
      if (target->type() != jv::JV::Type::Object) continue;
      const bool link = leadsToLink_[at];
      add(target->property("$ref"), link);
      if (link) add(target->property("operationRef"));
    }
  }

  std::vector<jv::FragmentReference> take() { return std::move(references_); }

 private:
  const jv::JVDoc& doc_;
  std::vector<jv::FragmentReference> references_;
  std::vector<bool> leadsToLink_;
  std::unordered_set<const jv::JV*> seen_;
};

}  // namespace

std::vector<jv::FragmentReference> localReferences(const OpenAPIReadResult& result) {
  if (!result.doc || !result.doc->root()) return {};
  Found found(*result.doc);
  const jv::JV* root = result.doc->root();
  // A fragment in another file's value names a place in that file.
  const auto inRoot = [root](const jv::JV* value) {
    while (value->parent() != nullptr) value = value->parent();
    return value == root;
  };
  for (const auto& [node, source] : result.mappings) {
    if (source == nullptr) continue;
    const NodeType type = node->nodeType();
    if (source->type() != jv::JV::Type::Object) {
      if (type == NodeType::Reference && inRoot(source)) found.add(source);
      continue;
    }
    const jv::JV* reference = nullptr;
    bool extended = false;
    for (const auto& [key, member] : source->object().membersAsAdded()) {
      if (key == "$ref") reference = member.get();
      extended = extended || isExtensionKey(key);
    }
    if ((reference == nullptr && !extended && type != NodeType::Link && type != NodeType::Discriminator) ||
        !inRoot(source)) {
      continue;
    }
    if (extended) {
      for (const auto& [key, member] : source->object().membersAsAdded()) {
        if (isExtensionKey(key)) found.addWithin(*member);
      }
    }
    // A link read in place of its reference stands for the object holding the "$ref".
    found.add(reference, type == NodeType::Link);
    if (type == NodeType::Link) {
      found.add(source->property("operationRef"));
    } else if (type == NodeType::Discriminator) {
      const jv::JV* mapping = source->property("mapping");
      if (mapping == nullptr || mapping->type() != jv::JV::Type::Object) continue;
      for (const auto& [key, value] : mapping->object()) found.add(value.get());
    }
  }
  found.addAlongChains();
  return found.take();
}

}  // namespace zarvane::openapi
