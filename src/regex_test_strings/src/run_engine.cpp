/*
 * Runs the engine for two kinds of caller. run_engine returns alerts or generated test strings as
 * lines of text, while matching_test_strings returns just the strings that an ECMAScript matcher
 * confirms. Both set up the shared Util state before building EngineStages, since the path strings
 * draw on its base substring. Both also turn an EgretException into a message in the result
 * instead of letting it reach the caller.
 */
#include "regex_test_strings/src/run_engine.h"

#include <iostream>
#include <unordered_set>

#include "foundation/src/ecma_script_regex.h"
#include "regex_test_strings/src/checker.h"
#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/stats.h"
#include "regex_test_strings/src/test_generator.h"

namespace {

void checkBaseSubstring(const std::string& base_substring) {
  if (base_substring.size() < 2) {
    throw EgretException("ERROR (bad arguments): Base substring must have at least two letters");
  }
  for (const char c : base_substring) {
    // Explicit ranges limit the test to ASCII letters whatever the locale, which isalpha would
    // not.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      throw EgretException("ERROR (bad arguments): Base substring can only contain letters");
    }
  }
}

std::vector<std::string> check(EngineStages& stages) {
  // The paths are moved out of stages here, as they are in generate, so one EngineStages serves a
  // single call of either.
  Checker checker(std::move(stages.paths), stages.scanner.tokens);
  checker.check();
  if (Util::get().alerts.empty()) return {"No violations detected."};
  return Util::get().alerts;
}

std::vector<std::string> generate(EngineStages& stages, bool debug_mode, Stats* stats) {
  TestGenerator generator(std::move(stages.paths), stages.tree.punct_marks, debug_mode);
  std::vector<std::string> strings = generator.gen_test_strings();
  if (stats) generator.add_stats(*stats);
  // Alerts are copied after generation, so any raised while the strings are made are included. The
  // BEGIN line is added even without alerts and marks where the strings start.
  std::vector<std::string> result = Util::get().alerts;
  result.push_back("BEGIN");
  result.insert(result.end(), std::make_move_iterator(strings.begin()), std::make_move_iterator(strings.end()));
  return result;
}

}  // namespace

std::vector<std::string> run_engine(std::string regex, std::string base_substring, bool check_mode, bool web_mode,
                                    bool debug_mode, bool stat_mode) {
  try {
    checkBaseSubstring(base_substring);
    Util::get().init(regex, check_mode, web_mode, base_substring);
    if (debug_mode) std::cout << "RegEx: " << regex << std::endl;
    Stats stats;
    Stats* collected = stat_mode ? &stats : nullptr;
    EngineStages stages(regex, debug_mode, collected);
    std::vector<std::string> result = check_mode ? check(stages) : generate(stages, debug_mode, collected);
    if (stat_mode) stats.print();
    return result;
  } catch (const EgretException& error) {
    return {error.message};
  }
}

// Only the path and minimum-iteration strings are built to be accepted; the evil strings are
// near misses, and checking a near miss is where a backtracking matcher spends unbounded work.
MatchingTestStrings matching_test_strings(const std::string& regex) {
  MatchingTestStrings result;
  try {
    Util::get().init(regex, false, false, "abc");
    const EngineStages stages(regex);
    std::vector<std::string> candidates;
    for (const auto& path : stages.paths) candidates.push_back(path.test_string);
    for (const auto& path : stages.paths) {
      if (auto text = path.gen_min_iter_string()) candidates.push_back(std::move(*text));
    }
    const zarvane::EcmaScriptRegex pattern(regex);
    std::unordered_set<std::string> seen;
    for (auto& text : candidates) {
      // insert stores a copy, so moving text afterwards leaves seen intact, and a repeated
      // candidate is neither matched again nor listed twice.
      if (seen.insert(text).second && pattern.matchesWholeText(text)) result.strings.push_back(std::move(text));
    }
  } catch (const EgretException& error) {
    result.error = error.message;
  } catch (const zarvane::InvalidPatternError& error) {
    result.error = std::string("ERROR (unsupported): not an ECMAScript pattern: ") + error.what();
  } catch (const zarvane::PatternTooComplexError&) {
    result.error = "ERROR (unsupported): checking test strings against the pattern would take unbounded work";
  }
  // Matching can throw after some strings were already accepted. Clearing them means a caller gets
  // either an error or strings, not a partial list beside an error.
  if (!result.error.empty()) result.strings.clear();
  return result;
}
