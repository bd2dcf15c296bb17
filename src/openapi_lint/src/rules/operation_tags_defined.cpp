#include "openapi_lint/src/rules/operation_tags_defined.h"

#include <algorithm>
#include <unordered_set>

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/tag.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationTagsDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::handle;

  OperationTagsDefinedHandler(const Rule& rule, Context& context) : RuleHandler(rule, context) {
    for (const auto& tag : context.model().tags()) declared_.insert(tag.get());
  }

  // The model keeps the tags an operation names without a declaration too (generators group
  // by them), so only those the top-level "tags" declares count here.
  void handle(const openapi::Operation* operation) override {
    const auto& tags = operation->tags();
    const bool anyDeclared =
        std::any_of(tags.begin(), tags.end(), [this](const openapi::Tag* tag) { return declared_.contains(tag); });
    if (!anyDeclared && !isDisabled(operation)) addIssue("Operation has no tags defined", operation);
  }

 private:
  std::unordered_set<const openapi::Tag*> declared_;
};

}  // namespace

void OperationTagsDefined::run(Context& context) { OperationTagsDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
