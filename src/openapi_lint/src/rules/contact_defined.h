#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks for a contact with name, e-mail address and URL, so that users know whom to ask.
class ContactDefined : public Rule {
 public:
  static constexpr const char* Id = "contact-defined";
  explicit ContactDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
