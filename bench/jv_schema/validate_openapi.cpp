// Validating GitHub's REST description against the built-in OpenAPI 3.0 document schema.
// The document's path comes from ZARVANE_OPENAPI_DOCUMENT (bench/validate_openapi.sh sets it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema_resources.h"

namespace {

using namespace zarvane::jv;
using namespace zarvane::jv::schema;

const char* documentPath() { return std::getenv("ZARVANE_OPENAPI_DOCUMENT"); }

// A schema compiled from the embedded text, as the first use in a process does.
std::unique_ptr<JVSchema> compileOpenApi30() {
  auto text = readString(zarvane::resources::jv_schema("openapi_30_meta_schema.json"), zarvane::FileFormat::JSON);
  auto schema = std::make_unique<JVSchema>();
  schema->load(text->root());
  return schema;
}

void readDocument(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readFile(documentPath()));
}

void compileSchema(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(compileOpenApi30());
}

void validateDocument(benchmark::State& state) {
  auto document = readFile(documentPath());
  JVSchema* schema = openapi30MetaSchema();
  for (auto _ : state) {
    JVValidationResult result;
    if (!schema->validate(document.get(), result)) state.SkipWithError("the document is not valid");
  }
}

// One process's whole work: read, compile, validate.
void endToEnd(benchmark::State& state) {
  for (auto _ : state) {
    auto document = readFile(documentPath());
    auto schema = compileOpenApi30();
    JVValidationResult result;
    const bool valid = schema->validate(document.get(), result);
    state.counters["valid"] = valid;
    state.counters["issues"] = static_cast<double>(result.issues.size());
  }
}

BENCHMARK(readDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(compileSchema)->Unit(benchmark::kMillisecond);
BENCHMARK(validateDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(endToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!documentPath()) {
    std::cerr << "Set ZARVANE_OPENAPI_DOCUMENT to the document to validate (bench/validate_openapi.sh does).\n";
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
