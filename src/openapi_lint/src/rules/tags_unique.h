#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports a tag declared again under a name already taken: which of the two an operation
// means is left open.
class TagsUnique : public Rule {
 public:
  static constexpr const char* Id = "tags-unique";
  explicit TagsUnique(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
