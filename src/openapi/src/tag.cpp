#include "openapi/src/tag.h"

#include <stdexcept>

namespace zarvane::openapi {

Tag::Tag(Node* parent, std::string name) : Node(parent, NodeType::Tag), name_(std::move(name)) {}

Tag::~Tag() = default;

std::unique_ptr<Tag> Tag::create(Node* parent, std::string name) {
  return std::make_unique<Tag>(parent, std::move(name));
}

ExternalDocumentation* Tag::addExternalDocs(std::string url) {
  touch();
  if (externalDocs_) {
    throw std::logic_error("External docs already exist");
  }
  externalDocs_ = ExternalDocumentation::create(this, std::move(url));
  return externalDocs_.get();
}

}  // namespace zarvane::openapi
