#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "openapi_lint/src/result.h"

namespace zarvane::openapi_lint {

// "Error" or "Warning", as the plain-text reports write the severity.
std::string_view severityTitle(Severity severity);
// Decimal digits, without the allocation of std::to_string: reports of many issues call it
// for every position.
void appendNumber(std::string& text, std::size_t value);
// before, the line, between, the column and after; nothing for an issue without a position.
void appendPosition(std::string& text, const Issue& issue, std::string_view before, std::string_view between,
                    std::string_view after);
// "line L, col C, Error - M. (R)", or from "Error" on for an issue without a position; the
// message on one line (foundation's appendOnOneLine).
void appendIssueSentence(std::string& text, const Issue& issue);
// A report's text on its way to the stream: handed over in large pieces and flushed once
// at the end, so that a pipe gets few writes however many issues there are, and memory
// stays bounded however large the report is.
class ReportBuffer {
 public:
  explicit ReportBuffer(std::ostream& out);
  ReportBuffer(const ReportBuffer&) = delete;
  ReportBuffer& operator=(const ReportBuffer&) = delete;

  // Passes the text on once it is large; call between two pieces of the report.
  void spillWhenFull();
  // Passes the rest on and flushes the stream.
  void finish();

  std::string text;

 private:
  std::ostream& out_;
};

// A report made whole elsewhere: one write, one flush.
void writeReport(std::ostream& out, std::string_view report);

}  // namespace zarvane::openapi_lint
