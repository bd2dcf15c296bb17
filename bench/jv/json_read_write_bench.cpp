// Reading and writing speed of JSON documents and the memory a read takes, on a generated
// OpenAPI description of about 13 MB in the shape of large public ones (many paths and
// operations, long descriptions, big schema and example sections), pretty-printed.
// ZARVANE_JV_BENCH_FILE=path measures that JSON file instead (bench/jv/github_description.sh
// fetches GitHub's REST description).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "jv/src/json_reader.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace {

using zarvane::FileFormat;
using zarvane::jv::JV;
using zarvane::jv::JVDoc;

// Builds an OpenAPI description as a JV tree and returns it as JSON text. The helpers all draw
// from the one random_ member, so adding, dropping or reordering a single draw changes what is
// generated after it and makes timings hard to compare with earlier ones.
class DocumentGenerator {
 public:
  // minimumBytes is a floor: the size is checked after 50, 100, 150 resources and so on, so the
  // text can run past it by up to one batch. The loop has no way out other than this check.
  std::string generate(std::size_t minimumBytes) {
    JVDoc doc;
    JV* root = doc.setRoot(JV::Type::Object);
    root->setStringProperty("openapi", "3.0.3");
    JV* info = root->setObjectProperty("info");
    info->setStringProperty("title", "Generated REST API");
    info->setStringProperty("version", "1.0.0");
    info->setStringProperty("description", sentences(6));
    JV* paths = root->setObjectProperty("paths");
    JV* components = root->setObjectProperty("components");
    JV* schemas = components->setObjectProperty("schemas");
    JV* examples = components->setObjectProperty("examples");
    addSharedComponents(*components);
    std::string text;
    for (std::size_t resource = 0;; ++resource) {
      addResource(*paths, *schemas, *examples, resource);
      // Checking the size now and then keeps the generation quick.
      if (resource % 50 == 49) {
        zarvane::jv::writeString(doc, text, FileFormat::JSON);
        if (text.size() >= minimumBytes) return text;
      }
    }
  }

 private:
  // Some entries hold accented letters or quotation marks, so that reading and writing meet
  // multi-byte UTF-8 and escapes.
  std::string word() {
    static const char* const words[] = {
        "repository", "the",     "issue",   "pull",      "request", "of",     "a",        "returns",
        "user",       "list",    "when",    "token",     "access",  "with",   "branch",   "commit",
        "to",         "and",     "is",      "`owner`",   "scope",   "public", "private",  "organization",
        "webhook",    "event",   "default", "per_page",  "page",    "results", "authenticated", "app",
        "installation", "must",  "be",      "for",       "more",    "information", "see", "[docs](https://docs.example.com/rest)",
        "état",       "naïve",   "\"quoted\"", "label",  "milestone", "team", "member", "permission"};
    return words[random_() % std::size(words)];
  }

  std::string sentences(int count) {
    std::string text;
    for (int sentence = 0; sentence < count; ++sentence) {
      // The remainder is 0 to 13, which gives 6 to 19 words.
      const int length = 6 + static_cast<int>(random_() % 14);
      for (int index = 0; index < length; ++index) {
        if (index > 0) text += ' ';
        text += word();
      }
      // About one ending in five is a paragraph break, which JSON has to write as escapes.
      text += random_() % 5 == 0 ? ".\n\n" : ". ";
    }
    return text;
  }

  // The operations made by addResource point at these parameters and at not_found by $ref, so the
  // names in both methods must agree.
  void addSharedComponents(JV& components) {
    JV* parameters = components.setObjectProperty("parameters");
    for (const char* name : {"owner", "repo", "per-page", "page"}) {
      JV* parameter = parameters->setObjectProperty(name);
      parameter->setStringProperty("name", name);
      parameter->setStringProperty("description", sentences(1));
      // The first letter decides: per-page and page become optional integer query parameters,
      // owner and repo required string path parameters. A name added to the list falls into one of
      // the two groups the same way.
      parameter->setStringProperty("in", name[0] == 'p' ? "query" : "path");
      parameter->setBoolProperty("required", name[0] != 'p');
      parameter->setObjectProperty("schema")->setStringProperty("type", name[0] == 'p' ? "integer" : "string");
    }
    JV* responses = components.setObjectProperty("responses");
    for (const char* name : {"not_found", "forbidden", "validation_failed"}) {
      JV* response = responses->setObjectProperty(name);
      response->setStringProperty("description", sentences(1));
      response->setObjectProperty("content")
          ->setObjectProperty("application/json")
          ->setObjectProperty("schema")
          ->setStringProperty("$ref", "#/components/schemas/basic-error");
    }
  }

