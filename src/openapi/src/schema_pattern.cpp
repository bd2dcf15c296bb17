#include "openapi/src/schema_pattern.h"

#include <algorithm>
#include <cctype>

// GCC 12 reports its own <regex> internals as maybe uninitialized at -O1.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

#include "foundation/src/validators.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

namespace {

// The engine's compiler recurses on the pattern and copies a group once per counted
// repetition, and its matcher recurses along the copies, so both are kept small: the
// counts of all repetitions together stay below the bound.
constexpr std::size_t maxPatternLength = 1000;
constexpr unsigned long maxRepetition = 1000;

std::optional<std::string> sizeProblem(std::string_view pattern) {
  if (pattern.size() > maxPatternLength) {
    return "Regular expression is longer than " + std::to_string(maxPatternLength) + " characters";
  }
  unsigned long repetitions = 0;
  for (std::size_t index = 0; index < pattern.size(); ++index) {
    if (pattern[index] == '\\') {
      ++index;
      continue;
    }
    if (pattern[index] != '{') {
      continue;
    }
    // The larger bound of {m} or {m,n}.
    unsigned long count = 0;
    unsigned long bound = 0;
    for (std::size_t digit = index + 1; digit < pattern.size(); ++digit) {
      const char character = pattern[digit];
      if (character == ',') {
        bound = 0;
        continue;
      }
      if (!std::isdigit(static_cast<unsigned char>(character))) {
        break;
      }
      bound = bound * 10 + static_cast<unsigned long>(character - '0');
      count = std::max(count, bound);
      if (repetitions + count > maxRepetition) {
        return "Regular expression repeats more than " + std::to_string(maxRepetition) + " times";
      }
    }
    repetitions += count;
  }
  return std::nullopt;
}

// The polynomial flag makes the engine run matches breadth-first, without recursing per
// character of the text; it refuses back-references instead.
std::optional<std::regex> compile(std::string_view pattern, std::string* problem) {
  if (auto tooLarge = sizeProblem(pattern)) {
    if (problem) {
      *problem = *tooLarge;
    }
    return std::nullopt;
  }
  if (!isValidRegex(pattern)) {
    if (problem) {
      *problem = "Invalid regular expression";
    }
    return std::nullopt;
  }
  try {
    return std::regex(pattern.begin(), pattern.end(),
                      std::regex_constants::ECMAScript | std::regex_constants::__polynomial);
  } catch (const std::regex_error& error) {
    if (problem) {
      *problem = std::string("Invalid regular expression: ") + error.what();
    }
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> patternProblem(std::string_view pattern) {
  std::string problem;
  if (compile(pattern, &problem)) {
    return std::nullopt;
  }
  return problem;
}

bool matchesWholeText(std::string_view pattern, std::string_view text) {
  auto expression = compile(pattern, nullptr);
  return expression && std::regex_match(text.begin(), text.end(), *expression);
}

std::vector<std::pair<std::string, std::string>> schemaPatternProblems(const Schema& schema) {
  std::vector<std::pair<std::string, std::string>> problems;
  if (const auto& pattern = schema.pattern()) {
    if (auto problem = patternProblem(*pattern)) {
      problems.emplace_back("pattern", std::move(*problem));
    }
  }
  for (const auto& [key, node] : schema.patternProperties()) {
    if (auto problem = patternProblem(key)) {
      problems.emplace_back("patternProperties", std::move(*problem));
    }
  }
  return problems;
}

}  // namespace zarvane::openapi
