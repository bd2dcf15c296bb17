/*
 * Finds header entries by name and sets up the header node.
 */
#include "openapi/src/header.h"

#include "foundation/src/strings.h"

namespace zarvane::openapi {

Node* findHeaderEntry(const NodeMap& headers, std::string_view name) {
  if (Node* exact = findNode(headers, name)) return exact;
  // With only "etag" stored, "ETag" misses the exact look-up and is found by this scan.
  for (const auto& [key, entry] : headers) {
    if (key.size() == name.size() && asciiCompareNoCase(key, name) == 0) return entry.get();
  }
  return nullptr;
}

// Both holders get this header as their owner.
Header::Header(Node* parent) : Node(parent, NodeType::Header), examples_(this), schemaOrContent_(this) {}

Header::~Header() = default;

}  // namespace zarvane::openapi
