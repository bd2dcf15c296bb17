// Writing a read OpenAPI description back through the model, against printing its value
// tree directly, as JSON and as YAML. The document is GitHub's REST description
// (bench/jv/github_description.sh fetches it) or the JSON or YAML file named by
// ZARVANE_OPENAPI_BENCH_FILE.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"

namespace {

using zarvane::FileFormat;
using zarvane::openapi::OpenAPIReadResult;

const OpenAPIReadResult& document() {
  static const std::unique_ptr<OpenAPIReadResult> result = [] {
    const char* named = std::getenv("ZARVANE_OPENAPI_BENCH_FILE");
    const std::filesystem::path path =
        named ? named : "/work/scratch/octokit/node_modules/@octokit/openapi/generated/api.github.com.json";
    auto read = zarvane::openapi::uncheckedReadFromFile(path);
    std::cerr << "document: " << path << ", " << read->issues.size() << " issues\n";
    return read;
  }();
  return *result;
}

void printValueTree(benchmark::State& state, FileFormat format) {
  const OpenAPIReadResult& result = document();
  std::string text;
  for (auto _ : state) {
    zarvane::jv::writeString(*result.doc, text, format);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void writeModel(benchmark::State& state, FileFormat format) {
  const OpenAPIReadResult& result = document();
  std::string text;
  for (auto _ : state) {
    zarvane::openapi::writeToString(&result, text, format);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void modelToValueTree(benchmark::State& state) {
  const OpenAPIReadResult& result = document();
  for (auto _ : state) {
    zarvane::openapi::Writer writer;
    writer.useReadResult(&result);
    benchmark::DoNotOptimize(writer.toJV(result.api.get()));
  }
}

BENCHMARK_CAPTURE(printValueTree, json, FileFormat::JSON)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeModel, json, FileFormat::JSON)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printValueTree, yaml, FileFormat::YAML)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeModel, yaml, FileFormat::YAML)->Unit(benchmark::kMillisecond);
BENCHMARK(modelToValueTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
