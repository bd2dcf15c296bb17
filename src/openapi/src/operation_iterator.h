#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/http_method.h"
#include "openapi/src/node_map.h"
#include "openapi/src/path_item.h"

namespace zarvane::openapi {

class OpenAPI;
class Operation;

// An operation under the document's paths, with where it stands.
struct OperationInfo {
  const Operation* operation = nullptr;
  // As reached from the path: for a path stored as a reference, the referenced path item.
  const PathItem* pathItem = nullptr;
  HttpMethod method = HttpMethod::Get;
  std::string path;
};

// Every operation under the paths: paths in byte order, then methods in their fixed order.
// A path item referenced from two paths is yielded once per path. The document must
// outlive the range and stay unchanged while it is walked.
class OperationIterator {
 public:
  class Iter {
   public:
    Iter(NodeMap::const_iterator path, NodeMap::const_iterator pathsEnd);

    const OperationInfo& operator*() const;
    const OperationInfo* operator->() const { return &**this; }
    Iter& operator++();
    Iter operator++(int);
    bool equal(const Iter& other) const;
    bool operator==(const Iter& other) const { return equal(other); }

   private:
    // Moves to the first operation from the current path on.
    void settle();
    const PathItem* pathItem() const { return resolveAs<const PathItem>(path_->second.get()); }

    NodeMap::const_iterator pathsEnd_;
    NodeMap::const_iterator path_;
    Operations::const_iterator operation_;
    Operations::const_iterator operationsEnd_;
    mutable OperationInfo info_;
    mutable bool stale_ = true;
  };

  explicit OperationIterator(const OpenAPI* document) : document_(document) {}

  Iter begin() const;
  Iter end() const;

 private:
  const OpenAPI* document_;
};

// The record of an operation under the paths; none for webhooks, components and callbacks.
std::optional<OperationInfo> operationInfo(const Operation* operation);
std::optional<OperationInfo> operationInfoByOperationId(const OpenAPI* document, std::string_view operationId);

}  // namespace zarvane::openapi
