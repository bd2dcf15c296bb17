#include "openapi_lint/src/rules/operation_id_unique.h"

#include <set>
#include <string_view>

#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationIdUniqueHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  // An operation where the rule is disabled still takes its id, so a later one is reported.
  void handle(const openapi::Operation* operation) override {
    const auto& id = operation->operationId();
    if (!id || id->empty()) return;
    if (!seen.insert(*id).second && !isDisabled(operation)) addIssue("Operation ID is not unique " + *id, operation);
  }

 private:
  std::set<std::string_view> seen;
};

}  // namespace

void OperationIdUnique::run(Context& context) { OperationIdUniqueHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
