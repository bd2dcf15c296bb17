#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jv/src/jv_object.h"
#include "jv/src/pos.h"
#include "openapi/src/node.h"
#include "openapi/src/node_mappings.h"

namespace zarvane {
class FileText;
}  // namespace zarvane

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi {

class Node;
class OpenAPI;

// One problem met while reading a document: the node it concerns, the source value it is
// about (null when there is none), the message and the position reported: the value's, or
// none for a problem of no single place.
struct Issue {
  Issue(const Node* node, const jv::JV* value, std::string message);

  const Node* node;
  const jv::JV* value;
  std::string message;
  Pos pos;
};

// What reading a document gives: the source document, the model built from it, the links
// from nodes back to the values they were read from, and the problems found. The mappings
// point into doc and api, so they are declared after them and go first.
struct OpenAPIReadResult {
  OpenAPIReadResult();
  OpenAPIReadResult(const OpenAPIReadResult&) = delete;
  OpenAPIReadResult& operator=(const OpenAPIReadResult&) = delete;
  ~OpenAPIReadResult();

  void addMapping(const Node* node, const jv::JV* value) { mappings.set(node, value); }
  // The node read from target in place of the "$ref" object value stands for the reference,
  // but its own members stand in target.
  void addReadInPlace(const jv::JV* value, const jv::JV* target) { readInPlaceFrom.insert_or_assign(value, target); }
  // A member under a key its node's kind holds, whose value the model did not take (an
  // "enum" that is no list, an unknown "format"): the writer gives it back as the author
  // wrote it.
  void addDeclined(const jv::JV* member) { declined.insert(member); }

  // The source key order of the node's object (or of its named map, the member of that name
  // of the node's object); empty when unknown. A view into doc, valid while that object is
  // unchanged: looking it up copies nothing.
  jv::KeyOrder propOrder(const Node* node) const;
  jv::KeyOrder propOrder(const Node* node, const std::string& name) const;
  // Lets the writer emit the node's keys in byte order.
  void clearPropOrder(const Node* node);

  // The value the node was read from, or null.
  const jv::JV* valueOf(const Node* node) const;
  // The JSON Pointer of the node's value (with one more segment for a name); none for a
  // node that was not read from a value, such as the default Info of a document without
  // "info".
  std::optional<std::string> jsonPointer(const Node* node) const;
  std::optional<std::string> jsonPointer(const Node* node, const std::string& name) const;
  // The object the node's own members were read from: for a node read in place of a
  // reference, the object the reference leads to; else the node's value.
  const jv::JV* membersValueOf(const Node* node) const;
  // The JSON Pointer of the node's member of that name where it stands in the document, in
  // the object membersValueOf gives; none for a node that was not read from a value.
  std::optional<std::string> memberPointer(const Node* node, const std::string& name) const;
  // The node read from the value at exactly that pointer text, or null.
  const Node* findNode(const std::string& pointer) const;
  // (-1, -1) for a node that was not read from a value.
  const Pos& nodePos(const Node* node) const;
  void dumpMappings(std::ostream& out) const;

  std::unique_ptr<jv::JVDoc> doc;
  std::unique_ptr<OpenAPI> api;
  NodeMappings mappings;
  // For each "$ref" object whose target was read in its place, that target.
  std::unordered_map<const jv::JV*, const jv::JV*> readInPlaceFrom;
  std::vector<Issue> issues;
  std::unordered_set<const jv::JV*> declined;
  // The source values of the model's "x-lint-disable" and "x-zarvane-lint-disable" lists, in
  // reading order, so that the linter can check the rules they name without walking the model.
  std::vector<const jv::JV*> lintDisableLists;
  std::optional<std::filesystem::path> path;
  // The text of the file doc was read from, kept so that a rewrite patches the very bytes
  // the values came from; null for a document read otherwise.
  std::unique_ptr<FileText> sourceText;

};

}  // namespace zarvane::openapi
