#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// A report for terminals: per file, one aligned row per issue, then the counts; coloured
// where the stream takes colours.
class StylishFormatter : public Formatter {
 public:
  static constexpr const char* Id = "stylish";
  explicit StylishFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

}  // namespace zarvane::openapi_lint
