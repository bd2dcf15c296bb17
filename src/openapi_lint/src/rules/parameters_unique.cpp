#include "openapi_lint/src/rules/parameters_unique.h"

#include <set>
#include <string>
#include <utility>

#include "foundation/src/strings.h"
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
  // Header names are compared in any letter case, as HTTP compares them; other names as
  // written.
  void checkList(const openapi::NodeList& parameters) {
    std::set<std::pair<openapi::Parameter::Location, std::string>> seen;
    for (const auto& entry : parameters) {
      const auto* parameter = openapi::resolveAs<openapi::Parameter>(entry.get());
      if (parameter == nullptr) continue;
      const openapi::Parameter::Location location = parameter->location();
      if (seen.emplace(location, location == openapi::Parameter::Location::Header ? asciiToLower(parameter->name())
                                                                                  : parameter->name())
              .second) {
        continue;
      }
      addIssue("Duplicate parameter name '" + parameter->name() + "' in location '" +
                 openapi::parameterLocationToString(parameter->location()) + "'",
             parameter);
    }
  }
};

}  // namespace

void ParametersUnique::run(Context& context) { ParametersUniqueHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
