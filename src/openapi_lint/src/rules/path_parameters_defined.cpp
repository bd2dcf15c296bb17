/*
 * Reports an operation when its path has a placeholder that neither the operation nor its path
 * item declares as a parameter.
 */
#include "openapi_lint/src/rules/path_parameters_defined.h"

#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi_lint/src/path_placeholders.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class PathParametersDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::Operation* operation) override {
    const auto* item = dynamic_cast<const openapi::PathItem*>(operation->parent());
    // The cast gives null for an operation whose parent is not a path item, and such an operation
    // is skipped.
    if (item == nullptr || isDisabled(operation)) return;
    std::set<std::string> missing = pathPlaceholders(item);
    if (missing.empty()) return;
    // Declarations in either list count, so both are struck from the same set. Whatever remains
    // yields one issue, however many names are left.
    removeDeclaredPathParameters(operation->parameters(), missing);
    removeDeclaredPathParameters(item->parameters(), missing);
    if (!missing.empty()) addIssue("One or more path parameters are missing", operation);
  }
};

}  // namespace

void PathParametersDefined::run(Context& context) { PathParametersDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
