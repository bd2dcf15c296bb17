#include "openapi_lint/src/rules/parameters_unique.h"

#include <set>
#include <string_view>
#include <utility>

#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class ParametersUniqueHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  // Each list on its own: an operation's parameter that overrides its path item's is no
  // duplicate.
  void handle(const openapi::PathItem* item) override {
    if (!isDisabled(item)) checkList(item->parameters());
  }

  void handle(const openapi::Operation* operation) override {
    if (!isDisabled(operation)) checkList(operation->parameters());
  }

 private:
  void checkList(const openapi::NodeList& parameters) {
    std::set<std::pair<openapi::Parameter::Location, std::string_view>> seen;
    for (const auto& entry : parameters) {
      const auto* parameter = openapi::resolveAs<openapi::Parameter>(entry.get());
      if (parameter == nullptr || seen.emplace(parameter->location(), parameter->name()).second) continue;
      addIssue("Duplicate parameter name '" + parameter->name() + "' in location '" +
                 openapi::parameterLocationToString(parameter->location()) + "'",
             parameter);
    }
  }
};

}  // namespace

void ParametersUnique::run(Context& context) { ParametersUniqueHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
