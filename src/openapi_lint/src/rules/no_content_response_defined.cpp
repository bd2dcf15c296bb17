/*
 * Looks up the 204 response of each operation during a walk and reports it when its content is not
 * empty.
 */
#include "openapi_lint/src/rules/no_content_response_defined.h"

#include "openapi/src/operation.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// A shared 204 response is reported once for each operation that uses it.
class NoContentResponseDefinedHandler : public RuleHandler<NoContentResponseDefined> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Operation* operation) override {
    if (isDisabled(operation)) return;
    const openapi::Responses* responses = operation->responses();
    const openapi::Response* noContent = responses->response("204");
    // The null test comes first, as an operation need not have a 204 response.
    if (noContent == nullptr || noContent->content().empty()) return;
    // The issue stands at the response, yet the rule can be disabled there, on the responses
    // object or on the operation.
    if (isDisabled(noContent) || isDisabled(responses)) return;
    addIssue("204 response may not have a body defined", noContent);
  }
};

}  // namespace

void NoContentResponseDefined::run(Context& context) { NoContentResponseDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