  void addProperty(JV& properties, std::size_t index, JV& example) {
    static const char* const types[] = {"string", "integer", "boolean", "string", "number", "array"};
    // A draw of "the", one of 48 words, gives html_url; other draws give a numbered name such as
    // field_7. The example uses the same name, so its value lines up with the property.
    const std::string name = word() == "the" ? "html_url" : "field_" + std::to_string(index);
    JV* property = properties.setObjectProperty(name);
    const std::string type = types[random_() % std::size(types)];
    property->setStringProperty("type", type);
    property->setStringProperty("description", sentences(1 + static_cast<int>(random_() % 2)));
    if (type == "string") {
      if (random_() % 3 == 0) property->setStringProperty("format", "date-time");
      example.setStringProperty(name, "2011-01-26T19:01:12Z");
    } else if (type == "integer") {
      property->setIntProperty("minimum", 0);
      example.setIntProperty(name, static_cast<long long>(random_() % 100000));
    } else if (type == "number") {
      // The remainder is 0 to 9999, so a draw ending in 1250 gives 12.5.
      example.setFloatProperty(name, static_cast<double>(random_() % 10000) / 100.0);
    } else if (type == "boolean") {
      example.setBoolProperty(name, random_() % 2 == 0);
    } else {
      property->setObjectProperty("items")->setStringProperty("type", "string");
      JV* values = example.setArrayProperty(name);
      for (int value = 0; value < 3; ++value) values->addString(word());
    }
    if (random_() % 4 == 0) property->setBoolProperty("nullable", true);
  }

  // Adds one schema, one example and one path item under a shared name, by which the operations
  // refer to the first two. The resource number at its end keeps names apart even when word
  // returns the same word again.
  void addResource(JV& paths, JV& schemas, JV& examples, std::size_t resource) {
    const std::string name = word() + "-" + std::to_string(resource);
    JV* schema = schemas.setObjectProperty(name);
    schema->setStringProperty("title", name);
    schema->setStringProperty("description", sentences(2));
    schema->setStringProperty("type", "object");
    JV* properties = schema->setObjectProperty("properties");
    JV* example = examples.setObjectProperty(name)->setObjectProperty("value");
    const std::size_t propertyCount = 6 + random_() % 20;
    JV* required = schema->setArrayProperty("required");
    for (std::size_t index = 0; index < propertyCount; ++index) {
      addProperty(*properties, index, *example);
      if (index % 3 == 0) required->addString("field_" + std::to_string(index));
    }

    JV* item = paths.setObjectProperty("/repos/{owner}/{repo}/" + name + "/{id}");
    for (const char* method : {"get", "patch", "delete", "post"}) {
      // get is kept, and each other method is dropped about one time in three. The draw comes
      // first, so get uses one up as well; swapping the two tests would shift the random sequence.
      if (random_() % 3 == 0 && std::string(method) != "get") continue;
      JV* operation = item->setObjectProperty(method);
      operation->setStringProperty("summary", sentences(1));
      operation->setStringProperty("description", sentences(3 + static_cast<int>(random_() % 4)));
      operation->setArrayProperty("tags")->addString(word());
      operation->setStringProperty("operationId", name + "/" + method);
      JV* docs = operation->setObjectProperty("externalDocs");
      docs->setStringProperty("description", "API method documentation");
      docs->setStringProperty("url", "https://docs.example.com/rest/" + name + "#" + method);
      JV* parameters = operation->setArrayProperty("parameters");
      for (const char* shared : {"owner", "repo", "per-page"}) {
        parameters->addObject()->setStringProperty("$ref", std::string("#/components/parameters/") + shared);
      }
      JV* responses = operation->setObjectProperty("responses");
      JV* ok = responses->setObjectProperty(std::string(method) == "post" ? "201" : "200");
      ok->setStringProperty("description", "Response");
      JV* media = ok->setObjectProperty("content")->setObjectProperty("application/json");
      media->setObjectProperty("schema")->setStringProperty("$ref", "#/components/schemas/" + name);
      media->setObjectProperty("examples")
          ->setObjectProperty("default")
          ->setStringProperty("$ref", "#/components/examples/" + name);
      responses->setObjectProperty("404")->setStringProperty("$ref", "#/components/responses/not_found");
      JV* extension = operation->setObjectProperty("x-github");
      extension->setBoolProperty("githubCloudOnly", false);
      extension->setBoolProperty("enabledForGitHubApps", true);
      extension->setStringProperty("category", word());
    }
  }

  // The fixed seed gives the same document on each run. The standard fixes this engine's output,
  // and plain remainders of it, unlike the library's distributions, give the same picks with any
  // implementation.
  std::mt19937_64 random_{20261212};
};

// The document under test, also stored as a file for the reads from disk.
struct Document {
  std::string text;
  std::filesystem::path path;
};

