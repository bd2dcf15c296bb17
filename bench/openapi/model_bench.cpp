// The model of a large synthetic document (about the size of a 10 MB description): building
// it, walking it with the node visitor, and asking every schema whether it is truthy or falsy.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "openapi/src/components.h"
#include "openapi/src/media_type.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"

namespace {

using namespace zarvane;
using namespace zarvane::openapi;

constexpr int schemaCount = 6000;
// Each path gets a Get and a Put, so 3000 paths make 6000 operations.
constexpr int pathCount = 3000;

// Component schemas with a dozen properties each, some referring to other components (and
// one in ten to itself, as trees do); paths whose operations refer to the components.
std::unique_ptr<OpenAPI> buildDocument() {
  // The document owns the model; the Schema pointers collected below are plain handles for making
  // references and must not outlive it.
  auto document = std::make_unique<OpenAPI>();
  Components& components = *document->components();
  std::vector<Schema*> schemas;
  for (int index = 0; index < schemaCount; ++index) {
    Schema* schema = components.addSchema("Schema" + std::to_string(index));
    schema->addType(SchemaType::Object);
    schema->setDescription("A component schema of the synthetic document.");
    schemas.push_back(schema);
  }
  for (int index = 0; index < schemaCount; ++index) {
    Schema* schema = schemas[index];
    for (int property = 0; property < 12; ++property) {
      const std::string name = "property" + std::to_string(property);
      // The first three properties are references, except in schema 0, which has no earlier schema
      // to refer to and for which the remainder below would divide by zero.
      if (property < 3 && index > 0) {
        // The remainder is below index, so a property refers to an earlier component and never to
        // its own schema. For index 10 the three properties give 70, 71 and 72 % 10, thus schemas
        // 0, 1 and 2.
        schema->addPropertyRef(name, schemas[(index * 7 + property) % index]);
      } else {
        Schema* inline_ = schema->addProperty(name);
        inline_->addType(property % 2 ? SchemaType::String : SchemaType::Integer);
        inline_->setMaxLength(64);
      }
      schema->addRequired(name);
    }
    // These self-references are the only cycles among the components, as property references point
    // backwards only.
    if (index % 10 == 0) {
      schema->setItemsRef(schema);
    }
  }
  for (int index = 0; index < pathCount; ++index) {
    PathItem* item = document->paths()->addItem("/resources" + std::to_string(index) + "/{id}");
    // Declared on the path item, so one id parameter serves both operations for the {id} in the
    // path.
    item->addPathParameter("id")->schemaOrContent().setSchema()->addType(SchemaType::String);
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Put}) {
      Operation* operation = item->addOperation(method);
      // The method's enum number at the end tells the Get and the Put of one path apart.
      operation->setOperationId("operation" + std::to_string(index) + std::to_string(static_cast<int>(method)));
      operation->addQueryParameter("limit")->schemaOrContent().setSchema()->addType(SchemaType::Integer);
      Response* ok = operation->responses()->addResponse("200");
      ok->setDescription("OK");
      ok->addMediaType("application/json")->setSchemaRef(schemas[index % schemaCount]);
      if (method == HttpMethod::Put) {
        // The factor 3 spreads bodies differently from responses: path 2500 answers with schema
        // 2500, but its body refers to 7500 % 6000 = 1500. The remainder keeps the index in range.
        operation->setRequestBody()->addMediaType("application/json")->setSchemaRef(schemas[(index * 3) % schemaCount]);
      }
    }
  }
  return document;
}

class CountingHandler : public NodeVisitHandler {
 public:
  void handleNode(const Node*) override { ++nodes; }
  std::size_t nodes = 0;
};

class SchemaQuestions : public NodeVisitHandler {
 public:
  // Adds 0, 1 or 2 per schema. The plus makes both questions run, where || would skip the second
  // after a yes, and the sum gives the answers a use.
  void handle(const Schema* schema) override { answers += schema->isTruthy() + schema->isFalsy(); }
  std::size_t answers = 0;
};

void BM_BuildAndDestroyModel(benchmark::State& state) {
  std::size_t bytes = 0;
  std::size_t nodes = 0;
  for (auto _ : state) {
    // uordblks is the number of allocated heap bytes. The previous pass's document is already
    // destroyed here, so the difference is what the new model holds.
    const std::size_t before = mallinfo2().uordblks;
    auto document = buildDocument();
    // Taken before the walk, so nothing the visitor allocates is counted as part of the model.
    bytes = mallinfo2().uordblks - before;
    CountingHandler counter;
    // This walk and the document's destruction at the end of the body both fall within the timed
    // pass.
    visitNodes(document.get(), counter);
    nodes = counter.nodes;
  }
  // Both counters describe the last pass, as each pass overwrites the figures of the one before.
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["bytes_per_node"] = static_cast<double>(bytes) / static_cast<double>(nodes);
}
BENCHMARK(BM_BuildAndDestroyModel)->Unit(benchmark::kMillisecond);

void BM_VisitNodes(benchmark::State& state) {
  // Built once outside the loop, so only the walk is timed.
  auto document = buildDocument();
  for (auto _ : state) {
    CountingHandler counter;
    visitNodes(document.get(), counter);
    benchmark::DoNotOptimize(counter.nodes);
  }
}
BENCHMARK(BM_VisitNodes)->Unit(benchmark::kMillisecond);

// Every answer worked out afresh: the model counts as changed before each walk.
void BM_TruthyAndFalsyOfEverySchema(benchmark::State& state) {
  auto document = buildDocument();
  for (auto _ : state) {
    // Called inside the loop because one call before it would cover the first walk only.
    noteModelChange();
    SchemaQuestions questions;
    visitNodes(document.get(), questions);
    benchmark::DoNotOptimize(questions.answers);
  }
}
BENCHMARK(BM_TruthyAndFalsyOfEverySchema)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
