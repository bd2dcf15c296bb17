#pragma once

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

}  // namespace zarvane::openapi_lint
