/*
 * Walks the path items, takes the placeholders of each template as a set and removes those that
 * the item's own parameters declare. Whatever is left gives one issue on the item, however many
 * names are missing.
 */
#include "openapi_lint/src/rules/path_parameters_on_items.h"

#include "openapi/src/path_item.h"
#include "openapi_lint/src/path_placeholders.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class PathParametersOnItemsHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::PathItem* item) override {
    if (isDisabled(item)) return;
    std::set<std::string> missing = pathPlaceholders(item);
    removeDeclaredPathParameters(item->parameters(), missing);
    if (!missing.empty()) addIssue("One or more path parameters are missing or not defined in path item", item);
  }
};

}  // namespace

void PathParametersOnItems::run(Context& context) { PathParametersOnItemsHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
