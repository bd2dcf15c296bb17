/*
 * Holds the pieces the text reports are put together from: severity words, numbers, positions,
 * whole issue sentences, and the buffer that carries a report to its stream in large writes.
 */
#include "openapi_lint/src/formatters/report_text.h"

#include <charconv>
#include <ostream>

#include "foundation/src/literals.h"

namespace zarvane::openapi_lint {

std::string_view severityTitle(Severity severity) { return severity == Severity::error ? "Error" : "Warning"; }

void appendNumber(std::string& text, std::size_t value) {
  // A 64-bit value has at most 20 digits, so to_chars cannot run out of room; it writes no
  // terminator, hence the end pointer.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

void appendPosition(std::string& text, const Issue& issue, std::string_view before, std::string_view between,
                    std::string_view after) {
  if (!issue.hasPos()) return;
  text += before;
  appendNumber(text, issue.line);
  text += between;
  appendNumber(text, issue.column);
  text += after;
}

void appendIssueSentence(std::string& text, const Issue& issue) {
  appendPosition(text, issue, "line ", ", col ", ", ");
  text += severityTitle(issue.severity);
  text += " - ";
  appendOnOneLine(text, issue.message);
  text += ". (";
  text += issue.ruleId;
  text += ')';
}

namespace {

constexpr std::size_t spillSize = 64 * 1024;

}  // namespace

// Reserves 80 KiB for a 64 KiB threshold, so a piece that crosses the threshold by up to 16 KiB
// causes no reallocation.
ReportBuffer::ReportBuffer(std::ostream& out) : out_(out) { text.reserve(spillSize + spillSize / 4); }

void ReportBuffer::spillWhenFull() {
  if (text.size() < spillSize) return;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

// Needed once after the last piece: without it the rest is lost, and as the text is not cleared, a
// second call would write it again.
void ReportBuffer::finish() { writeReport(out_, text); }

void writeReport(std::ostream& out, std::string_view report) {
  out.write(report.data(), static_cast<std::streamsize>(report.size()));
  out.flush();
}

}  // namespace zarvane::openapi_lint
