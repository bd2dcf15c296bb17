#pragma once

#include <memory>
#include <optional>
#include <string>

#include "openapi/src/node.h"

namespace zarvane::openapi {

// An "externalDocs" object, owned by the root, a tag, an operation or a schema.
class ExternalDocumentation : public Node {
 public:
  ExternalDocumentation(Node* parent, std::string url);
  ~ExternalDocumentation() override;
  static std::unique_ptr<ExternalDocumentation> create(Node* parent, std::string url);

  const std::string& url() const { return url_; }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }

 private:
  std::optional<std::string> description_;
  std::string url_;
};

}  // namespace zarvane::openapi
