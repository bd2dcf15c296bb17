// Reading and printing the numbers of a typical document, next to strtod and {fmt}'s
// shortest double print on the same texts.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "number/src/number.h"
#include "number/src/number_formatter.h"

namespace {

// Counts, prices, doubles and 64-bit ids as documents hold them.
const std::vector<std::string> kNativeTexts = {
    "0",        "1",         "2",      "10",       "42",       "100",      "200",
    "404",      "1024",      "65535",  "-1",       "-273",     "19.99",    "0.5",
    "100.25",   "4.99",      "0.01",   "1299.00",  "3.14159",  "1e-05",    "2.5e10",
    "0.1",      "-0.75",     "6.02214076e23",      "2.718281828459045",    "0.30000000000000004",
    "9007199254740993",      "1234567890123456789", "18446744073709551614", "1.7976931348623157e308",
};
// Texts a double cannot give back: held as big values.
const std::vector<std::string> kLongTexts = {
    "1.2345678901234567891",
    "123456789012345678901234567890",
    "0.100000000000000000000",
    "-98765432109876543210.123456789",
};

// Repeats the 30 native texts eight times and adds the 4 long ones once: 244 texts, of which about
// one in 61 needs a big value.
std::vector<std::string> mixedTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 8; ++i) texts.insert(texts.end(), kNativeTexts.begin(), kNativeTexts.end());
  texts.insert(texts.end(), kLongTexts.begin(), kLongTexts.end());
  return texts;
}

// The text set is a template argument, a function returning a reference, so each set gets its own
// instantiation. The function is called before the loop, which keeps the making of the set out of
// the time.
template <const std::vector<std::string>& (*Texts)()>
void parseNumbers(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(number::Number(text));
  }
  // Counts texts, not passes, so that rates compare across sets of different size: one pass is 30
  // items for native and 244 for mixed.
  state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}

// The baseline yields the nearest double and no more: 9007199254740993, which is 2^53 + 1, comes
// back as 9007199254740992.
template <const std::vector<std::string>& (*Texts)()>
void parseWithStrtod(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}

// Parses all the texts before the loop, so only formatting and printing are timed.
template <const std::vector<std::string>& (*Texts)()>
void printNumbers(benchmark::State& state) {
  std::vector<number::Number> numbers;
  for (const auto& text : Texts()) numbers.emplace_back(text);
  std::string out;
  for (auto _ : state) {
    for (const auto& value : numbers) {
      number::NumberFormatter(value, 0).print(out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(numbers.size()));
}

// Prints doubles that strtod has already rounded, so for the long texts in the mixed set the
// output holds fewer digits than the text did.
template <const std::vector<std::string>& (*Texts)()>
void printWithFmt(benchmark::State& state) {
  std::vector<double> values;
  for (const auto& text : Texts()) values.push_back(std::strtod(text.c_str(), nullptr));
  std::string out;
  for (auto _ : state) {
    for (double value : values) {
      // format_to appends through the back inserter, so without this the string would grow with
      // every value. Clearing one shared string also lets its storage be reused.
      out.clear();
      fmt::format_to(std::back_inserter(out), "{}", value);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}

const std::vector<std::string>& native() { return kNativeTexts; }
// Joined on the first call and kept for the life of the process, so the references handed to the
// benchmarks stay valid and later calls cost nothing.
const std::vector<std::string>& mixed() {
  static const std::vector<std::string> texts = mixedTexts();
  return texts;
}
const std::vector<std::string>& longOnly() { return kLongTexts; }

// Names read operation/set/implementation, so a filter such as parse/mixed selects a Number row
// together with its baseline.
BENCHMARK(parseNumbers<native>)->Name("parse/native/Number");
BENCHMARK(parseWithStrtod<native>)->Name("parse/native/strtod");
BENCHMARK(printNumbers<native>)->Name("print/native/Number");
BENCHMARK(printWithFmt<native>)->Name("print/native/fmt");
BENCHMARK(parseNumbers<mixed>)->Name("parse/mixed/Number");
BENCHMARK(parseWithStrtod<mixed>)->Name("parse/mixed/strtod");
BENCHMARK(printNumbers<mixed>)->Name("print/mixed/Number");
BENCHMARK(printWithFmt<mixed>)->Name("print/mixed/fmt");
// The long set has no strtod or fmt row, since a double cannot hold these texts exactly.
BENCHMARK(parseNumbers<longOnly>)->Name("parse/long/Number");
BENCHMARK(printNumbers<longOnly>)->Name("print/long/Number");

}  // namespace

BENCHMARK_MAIN();
