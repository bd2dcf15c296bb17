/*
 * Visits each path item in the walk and reports its GET, TRACE and HEAD operations that have a
 * request body, one finding per operation.
 */
#include "openapi_lint/src/rules/unused_request_body.h"

#include "openapi/src/http_method.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class UnusedRequestBodyHandler : public RuleHandler<UnusedRequestBody> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::PathItem* pathItem) override {
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Trace, HttpMethod::Head}) {
      const openapi::Operation* operation = pathItem->operation(method);
      // A path item need not have all three methods, hence the null test. The finding is placed on
      // the operation, not on its body.
      if (operation != nullptr && operation->requestBody() != nullptr && !isDisabled(operation)) {
        addIssue("Unused request body", operation);
      }
    }
  }
};

}  // namespace

void UnusedRequestBody::run(Context& context) { UnusedRequestBodyHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
