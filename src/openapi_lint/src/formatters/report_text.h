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
// "line L, col C, Error - M. (R)", or from "Error" on for an issue without a position.
void appendIssueSentence(std::string& text, const Issue& issue);
// A report built whole reaches the stream in one write and one flush: a pipe gets one
// write, not one per issue.
void writeReport(std::ostream& out, std::string_view report);

}  // namespace zarvane::openapi_lint
