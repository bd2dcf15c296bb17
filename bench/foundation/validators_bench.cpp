/*
 * Measures how fast the format validators get through long valid texts, in bytes per second, and
 * through one short date-time, in time per call. megabyte builds its text from a prefix and a
 * repeated piece before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/src/validators.h"

namespace {

// Throughput of the scanners on a megabyte of valid input each.
std::string repeatToMegabyte(const std::string& piece) {
  std::string text;
  while (text.size() < (1 << 20)) text += piece;
  return text;
}

void megabyte(benchmark::State& state, bool (*validator)(std::string_view), const std::string& piece,
              const std::string& prefix) {
  const auto text = prefix + repeatToMegabyte(piece);
  for (auto _ : state) benchmark::DoNotOptimize(validator(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(megabyte, jsonPointer, zarvane::isValidJsonPointer, std::string("/paths/~1pets~1{id}"), "");
// The trailing bar joins the copies into one long alternation.
BENCHMARK_CAPTURE(megabyte, regex, zarvane::isValidRegex, std::string("^[a-z0-9_-]{3,16}(?:\\.\\d+)?$|"), "");
// Scheme and host may come only once, so they form the prefix and the path alone grows.
BENCHMARK_CAPTURE(megabyte, uri, zarvane::isValidUri, std::string("segment/"), "https://example.com/");
BENCHMARK_CAPTURE(megabyte, base64, zarvane::isValidBase64, std::string("QUJD"), "");
BENCHMARK_CAPTURE(megabyte, uriTemplate, zarvane::isValidUriTemplate, std::string("/pets/{petId}{?limit,tags*}"),
                  "");

void dateTimes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zarvane::isValidDateTime("2016-12-31T18:59:60.123-05:00"));
}
BENCHMARK(dateTimes);

}  // namespace

BENCHMARK_MAIN();
