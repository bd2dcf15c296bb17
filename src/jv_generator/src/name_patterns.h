#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/ecma_script_regex.h"

namespace zarvane::openapi {
class JointSchemas;
class Schema;
}  // namespace zarvane::openapi

namespace zarvane::jv_generator {

// An object schema's "patternProperties" patterns, compiled to judge property names, each
// with its value schema (null for anything).
class NamePatterns {
 public:
  // False, keeping nothing, when the matcher cannot read the pattern: which names it
  // accepts is not known.
  bool add(std::string_view pattern, const openapi::Schema* valueSchema);
  bool anyUnreadable() const { return unreadable_; }
  // The value schemas of every pattern that accepts the name, those that accept anything
  // left out; none when no pattern does. A pattern on which matching gives up may accept
  // it: it counts as accepting, its schema not known.
  std::optional<std::vector<const openapi::Schema*>> schemasOf(std::string_view name) const;
  // The one schema the value of a property so named must fit (null for anything): its
  // "properties" entry, when `described`, joined with the schemas of every pattern that
  // accepts the name; `additional` when neither names it.
  const openapi::Schema* valueSchemaOf(std::string_view name, std::optional<const openapi::Schema*> described,
                                       const openapi::Schema* additional, openapi::JointSchemas& joints) const;

 private:
  std::vector<std::pair<EcmaScriptRegex, const openapi::Schema*>> patterns_;
  bool unreadable_ = false;
};

}  // namespace zarvane::jv_generator
