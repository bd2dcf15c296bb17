// Reading a large OpenAPI document into the model: the time of reading the values alone
// and of the whole checked read (the difference is the model building), and the peak
// memory of a checked read against the file size. The document is the pet store of the
// reader's test corpus, copied with renamed components and paths until it passes 10 MB,
// read as JSON and as YAML. ZARVANE_OPENAPI_BENCH_FILE=path measures that file instead
// (bench/jv/github_description.sh fetches GitHub's REST description).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace {

using namespace zarvane;
using jv::JV;

const std::filesystem::path corpusFile =
    std::filesystem::path(__FILE__).parent_path() / "../../src/openapi/tests/corpus/petstore_30.yaml";

// Points every component reference of a copied value at the copy's own components.
void renameReferences(JV& value, const std::string& suffix) {
  std::vector<JV*> pending{&value};
  while (!pending.empty()) {
    JV* node = pending.back();
    pending.pop_back();
    if (node->type() == JV::Type::Array) {
      for (const auto& element : node->array()) pending.push_back(element.get());
    } else if (node->type() == JV::Type::Object) {
      JV* ref = node->property("$ref");
      if (ref && ref->type() == JV::Type::String && ref->string().starts_with("#/components/")) {
        ref->setString(ref->string() + suffix);
      }
      for (const auto& member : node->object()) pending.push_back(member.second.get());
    }
  }
}

std::unique_ptr<jv::JVDoc> generate(std::size_t minimumBytes) {
  auto corpus = jv::readFile(corpusFile);
  const JV& source = *corpus->root();
  auto doc = std::make_unique<jv::JVDoc>();
  JV* root = doc->setRoot(JV::Type::Object);
  for (const char* member : {"openapi", "info", "servers", "tags", "security"}) {
    root->setProperty(member, source.property(member)->clone());
  }
  JV* paths = root->setObjectProperty("paths");
  JV* components = root->setObjectProperty("components");
  components->setProperty("securitySchemes", source.property("components")->property("securitySchemes")->clone());
  std::string text;
  for (int copy = 0;; ++copy) {
    const std::string suffix = "_" + std::to_string(copy);
    for (const auto& [kind, entries] : source.property("components")->object()) {
      if (kind == "securitySchemes") continue;
      JV* target = components->property(kind) ? components->property(kind) : components->setObjectProperty(kind);
      for (const auto& [name, entry] : entries->object()) {
        renameReferences(*target->setProperty(name + suffix, entry->clone()), suffix);
      }
    }
    for (const auto& [path, item] : source.property("paths")->object()) {
      renameReferences(*paths->setProperty("/copy" + std::to_string(copy) + path, item->clone()), suffix);
    }
    if (copy % 100 == 99) {
      jv::writeString(*doc, text, FileFormat::JSON);
      if (text.size() >= minimumBytes) return doc;
    }
  }
}

struct Inputs {
  std::filesystem::path json, yaml;
};

const Inputs& inputs() {
  static const Inputs made = [] {
    Inputs files;
    if (const char* file = std::getenv("ZARVANE_OPENAPI_BENCH_FILE")) {
      files.json = file;
      return files;
    }
    auto doc = generate(10 * 1000 * 1000);
    const auto base = std::filesystem::temp_directory_path() / ("zarvane-reader-bench-" + std::to_string(::getpid()));
    files.json = base.string() + ".json";
    files.yaml = base.string() + ".yaml";
    jv::writeFile(*doc, files.json);
    // JSON text is YAML too (flow style); it spares the YAML writer a 10 MB document.
    std::filesystem::copy_file(files.json, files.yaml);
    std::atexit([] {
      std::filesystem::remove(inputs().json);
      std::filesystem::remove(inputs().yaml);
    });
    return files;
  }();
  return made;
}

// The formats of real descriptions that are not built in.
const openapi::SchemaFormatRegistry& formats() {
  static openapi::SchemaFormatRegistry registry;
  static const bool filled = [] {
    for (const char* name : {"binary", "byte", "uri-template", "decimal"}) {
      if (!registry.has(name)) registry.add(name, openapi::SchemaType::String);
    }
    return true;
  }();
  (void)filled;
  return registry;
}

const std::filesystem::path& input(const benchmark::State& state) {
  return state.range(0) == 0 ? inputs().json : inputs().yaml;
}

void ReadValues(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = jv::readFile(input(state));
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(input(state))));
}

void CheckedRead(benchmark::State& state) {
  for (auto _ : state) {
    auto result = openapi::checkedReadFromFile(input(state), &formats());
    benchmark::DoNotOptimize(result.get());
    state.PauseTiming();
    result.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(input(state))));
}

void formatsOfInput(benchmark::internal::Benchmark* bench) {
  bench->Arg(0);
  if (!std::getenv("ZARVANE_OPENAPI_BENCH_FILE")) bench->Arg(1);
  bench->ArgName("yaml")->Unit(benchmark::kMillisecond);
}

BENCHMARK(ReadValues)->Apply(formatsOfInput);
BENCHMARK(CheckedRead)->Apply(formatsOfInput);

// Peak memory of one checked read in a process that did nothing before.
void reportPeakMemory(const std::filesystem::path& path) {
  auto result = openapi::checkedReadFromFile(path, &formats());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
  const double size = static_cast<double>(std::filesystem::file_size(path));
  std::printf("%s: %.1f MB, checked read peak RSS %.1f MB = %.2f x the file\n", path.extension().c_str(), size / 1e6,
              peak / 1e6, peak / size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peak-memory") {
    reportPeakMemory(argv[2]);
    return 0;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const auto& path : {inputs().json, inputs().yaml}) {
    if (path.empty()) continue;
    std::fflush(stdout);
    const std::string command = "'" + self + "' --peak-memory '" + path.string() + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "measuring %s failed\n", path.c_str());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
