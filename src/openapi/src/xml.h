/*
 * Holds a schema's XML hints: three texts that may be absent and two flags that start as false.
 * Each setter and remover calls touch() before it changes its field, and a new one must do the
 * same. The text getters return references, not copies, so a caller should copy a text it has to
 * keep past a later change.
 */
#pragma once

#include <optional>
#include <string>

#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

// How a schema is written as XML.
class XML : public Node {
 public:
  explicit XML(Node* parent);
  ~XML() override;

  const std::optional<std::string>& name() const { return name_; }
  void setName(std::string name) { touch(); name_ = std::move(name); }
  void removeName() { touch(); name_.reset(); }
  const std::optional<std::string>& xmlNamespace() const { return xmlNamespace_; }
  void setXmlNamespace(std::string text) { touch(); xmlNamespace_ = std::move(text); }
  void removeXmlNamespace() { touch(); xmlNamespace_.reset(); }
  const std::optional<std::string>& prefix() const { return prefix_; }
  void setPrefix(std::string text) { touch(); prefix_ = std::move(text); }
  void removePrefix() { touch(); prefix_.reset(); }
  bool attribute() const { return attribute_; }
  void setAttribute(bool value) { touch(); attribute_ = value; }
  bool wrapped() const { return wrapped_; }
  void setWrapped(bool value) { touch(); wrapped_ = value; }

 private:
  RareText name_;
  RareText xmlNamespace_;
  RareText prefix_;
  bool attribute_ = false;
  bool wrapped_ = false;
};

}  // namespace zarvane::openapi
