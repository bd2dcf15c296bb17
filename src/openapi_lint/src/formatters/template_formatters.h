#pragma once

#include <string>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports for other tools, rendered from templates built into the program. Every value
// from the document (file names, messages) is escaped, so that no text of a linted
// document can break the markup or inject any into the page; in the XML reports a line
// break is a character reference (&#10;), which an attribute keeps.

// Checkstyle XML, read by code-review and build tools.
class CheckstyleFormatter : public Formatter {
 public:
  static constexpr const char* Id = "checkstyle";
  explicit CheckstyleFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

// JUnit XML test results: a test suite per file, a failing test case per issue.
class JUnitFormatter : public Formatter {
 public:
  static constexpr const char* Id = "junit";
  explicit JUnitFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

// A stand-alone HTML page: the counts, then a table per file linking each rule's page.
class HTMLFormatter : public Formatter {
 public:
  static constexpr const char* Id = "html";
  explicit HTMLFormatter(std::ostream& out) : Formatter(out) {}

  void format(const Context& context) override;
};

// The address of a rule's documentation page.
std::string ruleDocUrl(const std::string& ruleId);

}  // namespace zarvane::openapi_lint
