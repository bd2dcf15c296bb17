// Sample values for every component schema of an OpenAPI document (GitHub's REST
// description unless ZARVANE_SAMPLE_DOCUMENT names another): the time to build the parts
// and to generate one value per schema, and, once, the share of values that the JSON
// Schema validator (formats asserted) accepts, with each exception on standard error.
// With ZARVANE_SAMPLE_VALUES naming a JSON file {"values": {NAME: [value, ...]}, "errors":
// {NAME: message}}, as the comparison scripts write for `zarvane generate data` and other
// samplers, writtenValues judges those values the same way.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "published_document.h"

namespace {

using namespace zarvane;

const openapi::OpenAPIReadResult& document() {
  static const auto read = [] {
    return openapi::uncheckedReadFromFile(publishedDocument("ZARVANE_SAMPLE_DOCUMENT"), "");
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

// One value for each schema, the parts built on the way, as a caller that wants an example
// of every schema pays for it: the figure to set beside other samplers. One generator
// serves them all, so parts of schemas they share are built once.
void sampleEachOnce(benchmark::State& state) {
  const auto schemas = componentSchemas();
  std::size_t served = 0;
  for (auto _ : state) {
    served = 0;
    jv_generator::Generator generator(1u);
    for (const auto* schema : schemas) {
      try {
        generator.setSchema(schema);
        benchmark::DoNotOptimize(generator.generate());
        ++served;
      } catch (const jv_generator::SchemaError&) {
      }
    }
  }
  state.counters["schemas"] = static_cast<double>(served);
}

// Tallies the schemas whose values all validate; the others are listed on standard error,
// grouped by their first problem.
class ValidityTally {
 public:
  void add(const std::string& name, const std::string& problem) {
    ++schemas_;
    if (problem.empty()) {
      ++valid_;
    } else {
      exceptions_[problem].push_back(name);
    }
  }
  void addValues(std::size_t values, std::size_t valid) {
    values_ += values;
    validValues_ += valid;
  }
  void report(benchmark::State& state) const {
    for (const auto& [problem, names] : exceptions_) {
      std::cerr << names.size() << " x " << problem << "\n   ";
      for (const auto& name : names) std::cerr << ' ' << name;
      std::cerr << '\n';
    }
    state.counters["schemas"] = static_cast<double>(schemas_);
    state.counters["valid"] = static_cast<double>(valid_);
    state.counters["share"] = schemas_ ? static_cast<double>(valid_) / static_cast<double>(schemas_) : 0;
    state.counters["values"] = static_cast<double>(values_);
    state.counters["validValues"] = static_cast<double>(validValues_);
  }

 private:
  std::size_t schemas_ = 0, valid_ = 0, values_ = 0, validValues_ = 0;
  std::map<std::string, std::vector<std::string>> exceptions_;
};

// The first problem of the values, empty when all of them validate.
std::string firstProblem(const jv_generator::SampleCheck& check, const std::vector<const jv::JV*>& values,
                         ValidityTally& tally) {
  std::string first;
  std::size_t valid = 0;
  for (const jv::JV* value : values) {
    const auto problems = check.problems(*value);
    if (problems.empty()) {
      ++valid;
    } else if (first.empty()) {
      first = problems.front();
      // Locations relative to the value, whichever document holds it.
      if (const std::string at = value->pointer(); at.size() > 1 && first.starts_with(at)) first.erase(0, at.size());
    }
  }
  tally.addValues(values.size(), valid);
  return first;
}

// Five values per schema; a schema counts as valid when all five are.
void validity(benchmark::State& state) {
  constexpr int kValuesPerSchema = 5;
  for (auto _ : state) {
    ValidityTally tally;
    // Every format asserted, as a peer validator would judge the values.
    jv_generator::SampleChecks checks;
    for (const auto& [name, node] : document().api->components()->schemas()) {
      const auto* schema = document().api->components()->schema(name);
      std::string problem;
      try {
        jv_generator::Generator generator(schema, 1);
        const jv_generator::SampleCheck& check = checks.assertingFormatsOf(schema);
        std::vector<std::unique_ptr<jv::JV>> owned;
        std::vector<const jv::JV*> values;
        for (int i = 0; i < kValuesPerSchema; ++i) values.push_back(owned.emplace_back(generator.generate()).get());
        problem = firstProblem(check, values, tally);
      } catch (const jv_generator::SchemaError& error) {
        problem = jv_generator::describeError(error, document());
      } catch (const std::exception& error) {
        problem = error.what();
      }
      tally.add(name, problem);
    }
    tally.report(state);
  }
}

// The values another run wrote; a schema without any counts as an exception with the
// message its sampler gave.
void writtenValues(benchmark::State& state) {
  const char* path = std::getenv("ZARVANE_SAMPLE_VALUES");
  if (!path) {
    state.SkipWithError("ZARVANE_SAMPLE_VALUES names no file of values");
    return;
  }
  const auto written = jv::readFile(path);
  const jv::JV* values = written->root()->find("/values");
  const jv::JV* errors = written->root()->find("/errors");
  for (auto _ : state) {
    ValidityTally tally;
    jv_generator::SampleChecks checks;
    for (const auto& [name, node] : document().api->components()->schemas()) {
      const auto* schema = document().api->components()->schema(name);
      const jv::JV* given = values ? values->property(name) : nullptr;
      const jv::JV* error = errors ? errors->property(name) : nullptr;
      std::string problem;
      if (!given || given->type() != jv::JV::Type::Array || given->size() == 0) {
        problem = "no value: " + (error && error->type() == jv::JV::Type::String ? std::string(error->string()) : "");
      } else {
        try {
          const jv_generator::SampleCheck& check = checks.assertingFormatsOf(schema);
          std::vector<const jv::JV*> items;
          for (std::size_t i = 0; i < given->size(); ++i) items.push_back(given->at(i));
          problem = firstProblem(check, items, tally);
        } catch (const std::exception& checkError) {
          problem = checkError.what();
        }
      }
      tally.add(name, problem);
    }
    tally.report(state);
  }
}

BENCHMARK(buildParts)->Unit(benchmark::kMillisecond);
BENCHMARK(generateValues)->Unit(benchmark::kMillisecond);
BENCHMARK(sampleEachOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(validity)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(writtenValues)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
