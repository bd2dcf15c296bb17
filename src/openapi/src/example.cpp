/*
 * Stores an example's value as a copy the node owns.
 */
#include "openapi/src/example.h"

#include "jv/src/jv.h"

namespace zarvane::openapi {

Example::Example(Node* parent) : Node(parent, NodeType::Example) {}

Example::~Example() = default;

// The clone is made before the old value is freed, so the held value itself may be passed.
void Example::setValue(const jv::JV* value) { touch(); value_ = value ? value->clone() : nullptr; }

void Example::removeValue() { touch(); value_.reset(); }

}  // namespace zarvane::openapi
