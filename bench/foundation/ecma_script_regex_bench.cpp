/*
 * Times whole-text regex matching on long repeated patterns, with texts that just fit them or just
 * miss. repeated builds each pattern, and checkTexts turns it into an expression once, before the
 * timed loop, so the figures cover matching alone.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/src/ecma_script_regex.h"

namespace {

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Whole-text checks of long patterns whose near misses backtrack without end: each text
// is either matched or given up on as too complex.
void checkTexts(benchmark::State& state, const std::string& pattern, const std::vector<std::string>& texts) {
  const zarvane::EcmaScriptRegex expression(pattern);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      try {
        benchmark::DoNotOptimize(expression.matchesWholeText(text));
      } catch (const zarvane::PatternTooComplexError&) {
      }
    }
  }
}

BENCHMARK_CAPTURE(checkTexts, optionalLettersOnTheirLetters, repeated("([ab]?)", 200), {std::string(200, 'b')})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkTexts, optionalLettersNearMiss, repeated("([ab]?)", 200), {std::string(200, 'b') + "!"})
    ->Unit(benchmark::kMillisecond);
// Five hundred words of 2 to 5 letters span 1000 to 2500 letters, so 999 is one short and 2501 one
// over; the last two letter counts fit, but the digit belongs to no word.
BENCHMARK_CAPTURE(checkTexts, shortWordsNearMisses, repeated("[a-z]{2,5}", 500),
                  {std::string(999, 'a'), std::string(2501, 'a'), std::string(1000, 'a') + "1",
                   std::string(2500, 'a') + "1"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
