#include "openapi_lint/src/rules/unambiguous_response_codes.h"

#include <array>

#include "openapi/src/responses.h"
#include "openapi_lint/src/rule_handler.h"
#include "openapi_lint/src/rules/status_code_key.h"

namespace zarvane::openapi_lint {

namespace {

class UnambiguousResponseCodesHandler : public RuleHandler<UnambiguousResponseCodes> {
 public:
  using RuleHandler::RuleHandler;

  // Digits sort before "X", so the single codes of a class come before its range and the
  // finding lands on the range: on its entry in this map, a reference where the response is
  // shared, since the codes that clash are this operation's and not the shared response's.
  void handle(const openapi::Responses* responses) override {
    if (isDisabled(responses)) return;
    std::array<bool, 6> codeSeen{};
    std::array<bool, 6> rangeSeen{};
    for (const auto& [key, entry] : responses->responses()) {
      const StatusCodeKey code = statusCodeKey(key);
      if (code.kind == StatusCodeKey::Kind::other) continue;
      const bool isCode = code.kind == StatusCodeKey::Kind::code;
      if (isCode ? rangeSeen[code.statusClass] : codeSeen[code.statusClass]) {
        addIssue("Operation response codes are ambiguous", entry.get());
      }
      (isCode ? codeSeen : rangeSeen)[code.statusClass] = true;
    }
  }
};

}  // namespace

void UnambiguousResponseCodes::run(Context& context) {
  UnambiguousResponseCodesHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
