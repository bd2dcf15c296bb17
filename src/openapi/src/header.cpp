#include "openapi/src/header.h"

namespace zarvane::openapi {

Header::Header(Node* parent) : Node(parent, NodeType::Header), examples_(this), schemaOrContent_(this) {}

Header::~Header() = default;

}  // namespace zarvane::openapi
