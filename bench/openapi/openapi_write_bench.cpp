// Writing a read OpenAPI description back through the model, against printing its value
// tree directly, as JSON and as YAML. The model writer writes text without a tree in
// between; modelToValueTree and printWrittenTree measure its other form, the model as a
// value tree (built and freed) and the printing of that tree.
// Two documents (the argument "generated"): 0 is GitHub's REST description
// (scripts/bench.sh installs it) or the JSON or YAML file named by
// ZARVANE_OPENAPI_BENCH_FILE; 1 is the large generated document of the reader benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "generated_document.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"
#include "published_document.h"

namespace {

using zarvane::FileFormat;
using zarvane::openapi::OpenAPIReadResult;

std::unique_ptr<OpenAPIReadResult> readNamedFile() {
  const std::filesystem::path path = publishedDocument("ZARVANE_OPENAPI_BENCH_FILE");
  if (!std::filesystem::exists(path)) return nullptr;
  auto read = zarvane::openapi::uncheckedReadFromFile(path, "");
  std::cerr << "document 0: " << path << ", " << read->issues.size() << " issues\n";
  return read;
}

// Read from its JSON text, as a document from a file is, with positions and key orders.
std::unique_ptr<OpenAPIReadResult> readGenerated() {
  std::string text;
  zarvane::jv::writeString(*zarvane::bench::generateDocument(), text, FileFormat::JSON);
  auto read = zarvane::openapi::readFromString(text, FileFormat::JSON, &zarvane::bench::realFormats());
  std::cerr << "document 1: generated, " << text.size() << " bytes, " << read->issues.size() << " issues\n";
  return read;
}

// Null when the document is not there.
const OpenAPIReadResult* document(const benchmark::State& state) {
  static const std::unique_ptr<OpenAPIReadResult> named = readNamedFile();
  static const std::unique_ptr<OpenAPIReadResult> generated = readGenerated();
  return state.range(0) == 0 ? named.get() : generated.get();
}

// Runs one measured step per iteration; the size of the text it leaves, if any, gives MB/s.
template <typename Step>
void measure(benchmark::State& state, Step step) {
  const OpenAPIReadResult* result = document(state);
  if (result == nullptr) {
    state.SkipWithError("document not found");
    return;
  }
  std::string text;
  for (auto _ : state) {
    step(*result, text);
    benchmark::DoNotOptimize(text.data());
  }
  if (!text.empty()) state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void printValueTree(benchmark::State& state, FileFormat format) {
  measure(state, [format](const OpenAPIReadResult& result, std::string& text) {
    zarvane::jv::writeString(*result.doc, text, format);
  });
}

void writeModel(benchmark::State& state, FileFormat format) {
  measure(state, [format](const OpenAPIReadResult& result, std::string& text) {
    zarvane::openapi::writeToString(&result, text, format);
  });
}

void printWrittenTree(benchmark::State& state, FileFormat format) {
  const OpenAPIReadResult* result = document(state);
  zarvane::openapi::Writer writer;
  if (result != nullptr) {
    writer.useReadResult(result);
    writer.toJV(result->api.get());
  }
  measure(state, [&writer, format](const OpenAPIReadResult&, std::string& text) {
    zarvane::jv::writeString(*writer.doc, text, format);
  });
}

void modelToValueTree(benchmark::State& state) {
  measure(state, [](const OpenAPIReadResult& result, std::string&) {
    zarvane::openapi::Writer writer;
    writer.useReadResult(&result);
    benchmark::DoNotOptimize(writer.toJV(result.api.get()));
  });
}

void bothDocuments(benchmark::internal::Benchmark* bench) {
  bench->ArgName("generated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(printValueTree, json, FileFormat::JSON)->Apply(bothDocuments);
BENCHMARK_CAPTURE(writeModel, json, FileFormat::JSON)->Apply(bothDocuments);
BENCHMARK_CAPTURE(printWrittenTree, json, FileFormat::JSON)->Apply(bothDocuments);
BENCHMARK_CAPTURE(printValueTree, yaml, FileFormat::YAML)->Apply(bothDocuments);
BENCHMARK_CAPTURE(writeModel, yaml, FileFormat::YAML)->Apply(bothDocuments);
BENCHMARK_CAPTURE(printWrittenTree, yaml, FileFormat::YAML)->Apply(bothDocuments);
BENCHMARK(modelToValueTree)->Apply(bothDocuments);

}  // namespace

BENCHMARK_MAIN();
