// Reading speed and memory of the YAML reader on a generated OpenAPI document of about 12 MB
// and on GitHub's REST description (npm @octokit/openapi, generated/api.github.com.json, as
// scripts/bench.sh installs it, or the file ZARVANE_GITHUB_OPENAPI names), read as YAML twice: the JSON text itself
// (JSON is YAML in flow style) and the block-style YAML our writer makes of it. Both reads
// must give back the tree the JSON reader reads.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <streambuf>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_reader_impl.h"
#include "published_document.h"

namespace {

// An OpenAPI description in the shapes real ones use: block mappings and sequences, plain,
// quoted and block scalars, flow sequences, numbers, booleans and comments.
std::string generateOpenApiYaml(std::size_t minimumBytes) {
  std::string text =
      "openapi: 3.1.0\n"
      "info:\n"
      "  title: Generated API\n"
      "  version: \"1.0.0\"\n"
      "  description: |\n"
      "    A generated description used to measure the YAML reader.\n"
      "    It spans several lines.\n"
      "paths:\n";
  std::size_t index = 0;
  while (text.size() < minimumBytes) {
    const std::string n = std::to_string(index);
    text += "  /resources" + n + "/{id}/items:\n"
            "    get:\n"
            "      operationId: listItems" + n + "\n"
            "      summary: List the items of resource " + n + "\n"
            "      description: >\n"
            "        Returns every item of the resource, paged. Items are sorted by\n"
            "        their creation time, newest first.\n"
            "      tags: [items, resources" + n + "]\n"
            "      parameters:\n"
            "        - name: id\n"
            "          in: path\n"
            "          required: true\n"
            "          schema:\n"
            "            type: string\n"
            "            format: uuid\n"
            "        - name: limit\n"
            "          in: query\n"
            "          schema: {type: integer, minimum: 1, maximum: 100, default: 20}\n"
            "      responses:\n"
            "        '200':\n"
            "          description: The items.  # a comment\n"
            "          content:\n"
            "            application/json:\n"
            "              schema:\n"
            "                type: array\n"
            "                items:\n"
            "                  $ref: '#/components/schemas/Item" + n + "'\n"
            "              example:\n"
            "                - id: 3fa85f64-5717-4562-b3fc-2c963f66afa6\n"
            "                  price: 12.50\n"
            "                  count: " + n + "\n"
            "                  active: false\n"
            "                  note: null\n"
            "        '404':\n"
            "          description: \"Not found: the resource \\\"" + n + "\\\" does not exist.\"\n";
    ++index;
  }
  return text;
}

long peakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

const std::string& document() {
  static const std::string text = generateOpenApiYaml(12 * 1024 * 1024);
  return text;
}

// The process's peak memory once the text stands, before anything was read.
long peakRssBeforeReading() {
  static const long peak = (document(), peakRssBytes());
  return peak;
}

// An input stream over the text itself, so that reading it copies nothing up front.
class TextStream : public std::istream {
 public:
  explicit TextStream(const std::string& text) : std::istream(&buffer_), buffer_(text) {}

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(const std::string& text) {
      char* begin = const_cast<char*>(text.data());
      setg(begin, begin, begin + text.size());
    }
  };
  Buffer buffer_;
};

void YamlEvents(benchmark::State& state) {
  const std::string& text = document();
  peakRssBeforeReading();
  for (auto _ : state) {
    TextStream input(text);
    zarvane::jv::yaml::YAMLReader::Impl reader;
    reader.readHandlerData = &input;
    std::uint64_t events = 0;
    while (reader.nextEvent() && reader.event.type != zarvane::jv::yaml::EventType::None) ++events;
    if (reader.error != zarvane::jv::yaml::ErrorKind::None) state.SkipWithError(reader.problem);
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(YamlEvents)->Unit(benchmark::kMillisecond);

// The whole reader: events turned into a document. Peak memory is reported per input byte,
// over what the process held before the first read (which already held the text).
void YamlRead(benchmark::State& state) {
  const std::string& text = document();
  const long before = peakRssBeforeReading();
  for (auto _ : state) {
    TextStream input(text);
    auto doc = zarvane::jv::yaml::readYamlStream(input);
    benchmark::DoNotOptimize(doc);
    // Freeing the tree is the caller's business, not reading.
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_rss_per_input_byte"] = static_cast<double>(peakRssBytes() - before) / text.size();
}
BENCHMARK(YamlRead)->Unit(benchmark::kMillisecond);

// Reads `text` as YAML, checking the tree against the JSON read of the same description.
void readGitHubYaml(benchmark::State& state, const zarvane::jv::JVDoc& json, const std::string& text) {
  for (auto _ : state) {
    TextStream input(text);
    auto doc = zarvane::jv::yaml::readYamlStream(input);
    state.PauseTiming();
    if (!doc->root()->equal(*json.root())) state.SkipWithError("the YAML read differs from the JSON read");
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
}


void YamlReadGitHubJsonText(benchmark::State& state) {
  const std::filesystem::path path = publishedDocumentOrSkip(state, "ZARVANE_GITHUB_OPENAPI");
  if (path.empty()) return;
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  readGitHubYaml(state, *zarvane::jv::readFile(path), text);
}
BENCHMARK(YamlReadGitHubJsonText)->Unit(benchmark::kMillisecond);

void YamlReadGitHubBlockStyle(benchmark::State& state) {
  const std::filesystem::path path = publishedDocumentOrSkip(state, "ZARVANE_GITHUB_OPENAPI");
  if (path.empty()) return;
  const auto json = zarvane::jv::readFile(path);
  std::string text;
  zarvane::jv::writeString(*json, text, zarvane::FileFormat::YAML);
  readGitHubYaml(state, *json, text);
}
BENCHMARK(YamlReadGitHubBlockStyle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
