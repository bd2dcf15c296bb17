#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// A TAP version 14 stream: one failing test per file with issues, each followed by a YAML
// block of the file's counts and issues.
class TAPFormatter : public Formatter {
 public:
  static constexpr const char* Id = "tap";
  explicit TAPFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

}  // namespace zarvane::openapi_lint
