#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// A JSON array of the files with issues, each with its "filePath" and its "messages".
class JSONFormatter : public Formatter {
 public:
  static constexpr const char* Id = "json";
  explicit JSONFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

}  // namespace zarvane::openapi_lint
