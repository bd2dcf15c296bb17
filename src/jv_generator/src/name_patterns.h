#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/ecma_script_regex.h"

namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// An object schema's "patternProperties" patterns, compiled to judge property names, each
// with its value schema (null for anything).
class NamePatterns {
 public:
  // False, keeping nothing, when the matcher cannot read the pattern: which names it
  // accepts is not known.
  bool add(std::string_view pattern, const openapi::Schema* valueSchema);
  bool anyUnreadable() const { return unreadable_; }
  // The value schema of the first pattern that accepts the name; none when no pattern does.
  // A pattern on which matching gives up may accept it: null, the schema not known.
  std::optional<const openapi::Schema*> schemaOf(std::string_view name) const;

 private:
  std::vector<std::pair<EcmaScriptRegex, const openapi::Schema*>> patterns_;
  bool unreadable_ = false;
};

}  // namespace zarvane::jv_generator
