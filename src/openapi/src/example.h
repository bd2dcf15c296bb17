#pragma once

#include <memory>
#include <optional>
#include <string>

#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

// An example object: summary, description, and a value or an external value.
class Example : public Node {
 public:
  explicit Example(Node* parent);
  ~Example() override;

  const std::optional<std::string>& summary() const { return summary_; }
  void setSummary(std::string text) { touch(); summary_ = std::move(text); }
  void removeSummary() { touch(); summary_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  const jv::JV* value() const { return value_.get(); }
  // A mutable value counts as changed.
  jv::JV* value() {
    touch();
    return value_.get();
  }
  // Stores a deep copy; null clears the value.
  void setValue(const jv::JV* value);
  void removeValue();
  const std::optional<std::string>& externalValue() const { return externalValue_; }
  void setExternalValue(std::string url) { touch(); externalValue_ = std::move(url); }
  void removeExternalValue() { touch(); externalValue_.reset(); }

 private:
  RareText summary_;
  RareText description_;
  std::unique_ptr<jv::JV> value_;
  RareText externalValue_;
};

}  // namespace zarvane::openapi
