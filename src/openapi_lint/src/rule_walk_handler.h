#pragma once

#include <string>

#include "openapi/src/node_visitor.h"
#include "openapi_lint/src/disabled_nodes.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// What the walk handler of a rule holds: the rule, the lint context and the nodes where the
// rule is disabled, asked once per node and its ancestors.
class RuleWalkHandler : public openapi::NodeVisitHandler {
 public:
  RuleWalkHandler(const Rule& rule, Context& context) : rule(rule), context(context), disabled(rule) {}
  using openapi::NodeVisitHandler::handle;

  // Hands every node of the context's model to this handler once.
  void walk();

 protected:
  bool disabledAt(const openapi::Node* node) { return disabled.contains(node); }
  void report(const std::string& message, const openapi::Node* node) const { rule.addIssue(context, message, node); }

  const Rule& rule;
  Context& context;

 private:
  DisabledNodes disabled;
};

}  // namespace zarvane::openapi_lint
