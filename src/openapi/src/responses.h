#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Reference;
class Response;

// The "responses" of an operation, keyed by status code text (never checked).
class Responses : public Node {
 public:
  explicit Responses(Node* parent);
  ~Responses() override;

  const NodeMap& responses() const { return responses_; }
  Response* response(std::string_view key);
  const Response* response(std::string_view key) const;
  Node* responseNode(std::string_view key) { return findNode(responses_, key); }
  const Node* responseNode(std::string_view key) const { return findNode(responses_, key); }
  // "Response already exists: {}" for a taken key.
  Response* addResponse(std::string_view key);
  Reference* addResponseRef(std::string_view key, Response* target);
  Reference* addResponseRef(std::string_view key, Reference* target);
  void removeResponse(std::string_view key) { touch(); eraseKey(responses_, key); }
  void clearResponses() { touch(); responses_.clear(); }
  // Room for count more responses, for a reader that knows how many follow.
  void reserveResponses(std::size_t count) { responses_.reserve(responses_.size() + count); }
  // The key of this very response; a shared response held by reference is not found.
  std::optional<std::string> responseKey(const Response* response) const;

 private:
  NodeMap responses_;
};

}  // namespace zarvane::openapi
