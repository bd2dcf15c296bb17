// Naming a whole document for the documentation site (every operation, schema and tag made
// unique) and then the component file, page URL and import of every operation, as the
// page parts ask for them, on GitHub's REST description or the JSON or YAML file named by
// ZARVANE_OPENAPI_BENCH_FILE.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_doc_html/src/context.h"
#include "bench_document.h"

namespace {

using zarvane::openapi::OpenAPIReadResult;
using zarvane::openapi_generator::doc_html::Context;

void nameDocument(benchmark::State& state) {
  const OpenAPIReadResult* read = benchDocument();
  if (!read) return state.SkipWithError("document not found");
  Context context;
  for (auto _ : state) context.setOpenAPI(read->api.get(), benchPointers());
}
BENCHMARK(nameDocument)->Unit(benchmark::kMillisecond);

void operationPathsAndUrls(benchmark::State& state) {
  const OpenAPIReadResult* read = benchDocument();
  if (!read) return state.SkipWithError("document not found");
  Context context;
  context.setOpenAPI(read->api.get(), benchPointers());
  std::vector<zarvane::openapi::OperationInfo> operations;
  for (const auto& info : zarvane::openapi::OperationIterator(read->api.get())) operations.push_back(info);
  for (auto _ : state) {
    for (const auto& info : operations) {
      benchmark::DoNotOptimize(context.operationComponentFile(info, std::nullopt));
      benchmark::DoNotOptimize(context.operationNavigationUrl(info, std::nullopt));
      benchmark::DoNotOptimize(context.operationComponentImport(info, std::nullopt));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(operations.size()));
}
BENCHMARK(operationPathsAndUrls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
