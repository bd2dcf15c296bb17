/*
 * Turns events into log text and gives the removal event its own copy of the operation's id, so
 * the id stays readable once the operation has changed or gone.
 */
#include "openapi/src/node_event.h"

#include <ostream>

#include "openapi/src/operation.h"

namespace zarvane::openapi {

OperationRemovedEvent::OperationRemovedEvent(Operation* operation)
    : operation(operation), operationId(operation->operationId()) {}

std::ostream& operator<<(std::ostream& out, const NodeEvent& event) {
  // Indexed by the variant's index, so the order must match NodeEvent's alternatives.
  static constexpr const char* names[] = {"OperationAddedEvent(", "OperationRemovedEvent(", "OperationIdChangedEvent("};
  if (event.valueless_by_exception()) {
    return out << "Unknown NodeEvent";
  }
  const void* operation = std::visit([](const auto& record) -> const void* { return record.operation; }, event);
  return out << names[event.index()] << operation << ")";
}

}  // namespace zarvane::openapi
