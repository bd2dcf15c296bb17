// The documentation site's operation and resource parts on GitHub's REST description (or
// the JSON or YAML file named by ZARVANE_OPENAPI_BENCH_FILE): every operation component,
// usage list and page and every resource component, usage list and page collected and
// rendered in memory, as a run with separate pages makes them.
#include <benchmark/benchmark.h>

#include <memory>

#include "code_morph/src/astro_project.h"
#include "foundation/src/memory_file_system.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_generator_doc_html/src/operation_pages.h"
#include "openapi_generator_doc_html/src/resource.h"
#include "bench_document.h"

namespace {

using zarvane::openapi::OpenAPIReadResult;
namespace doc = zarvane::openapi_generator::doc_html;

// Collects and renders the parts; gives the number of bytes of text they make.
std::size_t renderParts(doc::Context& context) {
  zarvane::MemoryFileSystem files;
  zarvane::code_morph::astro::Project project(&files);
  project.setPath("/out");
  doc::PartList parts;
  doc::addOperationComponentParts(&context, project, std::nullopt, parts);
  doc::addResourceComponentParts(&context, project, std::nullopt, parts);
  doc::addOperationPageParts(&context, project, std::nullopt, parts);
  doc::addResourcePageParts(&context, project, std::nullopt, parts);
  for (auto& part : parts) part->collectData();
  for (auto& part : parts) part->generateCode();
  std::size_t bytes = 0;
  for (const auto& [path, file] : project.files()) bytes += file->text().size();
  return bytes;
}

void operationAndResourceParts(benchmark::State& state) {
  const OpenAPIReadResult* read = benchDocument();
  if (!read) return state.SkipWithError("document not found");
  const auto configuration = zarvane::jv::readString("{operations: separate, resources: separate}",
                                                     zarvane::FileFormat::YAML);
  doc::Context context;
  context.configuration().fromJV(configuration->root());
  context.setOpenAPI(read->api.get(), benchPointers());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = renderParts(context);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(operationAndResourceParts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
