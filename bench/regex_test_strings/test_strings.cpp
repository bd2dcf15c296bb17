// Test strings for every "pattern" of published descriptions (the engine's test fixture,
// collected by scripts/collect_regex_patterns.py): the engine alone, and with each string
// checked against the pattern by the bounded ECMAScript matcher.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "regex_test_strings/src/run_engine.h"

namespace {

// Both benchmarks take their patterns from one list, read from the fixture on first use and kept
// for the whole process, so file reading stays outside the timed loops. The fixture is found by
// cutting this source's own path at its last "/bench/", which ties the lookup to the source tree's
// layout. Blank lines and lines starting with '#' are dropped. A file that can't be opened gives
// an empty list, and the counters then show zero.
const std::vector<std::string>& publishedPatterns() {
  static const std::vector<std::string> patterns = [] {
    const std::string source = __FILE__;
    std::ifstream file(source.substr(0, source.rfind("/bench/")) + "/src/regex_test_strings/tests/patterns.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
  }();
  return patterns;
}

void allPatternsEngine(benchmark::State& state) {
  const auto& patterns = publishedPatterns();
  std::size_t strings = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the strings of one pass and not a sum that grows
    // with the iteration count.
    strings = 0;
    for (const auto& pattern : patterns) strings += run_engine(pattern, "abc", false, false, false, false).size();
  }
  state.counters["patterns"] = double(patterns.size());
  state.counters["strings"] = double(strings);
}

void allPatternsMatching(benchmark::State& state) {
  const auto& patterns = publishedPatterns();
  std::size_t served = 0;
  std::size_t strings = 0;
  for (auto _ : state) {
    served = strings = 0;
    for (const auto& pattern : patterns) {
      const auto result = matching_test_strings(pattern);
      // A pattern counts once however many strings it gets, so "patterns" less "with_a_match" is
      // the number left without one.
      served += result.strings.empty() ? 0 : 1;
      strings += result.strings.size();
    }
  }
  state.counters["patterns"] = double(patterns.size());
  state.counters["with_a_match"] = double(served);
  state.counters["matching_strings"] = double(strings);
}

BENCHMARK(allPatternsEngine)->Name("published_patterns/run_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(allPatternsMatching)->Name("published_patterns/matching_test_strings")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
