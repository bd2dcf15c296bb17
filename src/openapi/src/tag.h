#pragma once

#include <memory>
#include <optional>
#include <string>

#include "openapi/src/external_documentation.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

// One entry of the document's "tags"; operations list these very objects.
class Tag : public Node {
 public:
  Tag(Node* parent, std::string name);
  ~Tag() override;
  static std::unique_ptr<Tag> create(Node* parent, std::string name);

  const std::string& name() const { return name_; }
  // Operations list the tag itself: they show the new name too, and are marked changed.
  void setName(std::string name);
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }

  ExternalDocumentation* externalDocs() { return externalDocs_.get(); }
  const ExternalDocumentation* externalDocs() const { return externalDocs_.get(); }
  // std::logic_error "External docs already exist" when there is one.
  ExternalDocumentation* addExternalDocs(std::string url);
  void removeExternalDocs() { touch(); externalDocs_.reset(); }

 private:
  std::string name_;
  std::optional<std::string> description_;
  std::unique_ptr<ExternalDocumentation> externalDocs_;
};

}  // namespace zarvane::openapi
