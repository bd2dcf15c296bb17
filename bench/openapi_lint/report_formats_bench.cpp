// Writes a lint report of 10,000, 100,000 and 200,000 issues (in 100 files, with every
// tenth issue without a position) in each format, to show the time grows linearly with
// the issues; reports issues per second and the report's size. The report goes to a stream
// that only counts its bytes, so the time is the formatter's, not a sink's growing buffer.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "openapi_lint/src/registries.h"

namespace {

using namespace zarvane::openapi_lint;

class CountingSink : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
};

Context contextOf(std::size_t issueCount) {
  Context context;
  context.result.issues.reserve(issueCount);
  for (std::size_t index = 0; index < issueCount; ++index) {
    Issue issue;
    issue.setFile("/srv/apis/service-" + std::to_string(index * 100 / issueCount) + ".yaml");
    if (index % 10 != 0) issue.setPos(issueCount - index, index % 80 + 1);
    issue.setSeverity(index % 3 == 0 ? Severity::error : Severity::warning);
    issue.setRuleId("operation-description-defined");
    issue.setMessage("Operation description is missing & <required> \"here\"");
    issue.setAutoFixable(index % 7 == 0);
    context.result.addIssue(issue);
  }
  return context;
}

void writeReport(benchmark::State& state, const std::string& formatterId) {
  registerStandardStuff();
  const auto issueCount = static_cast<std::size_t>(state.range(0));
  const Context context = contextOf(issueCount);
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    std::ostream out(&sink);
    createFormatter(formatterId, out)->format(context);
    bytes = sink.bytes;
  }
  state.counters["issues/s"] = benchmark::Counter(
      static_cast<double>(issueCount) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}

const bool registered = [] {
  for (const char* formatterId :
       {"stylish", "compact", "unix", "visualstudio", "json", "tap", "checkstyle", "junit", "html"}) {
    benchmark::RegisterBenchmark(("BM_WriteReport/" + std::string(formatterId)).c_str(), writeReport, formatterId)
        ->Arg(10'000)
        ->Arg(100'000)
        ->Arg(200'000)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
