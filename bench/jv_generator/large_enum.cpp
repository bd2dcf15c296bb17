// A schema with a long enum, alone and met by a second enum through allOf: the time to
// build its parts and write one value, per enum size. Both grow linearly with the size
// (the common values are found by hashing), so 40,000 values take about 40 times 1,000's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv_generator/src/generator.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"

namespace {

using namespace zarvane;

std::string enumText(long long size) {
  std::string text = "[";
  for (long long i = 0; i < size; ++i) text += (i ? ",\"v" : "\"v") + std::to_string(i) + "\"";
  return text + "]";
}

std::unique_ptr<openapi::OpenAPIReadResult> enumDocument(long long size, bool met) {
  const std::string values = enumText(size);
  const std::string schema = met ? R"({"allOf": [{"type": "string", "enum": )" + values + R"(}, {"enum": )" + values + "}]}"
                                 : R"({"type": "string", "enum": )" + values + "}";
  return openapi::checkedReadFromString(R"({"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {},
      "components": {"schemas": {"S": )" + schema + "}}}",
                                        FileFormat::JSON);
}

void oneValueOfALongEnum(benchmark::State& state) {
  const auto read = enumDocument(state.range(0), state.range(1) != 0);
  const openapi::Schema* schema = read->api->components()->schema("S");
  for (auto _ : state) {
    jv_generator::Generator generator(schema);
    benchmark::DoNotOptimize(generator.generate());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(oneValueOfALongEnum)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->ArgNames({"values", "allOf"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
