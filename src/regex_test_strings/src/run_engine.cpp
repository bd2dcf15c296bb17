#include "regex_test_strings/src/run_engine.h"

#include <iostream>

#include "foundation/src/ecma_script_regex.h"
#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/test_generator.h"

namespace {

void checkBaseSubstring(const std::string& base_substring) {
  if (base_substring.size() < 2) {
    throw EgretException("ERROR (bad arguments): Base substring must have at least two letters");
  }
  for (const char c : base_substring) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      throw EgretException("ERROR (bad arguments): Base substring can only contain letters");
    }
  }
}

std::vector<std::string> generate(const std::string& regex, bool debug_mode) {
  if (debug_mode) std::cout << "RegEx: " << regex << "\n";
  EngineStages stages(regex);
  TestGenerator generator(stages.paths, stages.tree.punct_marks, debug_mode);
  return generator.gen_test_strings();
}

}  // namespace

std::vector<std::string> run_engine(std::string regex, std::string base_substring, bool check_mode, bool web_mode,
                                    bool debug_mode, bool /*stat_mode*/) {
  try {
    checkBaseSubstring(base_substring);
    Util::get().init(regex, check_mode, web_mode, base_substring);
    std::vector<std::string> strings = generate(regex, debug_mode);
    std::vector<std::string> result = Util::get().alerts;
    result.push_back("BEGIN");
    result.insert(result.end(), std::make_move_iterator(strings.begin()), std::make_move_iterator(strings.end()));
    return result;
  } catch (const EgretException& error) {
    return {error.message};
  }
}

MatchingTestStrings matching_test_strings(const std::string& regex) {
  MatchingTestStrings result;
  std::vector<std::string> strings = run_engine(regex, "abc", false, false, false, false);
  if (strings.size() == 1 && strings[0].rfind("ERROR (", 0) == 0) {
    result.error = strings[0];
    return result;
  }
  try {
    const zarvane::EcmaScriptRegex pattern(regex);
    bool afterBegin = false;
    for (auto& text : strings) {
      if (afterBegin && pattern.matchesWholeText(text)) result.strings.push_back(std::move(text));
      afterBegin = afterBegin || text == "BEGIN";
    }
  } catch (const zarvane::InvalidPatternError& error) {
    result.error = std::string("ERROR (unsupported): not an ECMAScript pattern: ") + error.what();
  } catch (const zarvane::PatternTooComplexError&) {
    result.error = "ERROR (unsupported): checking test strings against the pattern would take unbounded work";
  }
  if (!result.error.empty()) result.strings.clear();
  return result;
}
