#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// One plain line per issue, for editors and build tools that jump to a file position. An
// issue without a position gets a line without one, rather than a made-up number.

// "F: line L, col C, Error - M. (R)", then "N problems".
class CompactFormatter : public Formatter {
 public:
  static constexpr const char* Id = "compact";
  explicit CompactFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

// "F:L:C: M. [Error/R]", then "N problems".
class UnixFormatter : public Formatter {
 public:
  static constexpr const char* Id = "unix";
  explicit UnixFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

// "F(L,C): error R : M.", with no trailer.
class VisualStudioFormatter : public Formatter {
 public:
  static constexpr const char* Id = "visualstudio";
  explicit VisualStudioFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

}  // namespace zarvane::openapi_lint
