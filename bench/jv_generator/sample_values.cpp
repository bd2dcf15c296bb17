// Sample values for every component schema of an OpenAPI document (GitHub's REST
// description unless ZARVANE_SAMPLE_DOCUMENT names another): the time to build the parts
// and to generate one value per schema, and, once, the share of values that the JSON
// Schema validator (formats asserted) accepts, with each exception on standard error.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"

namespace {

using namespace zarvane;

const openapi::OpenAPIReadResult& document() {
  static const auto read = [] {
    const char* path = std::getenv("ZARVANE_SAMPLE_DOCUMENT");
    return openapi::uncheckedReadFromFile(
        path ? path : "/work/scratch/corpus/node_modules/@octokit/openapi/generated/api.github.com.json");
  }();
  return *read;
}

std::vector<const openapi::Schema*> componentSchemas() {
  std::vector<const openapi::Schema*> schemas;
  for (const auto& [name, node] : document().api->components()->schemas()) {
    schemas.push_back(document().api->components()->schema(name));
  }
  return schemas;
}

void buildParts(benchmark::State& state) {
  const auto schemas = componentSchemas();
  for (auto _ : state) {
    for (const auto* schema : schemas) {
      try {
        jv_generator::Generator generator(schema);
        benchmark::DoNotOptimize(generator);
      } catch (const jv_generator::SchemaError&) {
      }
    }
  }
  state.counters["schemas"] = static_cast<double>(schemas.size());
}

void generateValues(benchmark::State& state) {
  std::vector<std::unique_ptr<jv_generator::Generator>> generators;
  for (const auto* schema : componentSchemas()) {
    try {
      generators.push_back(std::make_unique<jv_generator::Generator>(schema, 1));
    } catch (const jv_generator::SchemaError&) {
    }
  }
  for (auto _ : state) {
    for (auto& generator : generators) benchmark::DoNotOptimize(generator->generate());
  }
  state.counters["schemas"] = static_cast<double>(generators.size());
}

// Five values per schema; a schema counts as valid when all five are.
void validity(benchmark::State& state) {
  constexpr int kValuesPerSchema = 5;
  for (auto _ : state) {
    std::size_t schemas = 0, valid = 0;
    std::map<std::string, std::vector<std::string>> exceptions;
    for (const auto& [name, node] : document().api->components()->schemas()) {
      ++schemas;
      const auto* schema = document().api->components()->schema(name);
      std::string problem;
      try {
        jv_generator::Generator generator(schema, 1);
        const jv_generator::SampleCheck check(schema);
        for (int i = 0; i < kValuesPerSchema && problem.empty(); ++i) {
          const auto problems = check.problems(*generator.generate());
          if (!problems.empty()) problem = problems.front();
        }
      } catch (const jv_generator::SchemaError& error) {
        problem = jv_generator::describeError(error, document());
      } catch (const std::exception& error) {
        problem = error.what();
      }
      if (problem.empty()) {
        ++valid;
      } else {
        exceptions[problem].push_back(name);
      }
    }
    for (const auto& [problem, names] : exceptions) {
      std::cerr << names.size() << " x " << problem << "\n   ";
      for (const auto& name : names) std::cerr << ' ' << name;
      std::cerr << '\n';
    }
    state.counters["schemas"] = static_cast<double>(schemas);
    state.counters["valid"] = static_cast<double>(valid);
    state.counters["share"] = schemas ? static_cast<double>(valid) / static_cast<double>(schemas) : 0;
  }
}

BENCHMARK(buildParts)->Unit(benchmark::kMillisecond);
BENCHMARK(generateValues)->Unit(benchmark::kMillisecond);
BENCHMARK(validity)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
