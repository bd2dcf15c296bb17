// Reading a large OpenAPI document into the model: the time of reading the values alone
// and of the whole checked read, the difference being the model building, and the peak
// memory of each against the file size. The document is the pet store of the reader's
// test corpus, copied with renamed components and paths until it passes 10 MB, written
// as JSON and as block-style YAML. ZARVANE_OPENAPI_BENCH_FILE=path measures that file
// instead (bench/jv/github_description.sh fetches GitHub's REST description).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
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

// The inputs by label ("json", "yaml"), made once; main removes generated ones at the end.
struct Inputs {
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  bool generated = false;
};

Inputs& inputs() {
  static Inputs made = [] {
    Inputs made;
    if (const char* file = std::getenv("ZARVANE_OPENAPI_BENCH_FILE")) {
      const std::filesystem::path path = file;
      made.files.emplace_back(path.extension().string().substr(1), path);
      return made;
    }
    auto doc = generate(10 * 1000 * 1000);
    const auto base = std::filesystem::temp_directory_path() / ("zarvane-reader-bench-" + std::to_string(::getpid()));
    for (const char* format : {"json", "yaml"}) {
      made.files.emplace_back(format, base.string() + "." + format);
      jv::writeFile(*doc, made.files.back().second);
    }
    made.generated = true;
    return made;
  }();
  return made;
}

// The formats of real descriptions that are not built in.
const openapi::SchemaFormatRegistry& formats() {
  static openapi::SchemaFormatRegistry registry;
  static const bool filled = [] {
    for (const char* name : {"binary", "byte", "uri-template", "decimal", "timestamp", "repo.nwo"}) {
      if (!registry.has(name)) registry.add(name, openapi::SchemaType::String);
    }
    return true;
  }();
  (void)filled;
  return registry;
}

double fileSize(const std::filesystem::path& path) { return static_cast<double>(std::filesystem::file_size(path)); }

void ReadValues(benchmark::State& state, const std::filesystem::path& path) {
  for (auto _ : state) {
    auto doc = jv::readFile(path);
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * fileSize(path)));
}

void CheckedRead(benchmark::State& state, const std::filesystem::path& path) {
  std::size_t mapped = 0;
  for (auto _ : state) {
    auto result = openapi::checkedReadFromFile(path, &formats());
    benchmark::DoNotOptimize(result.get());
    state.PauseTiming();
    mapped = result->mappings.size();
    result.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * fileSize(path)));
  state.counters["nodes_mapped"] = static_cast<double>(mapped);
}

// Prints, after the usual table, how much the model building adds to the value reading
// of each input: the checked read's time less the value reading's.
class SplitReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        milliseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [label, path] : inputs().files) {
      auto values = milliseconds_.find("ReadValues/" + label);
      auto checked = milliseconds_.find("CheckedRead/" + label);
      if (values == milliseconds_.end() || checked == milliseconds_.end()) continue;
      const double model = checked->second - values->second;
      std::printf("%s: value reading %.1f ms, model building %.1f ms = %.0f%% of the value reading\n", label.c_str(),
                  values->second, model, 100 * model / values->second);
    }
  }

 private:
  std::map<std::string, double> milliseconds_;
};

// Peak memory of reading the values alone, or of one checked read, in a process that did
// nothing before.
void reportPeakMemory(const char* what, const std::filesystem::path& path) {
  const bool checked = std::strcmp(what, "checked") == 0;
  if (checked) {
    benchmark::DoNotOptimize(openapi::checkedReadFromFile(path, &formats()).get());
  } else {
    benchmark::DoNotOptimize(jv::readFile(path).get());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
  std::printf("%s: %.1f MB, %s peak RSS %.1f MB = %.2f x the file\n", path.filename().c_str(), fileSize(path) / 1e6,
              checked ? "checked read" : "value reading", peak / 1e6, peak / fileSize(path));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--peak-memory") {
    reportPeakMemory(argv[2], argv[3]);
    return 0;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const auto& [label, path] : inputs().files) {
    for (const char* what : {"values", "checked"}) {
      std::fflush(stdout);
      const std::string command = "'" + self + "' --peak-memory " + what + " '" + path.string() + "'";
      if (std::system(command.c_str()) != 0) std::fprintf(stderr, "measuring %s failed\n", path.c_str());
    }
    benchmark::RegisterBenchmark(("ReadValues/" + label).c_str(), ReadValues, path)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CheckedRead/" + label).c_str(), CheckedRead, path)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  SplitReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                 : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (inputs().generated) {
    for (const auto& [label, path] : inputs().files) std::filesystem::remove(path);
  }
}
