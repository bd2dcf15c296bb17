#include "openapi/src/tag.h"

#include <stdexcept>
#include <utility>

#include "openapi/src/node_visitor.h"
#include "openapi/src/operation.h"

namespace zarvane::openapi {

namespace {

// Marks the operations that list a tag.
class TagUsers : public NodeVisitHandler {
 public:
  explicit TagUsers(const Tag* tag) : tag_(tag) {}
  void handle(const Operation* operation) override {
    // The walk hands out what the document holds as const; marking is no change of content.
    if (operation->hasTag(tag_)) const_cast<Operation*>(operation)->touch();
  }

 private:
  const Tag* tag_;
};

}  // namespace

Tag::Tag(Node* parent, std::string name) : Node(parent, NodeType::Tag), name_(std::move(name)) {}

Tag::~Tag() = default;

std::unique_ptr<Tag> Tag::create(Node* parent, std::string name) {
  return std::make_unique<Tag>(parent, std::move(name));
}

void Tag::setName(std::string name) {
  touch();
  name_ = std::move(name);
  TagUsers users(this);
  NodeVisitor(users).visit(root());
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
