#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

namespace zarvane::openapi {

class Operation;

// The life of an operation, reported to every ancestor so that the document root can keep
// its operationId index without walking the tree.
struct OperationAddedEvent {
  Operation* operation;
};

struct OperationRemovedEvent {
  explicit OperationRemovedEvent(Operation* operation);

  Operation* operation;
  // The operation's id when the event was made.
  std::optional<std::string> operationId;
};

struct OperationIdChangedEvent {
  Operation* operation;
  std::optional<std::string> oldOperationId;
  std::optional<std::string> newOperationId;
};

using NodeEvent = std::variant<OperationAddedEvent, OperationRemovedEvent, OperationIdChangedEvent>;

std::ostream& operator<<(std::ostream& out, const NodeEvent& event);

}  // namespace zarvane::openapi
