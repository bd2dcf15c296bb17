#include "openapi_lint/src/rules/operation_rate_limiting_defined.h"

#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// The model looks header names up in any letter case, as HTTP compares them.
bool hasRateLimitHeader(const openapi::Response& response) {
  return response.hasHeader("RateLimit-Limit") || response.hasHeader("X-RateLimit-Limit") ||
         response.hasHeader("X-Rate-Limit-Limit");
}

// A shared response is checked, and reported, once for each place that uses it.
class OperationRateLimitingDefinedHandler : public RuleHandler<OperationRateLimitingDefined> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Responses* responses) override {
    if (isDisabled(responses)) return;
    for (const auto& [key, entry] : responses->responses()) {
      const auto* response = openapi::resolveAs<const openapi::Response>(entry.get());
      if (response == nullptr || isDisabled(response)) continue;
      if ((key == "429" || key == "503") && !response->hasHeader("Retry-After")) {
        addIssue("Missing Retry-After header", response);
      }
      if ((key.starts_with('2') || key.starts_with('4')) && !hasRateLimitHeader(*response)) {
        addIssue("Missing rate limiting header", response);
      }
    }
  }
};

}  // namespace

void OperationRateLimitingDefined::run(Context& context) { OperationRateLimitingDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
