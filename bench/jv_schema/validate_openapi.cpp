// Validating GitHub's REST description against the built-in OpenAPI document schemas:
// the 3.0 description from ZARVANE_OPENAPI30_DOCUMENT against the 3.0 schema, its 3.1
// conversion from ZARVANE_OPENAPI31_DOCUMENT against the 3.1 schema
// (bench/validate_openapi.sh sets both).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema_resources.h"

namespace {

using namespace zarvane::jv;
using namespace zarvane::jv::schema;

// Exits with status 2 when the variable is unset, so callers can hand the result straight to
// readFile without a null check. A variable that is set but empty passes through as an empty path.
const char* documentPath(const char* variable) {
  const char* path = std::getenv(variable);
  if (!path) {
    std::cerr << "Set " << variable << " to the document to validate (bench/validate_openapi.sh does).\n";
    std::exit(2);
  }
  return path;
}

// A schema compiled from the embedded text, as the first use in a process does.
std::unique_ptr<JVSchema> compileSchema(const char* resource) {
  auto text = readString(zarvane::resources::jv_schema(resource), zarvane::FileFormat::JSON);
  auto schema = std::make_unique<JVSchema>();
  schema->load(text->root());
  return schema;
}

// Takes the resource name unused, so that the same pair of arguments fits all four benchmark
// functions.
void readDocument(benchmark::State& state, const char* variable, const char*) {
  // The document is a temporary that dies at the end of the statement, so freeing it is timed
  // along with the reading.
  for (auto _ : state) benchmark::DoNotOptimize(readFile(documentPath(variable)));
}

// Needs no document: the variable's name is ignored and never looked up, so this runs with the
// environment unset.
void compile(benchmark::State& state, const char*, const char* resource) {
  for (auto _ : state) benchmark::DoNotOptimize(compileSchema(resource));
}

// Document and schema are made once before the loop, which leaves only the validation in the
// measured time.
void validate(benchmark::State& state, const char* variable, const char* resource) {
  auto document = readFile(documentPath(variable));
  auto schema = compileSchema(resource);
  for (auto _ : state) {
    // A fresh result for each pass keeps issues from one validation out of the next.
    JVValidationResult result;
    if (!schema->validate(document.get(), result)) state.SkipWithError("the document is not valid");
  }
}

// One process's whole work: read, compile, validate.
void endToEnd(benchmark::State& state, const char* variable, const char* resource) {
  // Unlike validate, an invalid document does not turn this run into an error: the counters report
  // it, valid as 1 or 0 beside the number of issues.
  for (auto _ : state) {
    auto document = readFile(documentPath(variable));
    auto schema = compileSchema(resource);
    JVValidationResult result;
    state.counters["valid"] = schema->validate(document.get(), result);
    state.counters["issues"] = static_cast<double>(result.issues.size());
  }
}

// Element 0 names the environment variable and element 1 the embedded schema; the registrations
// below pass them in that order.
constexpr const char* openapi30[] = {"ZARVANE_OPENAPI30_DOCUMENT", "openapi_30_meta_schema.json"};
constexpr const char* openapi31[] = {"ZARVANE_OPENAPI31_DOCUMENT", "openapi_31_meta_schema.json"};

BENCHMARK_CAPTURE(readDocument, openapi30, openapi30[0], openapi30[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compile, openapi30, openapi30[0], openapi30[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compile, openapi31, openapi31[0], openapi31[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(validate, openapi30, openapi30[0], openapi30[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(validate, openapi31, openapi31[0], openapi31[1])->Unit(benchmark::kMillisecond);
// Iterations(1) fixes the run at a single pass, where the library would otherwise choose a count
// by itself.
BENCHMARK_CAPTURE(endToEnd, openapi30, openapi30[0], openapi30[1])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(endToEnd, openapi31, openapi31[0], openapi31[1])->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
