// The enum duplicate rule on one schema whose enum holds count values, each written twice in
// a row: values are compared through their hashes and the fix removes the repetitions in one
// pass, so both grow in step with the count (Complexity prints the fit).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/rules/schema_enum_no_duplicates.h"
#include "openapi_lint/src/types.h"

namespace {

using namespace zarvane;
using namespace zarvane::openapi_lint;

std::string documentWithEnum(std::int64_t count) {
  std::string text = R"({"openapi": "3.1.0", "info": {"title": "Enum", "version": "1"}, "paths": {},)"
                     R"( "components": {"schemas": {"Long": {"type": "string", "enum": [)";
  for (std::int64_t index = 0; index < count; ++index) {
    if (index > 0) text += ", ";
    text += "\"value" + std::to_string(index / 2) + "\"";
  }
  return text + "]}}}}";
}

std::unique_ptr<openapi::OpenAPIReadResult> readEnumDocument(std::int64_t count) {
  return openapi::checkedReadFromString(documentWithEnum(count), FileFormat::JSON);
}

void BM_EnumDuplicatesCheck(benchmark::State& state) {
  const auto read = readEnumDocument(state.range(0));
  SchemaEnumNoDuplicates rule(Severity::error);
  for (auto _ : state) {
    Context context;
    context.readResult = read.get();
    rule.run(context);
    benchmark::DoNotOptimize(context.result.issues.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnumDuplicatesCheck)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

void BM_EnumDuplicatesFix(benchmark::State& state) {
  SchemaEnumNoDuplicates rule(Severity::error);
  for (auto _ : state) {
    state.PauseTiming();
    auto read = readEnumDocument(state.range(0));
    Context context;
    context.readResult = read.get();
    state.ResumeTiming();
    benchmark::DoNotOptimize(rule.autoFix(context));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnumDuplicatesFix)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
