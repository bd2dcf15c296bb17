#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

class Schema;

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

// The name of the component schema a mapping target names in its own document, by its name
// or by the reference "#/components/schemas/{name}" (percent-escaped or not); none for any
// other target (another document, a pointer elsewhere).
std::optional<std::string> mappingTargetName(std::string_view target);
// The schema a discriminator's mapping target names in the discriminator's own document, as
// mappingTargetName reads it; null for any other target, and for a name no schema has.
const Schema* mappingTarget(const Discriminator& discriminator, std::string_view target);

// The values of a discriminator that lead to schemas, its mapping read once for them all, so
// that asking for each schema a wide mapping selects costs no more than the mapping's width.
class DiscriminatorValues {
 public:
  explicit DiscriminatorValues(const Discriminator& discriminator);
  // The value that leads to the schema: the first key of the mapping whose target is the
  // schema (or either is a described reference to the other), else the name of the component
  // schema it is (or describes a reference to) unless the mapping holds that name; none when
  // no value leads there. Entries whose target names no schema are passed over.
  std::optional<std::string> valueOf(const Schema& selected) const;

 private:
  const Discriminator& discriminator_;
  // The first key (the mapping runs in byte order) that leads to each schema, and to each one
  // that schema is a described reference to: two schemas standing for the same one meet there.
  std::unordered_map<const Schema*, const std::string*> firstKeys_;
};

// Whether the discriminator's schema has oneOf or anyOf alternatives: without a mapping, its
// values name them.
bool hasAlternatives(const Discriminator& discriminator);

// A value of a discriminator and the component schema it selects, with that schema's name.
struct DiscriminatorTarget {
  std::string value;
  std::string name;
  const Schema* schema;
};

// The schemas the values of the discriminator select, by value in ascending order: with a
// mapping, the targets it names in the document; without one, unless the discriminator's
// schema has alternatives, the component schemas that extend that schema through a
// reference in their allOf, each the value of its component name.
std::vector<DiscriminatorTarget> discriminatorTargets(const Discriminator& discriminator);

}  // namespace zarvane::openapi
