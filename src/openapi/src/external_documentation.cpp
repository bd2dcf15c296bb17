/*
 * Builds the node from its parent and a url, which has no setter afterwards.
 */
#include "openapi/src/external_documentation.h"

namespace zarvane::openapi {

ExternalDocumentation::ExternalDocumentation(Node* parent, std::string url)
    : Node(parent, NodeType::ExternalDocumentation), url_(std::move(url)) {}

ExternalDocumentation::~ExternalDocumentation() = default;

// The caller owns the node returned; the parent is just passed on to it.
std::unique_ptr<ExternalDocumentation> ExternalDocumentation::create(Node* parent, std::string url) {
  return std::make_unique<ExternalDocumentation>(parent, std::move(url));
}

}  // namespace zarvane::openapi
