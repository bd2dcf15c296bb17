#pragma once

#include <string>

#include "openapi/src/node_visitor.h"
#include "openapi_lint/src/disabled_nodes.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// The base of a rule's handler for one walk of a model: the rule, the context it reports
// into, and the answers of the walk's disable tests, remembered per node.
template <typename RuleClass>
class RuleHandler : public openapi::NodeVisitHandler {
 public:
  using openapi::NodeVisitHandler::handle;

  RuleHandler(const RuleClass& rule, Context& context) : rule(rule), context(context), disabled(rule) {}

  // Walks the context's model with this handler.
  void walk() { openapi::visitNodes(&context.model(), *this); }

 protected:
  bool isDisabled(const openapi::Node* node) { return disabled.contains(node); }
  void addIssue(const std::string& message, const openapi::Node* node) { rule.addIssue(context, message, node); }

  const RuleClass& rule;
  Context& context;

 private:
  DisabledNodes disabled;
};

}  // namespace zarvane::openapi_lint
