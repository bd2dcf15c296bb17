/*
 * Gathers the human-readable texts of an OpenAPI model during a walk and hands them out as members
 * of an object or as a sorted list of keys. The handle overloads of nodes that carry texts pass
 * them to addEntry, directly or through addOptional; addEntry records the key with a pointer to
 * the text. handleNode adds the texts beside references, subject to the flag set from the OpenAPI
 * node. storeInto and takeKeys both empty the handler, so one walk serves one of them.
 */
#include "openapi_i18n/src/visitor_handler.h"

#include <algorithm>
#include <utility>

#include "jv/src/jv.h"
#include "openapi/src/example.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_i18n {

VisitorHandler::VisitorHandler(KeyFunction key) : key_(std::move(key)) {}

VisitorHandler::~VisitorHandler() = default;

// Keeps the address of text, so the string must live until storeInto has read it; a temporary
// would leave a dangling pointer. Only nullopt from the key function drops a text: an empty key
// counts as a key.
void VisitorHandler::addEntry(const openapi::Node* node, const std::string& field, const std::string& text,
                              TextPlace place) {
  if (std::optional<std::string> key = key_(node, field, text, place)) {
    entries_.push_back(Entry{std::move(*key), &text});
  }
}

void VisitorHandler::sortEntries() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& left, const Entry& right) { return left.key < right.key; });
}

void VisitorHandler::storeInto(jv::JV& target) {
  // Stored in key order, each member lands after those before it: added one by one in walk
  // order, every member would shift the key index of all after it (a large document has
  // tens of thousands of texts). The sort is stable, so the last text of a key is the one
  // taken.
  sortEntries();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    // Only the last entry of a run of equal keys is stored: b, a, b sorts to a, b, b, where the
    // first b meets an equal neighbour and is passed over. The end check comes first because the
    // last entry has no neighbour to read.
    if (std::next(entry) != entries_.end() && std::next(entry)->key == entry->key) continue;
    target.setStringProperty(entry->key, *entry->text);
  }
  entries_.clear();
}

std::vector<std::string> VisitorHandler::takeKeys() {
  sortEntries();
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (Entry& entry : entries_) {
    // Compares with the last key kept, not with the entry before, whose string may already have
    // been moved from. Sorting put equal keys side by side, so a, b, b gives a, b.
    if (keys.empty() || keys.back() != entry.key) keys.push_back(std::move(entry.key));
  }
  entries_.clear();
  return keys;
}

void VisitorHandler::addOptional(const openapi::Node* node, const std::string& field,
                                 const std::optional<std::string>& text, TextPlace place) {
  if (text) addEntry(node, field, *text, place);
}

void VisitorHandler::addReferenceTexts(const openapi::Node* node) {
  // A Path Item's "summary" and "description" beside its "$ref" are its own fields in 3.0 too.
  const openapi::Node* target = node->resolveNode();
  // With the flag off, a reference that does not resolve gives no texts, as its target cannot be
  // shown to be a Path Item. With the flag on, the target does not matter and the texts are taken
  // even then.
  if (!takesReferenceTexts_ && (target == nullptr || target->nodeType() != openapi::NodeType::PathItem)) return;
  addOptional(node, "summary", node->referenceSummary(), TextPlace::BesideReference);
  addOptional(node, "description", node->referenceDescription(), TextPlace::BesideReference);
}

void VisitorHandler::handle(const openapi::OpenAPI* node) {
  // "3.0.3" gives false and "3.1.0" true. This must run before reference texts are handled: until
  // it does, the initial false lets through only those that belong to a Path Item.
  takesReferenceTexts_ = !node->specVersion().starts_with("3.0");
}

void VisitorHandler::handle(const openapi::Info* node) {
  addEntry(node, "title", node->title());
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Contact* node) { addOptional(node, "name", node->name()); }

void VisitorHandler::handle(const openapi::License* node) { addEntry(node, "name", node->name()); }

void VisitorHandler::handle(const openapi::Server* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::ServerVariable* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::PathItem* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Schema* node) {
  addOptional(node, "title", node->title());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Response* node) { addEntry(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Parameter* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Example* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::RequestBody* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Header* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::SecurityScheme* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Link* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handle(const openapi::Operation* node) {
  addOptional(node, "summary", node->summary());
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::ExternalDocumentation* node) {
  addOptional(node, "description", node->description());
}

void VisitorHandler::handle(const openapi::Tag* node) { addOptional(node, "description", node->description()); }

void VisitorHandler::handleNode(const openapi::Node* node) {
  addReferenceTexts(node);
  // No handle overload here takes a Reference, so the texts beside each one are collected through
  // its target, with the reference itself passed to the key function.
  for (const openapi::Reference* reference : node->references()) addReferenceTexts(reference);
}

}  // namespace zarvane::openapi_i18n
