#include "jv_generator/src/closed_members.h"

#include <algorithm>
#include <span>

#include "foundation/src/ecma_script_regex.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

struct ClosedMembers::Closed {
  const openapi::Schema* member;
  std::vector<EcmaScriptRegex> patterns;
  // A pattern the matcher cannot read: which names it gives is not known.
  bool unreadable = false;
};

ClosedMembers::ClosedMembers(const openapi::MergedSchema& schema) {
  // A schema alone names every property it describes; only members joined to others may
  // forbid what those describe.
  if (schema.additionalAllowed) return;
  const std::vector<const openapi::Schema*> members = openapi::memberClosure(schema.roots);
  if (members.size() < 2) return;
  for (const openapi::Schema* member : members) {
    const openapi::Schema* additional = member->additionalProperties();
    if (!additional || !additional->isFalsy()) continue;
    Closed& closed = closed_.emplace_back(Closed{member, {}});
    for (const auto& [pattern, node] : member->patternProperties()) {
      try {
        closed.patterns.emplace_back(pattern);
      } catch (const InvalidPatternError&) {
        closed.unreadable = true;
      }
    }
  }
  none_ = closed_.empty();
}

ClosedMembers::~ClosedMembers() = default;

const openapi::Schema* ClosedMembers::firstForbidding(std::string_view name) const {
  for (const Closed& closed : closed_) {
    if (closed.unreadable || closed.member->hasProperty(name)) continue;
    const bool matched = std::ranges::any_of(closed.patterns, [name](const EcmaScriptRegex& pattern) {
      try {
        return pattern.search(name);
      } catch (const PatternTooComplexError&) {
        return true;
      }
    });
    if (!matched) return closed.member->additionalProperties();
  }
  return nullptr;
}

}  // namespace zarvane::jv_generator
