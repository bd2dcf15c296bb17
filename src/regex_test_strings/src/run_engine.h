#pragma once
#include <string>
#include <vector>

// Test strings for a regular-expression pattern: the alert texts, "BEGIN" and the strings
// (some accepted by the pattern, some just outside it), or one "ERROR (...)" line.
std::vector<std::string> run_engine(std::string regex, std::string base_substring, bool check_mode, bool web_mode,
                                    bool debug_mode, bool stat_mode);

// Strings a pattern accepts as a whole, as the ECMAScript grammar reads it: the path and
// minimum-iteration strings (base substring "abc") that the bounded ECMAScript matcher
// confirms, path strings first. `error` is set instead when the engine cannot serve the
// pattern or checking a string against it would take unbounded work.
struct MatchingTestStrings {
  std::string error;
  std::vector<std::string> strings;
};
MatchingTestStrings matching_test_strings(const std::string& regex);
