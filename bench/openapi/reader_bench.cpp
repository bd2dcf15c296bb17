// Reading a large OpenAPI document into the model: the time of reading the values alone
// and of the whole checked read, the difference being the model building, and the peak
// memory of each against the file size. The document is the pet store of the reader's
// test corpus, copied with renamed components and paths until it passes 10 MB, written
// as JSON and as block-style YAML. ZARVANE_OPENAPI_BENCH_FILE=path measures that file
// instead (bench/jv/github_description.sh fetches GitHub's REST description).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated_document.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"

namespace {

using namespace zarvane;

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
      const std::string extension = path.extension().string();
      made.files.emplace_back(extension.empty() ? "file" : extension.substr(1), path);
      return made;
    }
    auto doc = bench::generateDocument();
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
    auto result = openapi::checkedReadFromFile(path, &bench::realFormats());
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
// of each input: the checked read's time less the value reading's, each the fastest of
// its repetitions, which a busy machine disturbs least.
class SplitReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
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

// Prints the peak memory, in bytes, of reading the values alone or of one checked read.
void printPeakMemory(const char* what, const std::filesystem::path& path) {
  if (std::strcmp(what, "checked") == 0) {
    benchmark::DoNotOptimize(openapi::checkedReadFromFile(path, &bench::realFormats()).get());
  } else {
    benchmark::DoNotOptimize(jv::readFile(path).get());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.0f\n", static_cast<double>(usage.ru_maxrss) * 1024);
}

// The peak memory of what, each measured in a process of its own that did nothing before.
double peakMemory(const char* what, const std::filesystem::path& path) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --peak-memory " + what + " '" + path.string() + "'";
  double peak = 0;
  if (FILE* child = ::popen(command.c_str(), "r")) {
    if (std::fscanf(child, "%lf", &peak) != 1) peak = 0;
    if (::pclose(child) != 0) peak = 0;
  }
  if (peak == 0) std::fprintf(stderr, "measuring %s failed\n", path.c_str());
  return peak;
}

// What model building adds is the checked read's peak less the value reading's. The JSON
// reader holds the whole text beside the tree it builds and frees it before the model is
// built, in room the model then reuses; the YAML reader reads the text in small blocks. So
// the same model adds about the JSON text's size less to the JSON figure than to the YAML one.
void reportPeakMemory(const std::string& label, const std::filesystem::path& path) {
  const double size = fileSize(path);
  const double values = peakMemory("values", path);
  const double checked = peakMemory("checked", path);
  std::printf(
      "%s: %.1f MB; peak RSS of the value reading %.1f MB = %.2f x the file, of the checked read %.1f MB = %.2f x; "
      "model building adds %.1f MB = %.2f x the file\n",
      label.c_str(), size / 1e6, values / 1e6, values / size, checked / 1e6, checked / size, (checked - values) / 1e6,
      (checked - values) / size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--peak-memory") {
    printPeakMemory(argv[2], argv[3]);
    return 0;
  }
  for (const auto& [label, path] : inputs().files) {
    reportPeakMemory(label, path);
    for (auto* registered : {benchmark::RegisterBenchmark(("ReadValues/" + label).c_str(), ReadValues, path),
                             benchmark::RegisterBenchmark(("CheckedRead/" + label).c_str(), CheckedRead, path)}) {
      registered->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->DisplayAggregatesOnly()
          ->ComputeStatistics("min", [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
          });
    }
  }
  std::fflush(stdout);
  benchmark::Initialize(&argc, argv);
  SplitReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                 : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (inputs().generated) {
    for (const auto& [label, path] : inputs().files) std::filesystem::remove(path);
  }
}
