/*
 * Walks the operations of a document's paths as one flat sequence and finds the path and method of
 * a single operation. The iterator holds a position in the path map and one in the current item's
 * operations, and settle() keeps it on a real operation or at the end.
 */
#include "openapi/src/operation_iterator.h"

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/paths.h"

namespace zarvane::openapi {

OperationIterator::Iter::Iter(NodeMap::const_iterator path, NodeMap::const_iterator pathsEnd)
    : pathsEnd_(pathsEnd), path_(path) {
  settle();
}

// With "/a" holding get and post, "/b" holding nothing and "/c" holding get, the walk gives three
// operations and steps over "/b". At the end operation_ keeps an old value and must not be read.
void OperationIterator::Iter::settle() {
  for (; path_ != pathsEnd_; ++path_) {
    if (const PathItem* item = pathItem(); item && !item->operations().empty()) {
      operation_ = item->operations().begin();
      operationsEnd_ = item->operations().end();
      return;
    }
  }
}

// Filled on the first read after a step and then reused. The reference points into the iterator,
// so a read after the next increment overwrites it.
const OperationInfo& OperationIterator::Iter::operator*() const {
  if (stale_) {
    info_ = OperationInfo{operation_->second.get(), pathItem(), operation_->first, path_->first};
    stale_ = false;
  }
  return info_;
}

OperationIterator::Iter& OperationIterator::Iter::operator++() {
  if (path_ == pathsEnd_) {
    return *this;
  }
  stale_ = true;
  if (++operation_ == operationsEnd_) {
    ++path_;
    settle();
  }
  return *this;
}

OperationIterator::Iter OperationIterator::Iter::operator++(int) {
  Iter old = *this;
  ++*this;
  return old;
}

// End positions are compared by path alone, because operation_ means nothing there.
bool OperationIterator::Iter::equal(const Iter& other) const {
  const bool atEnd = path_ == pathsEnd_;
  if (atEnd || other.path_ == other.pathsEnd_) {
    return atEnd && other.path_ == other.pathsEnd_;
  }
  return path_ == other.path_ && operation_ == other.operation_;
}

OperationIterator::Iter OperationIterator::begin() const {
  const NodeMap& items = document_->paths()->items();
  return Iter(items.begin(), items.end());
}

OperationIterator::Iter OperationIterator::end() const {
  const NodeMap& items = document_->paths()->items();
  return Iter(items.end(), items.end());
}

// Gives nothing for an operation whose path item is not held directly by a Paths node, such as one
// under a callback.
std::optional<OperationInfo> operationInfo(const Operation* operation) {
  if (!operation) {
    return std::nullopt;
  }
  const auto* pathItem = resolveAs<const PathItem>(operation->parent());
  if (!pathItem) {
    return std::nullopt;
  }
  for (const auto& [method, held] : pathItem->operations()) {
    if (held.get() != operation) {
      continue;
    }
    const Node* owner = pathItem->parent();
    if (!owner || owner->nodeType() != NodeType::Paths) {
      return std::nullopt;
    }
    const auto& itemPaths = static_cast<const Paths*>(owner)->itemPaths();
    auto found = itemPaths.find(pathItem);
    if (found == itemPaths.end()) {
      return std::nullopt;
    }
    return OperationInfo{operation, pathItem, method, std::string(found->second)};
  }
  return std::nullopt;
}

// An id that is known can still give nothing, when operationInfo finds no path for its operation.
std::optional<OperationInfo> operationInfoByOperationId(const OpenAPI* document, std::string_view operationId) {
  const Operation* operation = document->operationById(operationId);
  return operation ? operationInfo(operation) : std::nullopt;
}

}  // namespace zarvane::openapi