// Makes the document on the first call and hands out the same one afterwards. A file named by the
// environment is used where it lies; a generated text goes to the temporary directory with the
// process id in its name, so that parallel runs keep apart.
Document& document() {
  static Document doc = [] {
    Document made;
    if (const char* file = std::getenv("ZARVANE_JV_BENCH_FILE")) {
      made.path = file;
      std::ifstream in(made.path, std::ios::binary);
      made.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      made.text = DocumentGenerator().generate(13 * 1000 * 1000);
      made.path = std::filesystem::temp_directory_path() /
                  ("zarvane-json-bench-" + std::to_string(::getpid()) + ".json");
      // The temporary stream closes at the end of this statement, so its buffer is written out
      // before the path is handed to a reader.
      std::ofstream(made.path, std::ios::binary) << made.text;
      std::atexit([] { std::filesystem::remove(document().path); });
    }
    return made;
  }();
  return doc;
}

// Returns the number after a field of Linux's process status, or -1 when no line starts with it.
// field must include the colon: for "VmRSS:" and a line "VmRSS:   5120 kB", stol skips the blanks,
// stops at the unit and returns 5120.
long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// Peak memory of reading a file, in a process that holds nothing else (run by main in a
// child process of its own).
void reportReadMemory(const std::filesystem::path& path) {
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
  const long baseline = statusKilobytes("VmRSS:");
  auto read = zarvane::jv::readFile(path);
  // VmHWM is the highest resident size in the process's life so far, so it is taken before the
  // count below allocates memory of its own.
  const long peak = statusKilobytes("VmHWM:");
  std::size_t values = 0;
  // An explicit stack replaces recursion, so deep nesting cannot exhaust the call stack here. The
  // root, containers and scalars count as one value each; member names do not count.
  std::vector<const JV*> pending{read->root()};
  while (!pending.empty()) {
    const JV* node = pending.back();
    pending.pop_back();
    ++values;
    if (node->type() == JV::Type::Array) {
      for (const auto& element : node->array()) pending.push_back(element.get());
    } else if (node->type() == JV::Type::Object) {
      for (const auto& member : node->object()) pending.push_back(member.second.get());
    }
  }
  std::printf("document: %.1f MB, %zu values\n", fileBytes / 1e6, values);
  // Linux gives units of 1024 bytes: a peak of 51200 is 52.4 MB, or 4.03 times a file of 13 MB.
  std::printf("read peak RSS: %.1f MB = %.2f x file size (%.2f x above the %.1f MB of the process before)\n",
              static_cast<double>(peak) * 1024 / 1e6, static_cast<double>(peak) * 1024 / fileBytes,
              static_cast<double>(peak - baseline) * 1024 / fileBytes, static_cast<double>(baseline) * 1024 / 1e6);
  std::fflush(stdout);
}

void JsonReadText(benchmark::State& state) {
  const std::string& text = document().text;
  for (auto _ : state) {
    auto doc = zarvane::jv::readJsonText(text);
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();  // destruction is measured on its own
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(JsonReadText)->Unit(benchmark::kMillisecond);

void JsonReadFile(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = zarvane::jv::readFile(document().path);
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().text.size()));
}
BENCHMARK(JsonReadFile)->Unit(benchmark::kMillisecond);

// The reverse of JsonReadText: the read happens while the clock stands still, and freeing the tree
// is what is timed.
void JsonDestroy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = zarvane::jv::readJsonText(document().text);
    state.ResumeTiming();
    doc.reset();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().text.size()));
}
BENCHMARK(JsonDestroy)->Unit(benchmark::kMillisecond);

void JsonWrite(benchmark::State& state) {
  const auto doc = zarvane::jv::readJsonText(document().text);
  // Declared outside the loop so that its storage can serve the next write as well.
  std::string text;
  for (auto _ : state) {
    zarvane::jv::writeString(*doc, text, zarvane::jv::StreamWriteOptions{FileFormat::JSON,
                                                                         static_cast<std::uint32_t>(state.range(0)),
                                                                         {}});
    benchmark::DoNotOptimize(text.data());
  }
  // Counts the bytes written at this indent, not the size of the input.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(JsonWrite)->Arg(2)->Arg(0)->ArgName("indent")->Unit(benchmark::kMillisecond);

}  // namespace

// Plays two parts. Given --measure-read and a path, it measures one read and exits; otherwise it
// starts itself that way as a child, then runs the benchmarks. The child must not call document(),
// whose text would count towards its peak memory.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--measure-read") {
    reportReadMemory(argv[2]);
    return 0;
  }
  // The link is resolved here because inside the shell /proc/self/exe would name another program.
  // Calling document() at this point also puts the file in place before the child reads it.
  const std::string measure = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --measure-read '" +
                              document().path.string() + "'";
  std::fflush(stdout);
  if (std::system(measure.c_str()) != 0) std::fprintf(stderr, "the memory measurement failed\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
