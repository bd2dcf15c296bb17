/*
 * Builds the XML node, passing its parent and type to Node.
 */
#include "openapi/src/xml.h"

namespace zarvane::openapi {

XML::XML(Node* parent) : Node(parent, NodeType::XML) {}

XML::~XML() = default;

}  // namespace zarvane::openapi
