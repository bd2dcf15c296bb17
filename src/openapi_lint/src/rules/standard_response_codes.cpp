#include "openapi_lint/src/rules/standard_response_codes.h"

#include "openapi/src/responses.h"
#include "openapi_lint/src/rule_handler.h"
#include "openapi_lint/src/rules/status_code_key.h"

namespace zarvane::openapi_lint {

namespace {

class StandardResponseCodesHandler : public RuleHandler<StandardResponseCodes> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Responses* responses) override {
    if (isDisabled(responses)) return;
    for (const auto& [key, entry] : responses->responses()) {
      // At the key's entry in this map, a reference where the response is shared: the key is
      // this operation's, not the shared response's.
      if (statusCodeKey(key).kind == StatusCodeKey::Kind::other) {
        addIssue("Operation uses non-standard response code (" + key + ")", entry.get());
      }
    }
  }
};

}  // namespace

void StandardResponseCodes::run(Context& context) {
  StandardResponseCodesHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
