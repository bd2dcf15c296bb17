#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/examples.h"
#include "openapi/src/node.h"
#include "openapi/src/node_map.h"
#include "openapi/src/schema_or_media_type.h"

namespace zarvane::openapi {

// The entry of a map of headers for a header name, as stored: HTTP header names are
// case-insensitive, so the entry spelled exactly so, else the first whose key differs only in
// ASCII letter case; null for none.
Node* findHeaderEntry(const NodeMap& headers, std::string_view name);

// A header object; the key of the map holding it is its name.
class Header : public Node {
 public:
  explicit Header(Node* parent);
  ~Header() override;

  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  bool required() const { return required_; }
  void setRequired(bool value) { touch(); required_ = value; }
  bool deprecated() const { return deprecated_; }
  void setDeprecated(bool value) { touch(); deprecated_ = value; }
  bool explode() const { return explode_; }
  void setExplode(bool value) { touch(); explode_ = value; }
  // Mutable examples count as changed.
  Examples& examples() {
    touch();
    return examples_;
  }
  const Examples& examples() const { return examples_; }
  SchemaOrMediaType& schemaOrContent() {
    touch();
    return schemaOrContent_;
  }
  const SchemaOrMediaType& schemaOrContent() const { return schemaOrContent_; }

 private:
  std::optional<std::string> description_;
  bool required_ = false;
  bool deprecated_ = false;
  bool explode_ = false;
  Examples examples_;
  SchemaOrMediaType schemaOrContent_;
};

}  // namespace zarvane::openapi
