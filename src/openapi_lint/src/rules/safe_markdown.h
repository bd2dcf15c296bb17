#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports descriptions that embed a script element or an eval call: documentation renders
// descriptions as Markdown, which passes HTML through to the reader's browser.
class SafeMarkdown : public Rule {
 public:
  static constexpr const char* Id = "safe-markdown";
  explicit SafeMarkdown(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
