/*
 * Tells which joined schema member rules out a property name: the constructor gathers members with
 * a falsy additionalProperties, and the lookup walks them in order for one describing the name by
 * neither property nor pattern.
 */
#include "jv_generator/src/closed_members.h"

#include "jv_generator/src/name_patterns.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator {

struct ClosedMembers::Closed {
  const openapi::Schema* member;
  NamePatterns patterns;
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
    // Null will do for the schema, as the lookup asks only whether a pattern matches.
    for (const auto& [pattern, node] : member->patternProperties()) closed.patterns.add(pattern, nullptr);
  }
  none_ = closed_.empty();
}

// Defined here because destroying closed_ needs Closed complete.
ClosedMembers::~ClosedMembers() = default;

const openapi::Schema* ClosedMembers::firstForbidding(std::string_view name) const {
  for (const Closed& closed : closed_) {
    // A pattern that cannot be read might match the name, so its member is never taken to forbid
    // one.
    if (closed.patterns.anyUnreadable() || closed.member->hasProperty(name)) continue;
    if (!closed.patterns.schemasOf(name)) return closed.member->additionalProperties();
  }
  return nullptr;
}

}  // namespace zarvane::jv_generator
