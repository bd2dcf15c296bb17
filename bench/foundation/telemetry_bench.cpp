/*
 * Measures what a scope with one child span costs, first with no telemetry::init call in the
 * benchmark and then with tracing to a temporary file.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "foundation/src/telemetry.h"

namespace {

namespace telemetry = zarvane::telemetry;

void untracedSpans(benchmark::State& state) {
  for (auto _ : state) {
    auto scope = telemetry::getSpanScope("phase");
    benchmark::DoNotOptimize(telemetry::startSpan("step"));
  }
}
BENCHMARK(untracedSpans);

// One scope and one child span per iteration, both written to a trace file.
void tracedSpans(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "zarvane-bench.telemetry";
  telemetry::init(file.string());
  for (auto _ : state) {
    auto scope = telemetry::getSpanScope("phase");
    benchmark::DoNotOptimize(telemetry::startSpan("step"));
  }
  // Tracing ends before the file is removed, and both stay outside the timed loop.
  telemetry::shutDown();
  std::filesystem::remove(file);
}
BENCHMARK(tracedSpans);

}  // namespace

BENCHMARK_MAIN();
