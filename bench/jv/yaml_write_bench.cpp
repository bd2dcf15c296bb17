// Writing speed of the YAML writer: a generated OpenAPI document of about 12 MB and GitHub's
// REST description (npm @octokit/openapi, generated/api.github.com.json, as scripts/bench.sh
// installs it, or the file ZARVANE_GITHUB_OPENAPI names). Reports bytes of YAML written per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "published_document.h"

namespace {

using zarvane::FileFormat;
using zarvane::jv::JV;
using zarvane::jv::JVDoc;

// The shapes real descriptions have: deep objects, arrays of objects, long and multi-line
// texts, numbers of every kind, booleans, texts that need quotes, and response codes as keys.
std::unique_ptr<JVDoc> generatedDocument(int pathCount) {
  auto doc = std::make_unique<JVDoc>();
  JV* root = doc->setRoot(JV::Type::Object);
  root->setStringProperty("openapi", "3.1.0");
  JV* info = root->setObjectProperty("info");
  info->setStringProperty("title", "Generated API");
  info->setStringProperty("version", "1.0.0");
  JV* paths = root->setObjectProperty("paths");
  // Each path brings four operations with three parameters each, so a pathCount of 2500 gives
  // 10,000 operations and 30,000 parameters.
  for (int index = 0; index < pathCount; ++index) {
    const std::string n = std::to_string(index);
    JV* path = paths->setObjectProperty("/resources" + n + "/{id}/items");
    for (const char* method : {"get", "put", "post", "delete"}) {
      JV* operation = path->setObjectProperty(method);
      operation->setStringProperty("operationId", std::string(method) + "Items" + n);
      operation->setStringProperty("summary", "Work with the items of resource " + n);
      // The blank line and the final line break are part of the value, and a colon followed by a
      // space cannot stand in a plain YAML scalar, so the writer has to choose a style that keeps
      // all three.
      operation->setStringProperty("description",
                                   "Returns every item of the resource, paged. Items are sorted by their creation "
                                   "time, newest first.\n\nUse `cursor` from the previous page: it is opaque.\n");
      JV* tags = operation->setArrayProperty("tags");
      tags->addString("items");
      tags->addString("resources" + n);
      JV* parameters = operation->setArrayProperty("parameters");
      for (const char* name : {"id", "cursor", "limit"}) {
        JV* parameter = parameters->addObject();
        parameter->setStringProperty("name", name);
        // Of the three names only id starts with i, so it is the required path parameter, and
        // cursor and limit are optional query parameters.
        parameter->setStringProperty("in", name[0] == 'i' ? "path" : "query");
        parameter->setBoolProperty("required", name[0] == 'i');
        JV* schema = parameter->setObjectProperty("schema");
        schema->setStringProperty("type", "integer");
        schema->setIntProperty("minimum", 1);
        // The largest unsigned 64-bit value, too big for a signed one, hence setUIntProperty here
        // and setIntProperty for the minimum.
        schema->setUIntProperty("maximum", 18446744073709551615ULL);
      }
      JV* responses = operation->setObjectProperty("responses");
      // Without quotes this key would read back as an integer.
      JV* ok = responses->setObjectProperty("200");
      ok->setStringProperty("description", "The page of items.");
      JV* example = ok->setObjectProperty("content")->setObjectProperty("application/json")->setObjectProperty("example");
      example->setIntProperty("id", 12345 + index);
      // In a plain scalar the colon before a space would be taken for a mapping and the # after a
      // space for a comment, so this text needs quoting.
      example->setStringProperty("name", "Item: \"quoted\" name #" + n);
      example->setFloatProperty("price", 12.5 + index);
      // A string, not a boolean: without quotes it would read back as true.
      example->setStringProperty("status", "true");
      example->setNullProperty("deletedAt");
      // An empty text has to stay distinct from a null such as deletedAt.
      responses->setObjectProperty("404")->setStringProperty("description", "");
    }
  }
  return doc;
}

// Each iteration starts from an empty string, so growing it is part of the cost. bytes keeps the
// size of the last text; the same document is written each time, so that one size stands for all
// iterations in the rate.
void writeYaml(benchmark::State& state, const JVDoc& doc) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    zarvane::jv::writeString(doc, text, FileFormat::YAML);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_WriteGeneratedYaml(benchmark::State& state) {
  auto doc = generatedDocument(static_cast<int>(state.range(0)));
  writeYaml(state, *doc);
}
BENCHMARK(BM_WriteGeneratedYaml)->Arg(2500)->Unit(benchmark::kMillisecond);

void BM_WriteGitHubYaml(benchmark::State& state) {
  const std::filesystem::path path = publishedDocumentOrSkip(state, "ZARVANE_GITHUB_OPENAPI");
  // An empty path ends the benchmark before anything is read or timed.
  if (path.empty()) return;
  auto doc = zarvane::jv::readFile(path);
  writeYaml(state, *doc);
}
BENCHMARK(BM_WriteGitHubYaml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
