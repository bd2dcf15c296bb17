#pragma once

#include "jv/src/jv.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

// The walk the schema rules share: every schema of the document once, inline, shared and
// nested alike, a schema that reaches itself included, skipping those where the rule is
// switched off. The visitor keeps its own stack and visited set, so no depth of nesting
// or cycle of references can exhaust the call stack.
class SchemaHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::Schema* schema) final;

 protected:
  virtual void check(const openapi::Schema& schema) = 0;
  // The schema whose types the schema's keywords are judged by: the schema itself, or, where
  // it names none and is written as a "$ref" with keywords beside it, the first schema along
  // the references that names some. A chain that comes back on itself ends where it closes.
  const openapi::Schema& typedSchema(const openapi::Schema& schema) const;
};

// Hands each value the schema's "enum" and "const" list to visit, each list once: the enum's
// values (a const alone is held as a one-value enum), then a const beside an enum that
// leaves it out.
template <typename Visit>
void forEachListedValue(const openapi::Schema& schema, Visit&& visit) {
  if (!schema.hasEnumBesideConst()) {
    for (const auto& value : schema.enumValues()) visit(*value);
    return;
  }
  for (const auto& value : schema.enumBesideConst()) visit(*value);
  if (schema.constOutsideEnum()) visit(*schema.enumValues().front());
}

}  // namespace zarvane::openapi_lint
