#pragma once

#include <optional>
#include <string>

#include "openapi/src/node.h"

namespace zarvane::openapi {

// The "summary" and "description" beside a "$ref", which few nodes carry.
struct ReferenceTexts {
  std::optional<std::string> summary;
  std::optional<std::string> description;
};

// The node standing where a document has a "$ref"; it points at the node holding the object.
class Reference : public Node {
 public:
  // Made only by Node::addReference; enters itself in the target's references.
  Reference(Node* parent, Node* target);
  ~Reference() override;

  Node* node() { return target_; }
  const Node* node() const { return target_; }
  const Node* resolveNode() const override { return target_; }
  Node* resolveNode() override { return target_; }
  // A reference to a reference points at the same target.
  std::unique_ptr<Reference> addReference(Node* parent) override;
  void setNode(Node* target);
  // Told by a dying target; the argument is not examined.
  void removeNode(const Node* target);

 private:
  friend class Node;

  void noteTargetChange() const;

  Node* target_;
};

}  // namespace zarvane::openapi
