#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Refuses a class of status codes given both as a range (4XX) and as single codes (404) in
// one Responses object: which of the two describes a 404 is then left to guessing.
class UnambiguousResponseCodes : public Rule {
 public:
  static constexpr const char* Id = "unambiguous-response-codes";
  explicit UnambiguousResponseCodes(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
