#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

// In model memory, as the node is, rather than a block per value.
using DiscriminatorMapping = KeyedMap<std::string>;

// The property whose value tells which schema of a "oneOf"/"anyOf" applies, with the
// mapping from values to schema names or reference texts.
class Discriminator : public Node {
 public:
  Discriminator(Node* parent, std::string propertyName);
  ~Discriminator() override;
  static std::unique_ptr<Discriminator> create(Node* parent, std::string propertyName);

  const std::string& propertyName() const { return propertyName_; }
  const DiscriminatorMapping& mapping() const { return mapping_; }
  bool hasMapping(std::string_view value) const { return mapping_.contains(value); }
  void setMapping(std::string_view value, std::string target);
  void removeMapping(std::string_view value);
  void clearMapping() { touch(); mapping_.clear(); }

 private:
  std::string propertyName_;
  DiscriminatorMapping mapping_;
};

// The JSON Pointer, in the discriminator's own document, of what a mapping target names: a
// schema name that component schema, a reference its fragment, percent-escapes decoded as in
// any URI; none for a target in another document.
std::optional<std::string> mappingTargetPointer(std::string_view target);

}  // namespace zarvane::openapi
