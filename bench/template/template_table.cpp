// Renders an HTML table of 10,000 (and 100,000, to show the time grows linearly) rows from a
// parsed template; reports rows per second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "template/src/environment.h"

namespace {

using nlohmann::json;
using zarvane::templating::Arguments;
using zarvane::templating::Environment;

// Each benchmark run parses this template once and builds its rows once, then renders the same
// pair in every iteration, so only rendering is timed. The field names used here must agree with
// the keys tableData writes, and quote with the callback renderTable registers.
constexpr std::string_view kTable = R"(<table>
{% for row in rows %}  <tr class="{{ row.severity }}{% if loop.is_first %} first{% endif %}">
    <td>{{ loop.index1 }}</td>
    <td>{{ upper(row.method) }} {{ row.path }}</td>
    <td>{% if existsIn(row, "line") and row.line > 0 %}{{ row.line }}:{{ row.column }}{% else %}-{% endif %}</td>
    <td>{{ quote(row.message) }}</td>
  </tr>
{% endfor %}</table>
)";

json tableData(int rowCount) {
  json rows = json::array();
  for (int i = 0; i < rowCount; ++i) {
    rows.push_back({{"severity", i % 3 == 0 ? "error" : "warning"},
                    {"method", i % 2 == 0 ? "get" : "post"},
                    {"path", "/pets/{petId}/owners/" + std::to_string(i)},
                    {"line", i + 1},
                    {"column", 7},
                    {"message", "Operation must have a description & <summary>."}});
  }
  return json{{"rows", std::move(rows)}};
}

void renderTable(benchmark::State& state, bool htmlEscape) {
  Environment environment;
  environment.setHtmlEscape(htmlEscape);
  // get<std::string> throws when the argument is not a JSON string, so quote must be given text,
  // as message is.
  environment.addCallback("quote", [](Arguments arguments) { return json("'" + arguments[0]->get<std::string>() + "'"); });
  const auto parsed = environment.parse(kTable);
  const auto rowCount = static_cast<int>(state.range(0));
  const json data = tableData(rowCount);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string page = environment.render(parsed, data);
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  // kIsRate divides the total by the elapsed time: 50 iterations of 10,000 rows count as 500,000
  // rows.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rowCount) * state.iterations(),
                                                benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RenderTable(benchmark::State& state) { renderTable(state, false); }
void BM_RenderTableEscaped(benchmark::State& state) { renderTable(state, true); }

}  // namespace

BENCHMARK(BM_RenderTable)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTableEscaped)->Arg(10'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
