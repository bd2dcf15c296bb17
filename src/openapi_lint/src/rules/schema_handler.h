#pragma once

#include <string>

#include "openapi/src/node_visitor.h"
#include "openapi_lint/src/disabled_nodes.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// The walk the schema rules share: every schema of the document once, inline, shared and
// nested alike, a schema that reaches itself included, skipping those where the rule is
// switched off. The visitor keeps its own stack and visited set, so no depth of nesting
// or cycle of references can exhaust the call stack.
class SchemaHandler : public openapi::NodeVisitHandler {
 public:
  SchemaHandler(const Rule& rule, Context& context) : rule(rule), context(context), disabled(rule) {}
  using openapi::NodeVisitHandler::handle;

  void handle(const openapi::Schema* schema) final;
  // Walks the model of the context.
  void walk();

 protected:
  virtual void check(const openapi::Schema& schema) = 0;
  void report(const std::string& message, const openapi::Node* node) { rule.addIssue(context, message, node); }
  bool isDisabled(const openapi::Node* node) { return disabled.contains(node); }

  const Rule& rule;
  Context& context;

 private:
  DisabledNodes disabled;
};

}  // namespace zarvane::openapi_lint
