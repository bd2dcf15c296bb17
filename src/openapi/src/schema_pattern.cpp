/*
 * Turns the exceptions of the regular expression engine into plain results: no expression, a
 * problem text or no match. Callers can thus go through a document's patterns without one bad
 * pattern ending the pass.
 */
#include "openapi/src/schema_pattern.h"

#include "openapi/src/schema.h"

namespace zarvane::openapi {

std::optional<EcmaScriptRegex> compileSchemaPattern(std::string_view pattern) {
  try {
    return EcmaScriptRegex(pattern);
  } catch (const InvalidPatternError&) {
    return std::nullopt;
  }
}

std::optional<std::string> patternProblem(std::string_view pattern) {
  try {
    // Built only to see whether the constructor throws; the expression itself is dropped at once.
    EcmaScriptRegex{pattern};
    return std::nullopt;
  } catch (const InvalidPatternError& error) {
    return error.what();
  }
}

bool matchesWholeText(const EcmaScriptRegex& expression, std::string_view text) {
  try {
    return expression.matchesWholeText(text);
  } catch (const PatternTooComplexError&) {
    return false;
  }
}

std::vector<std::pair<std::string, std::string>> schemaPatternProblems(const Schema& schema) {
  std::vector<std::pair<std::string, std::string>> problems;
  if (const auto& pattern = schema.pattern()) {
    if (auto problem = patternProblem(*pattern)) {
      problems.emplace_back("pattern", std::move(*problem));
    }
  }
  // The key is the expression here. Two refused keys give two entries, both under
  // "patternProperties", after any entry for "pattern".
  for (const auto& [key, node] : schema.patternProperties()) {
    if (auto problem = patternProblem(key)) {
      problems.emplace_back("patternProperties", std::move(*problem));
    }
  }
  return problems;
}

}  // namespace zarvane::openapi
