// Reads each document into the OpenAPI model and writes it back through the model writer,
// as a rewrite of a file does, timing both steps:
//   bench_model_rewrite IN OUT [IN OUT ...]
// OUT's extension chooses its format. Documents with problems are rewritten all the same
// (the problems are counted); a document that cannot be read or written is reported and
// makes the status 1. bench/openapi/rewrite_corpus.sh runs it over published descriptions.
// Without arguments there is nothing to do.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::filesystem::path in = argv[index];
    const std::filesystem::path out = argv[index + 1];
    try {
      const auto readStart = std::chrono::steady_clock::now();
      const auto result = zarvane::openapi::uncheckedReadFromFile(in, "");
      const double read = secondsSince(readStart);
      const auto writeStart = std::chrono::steady_clock::now();
      zarvane::openapi::writeToFile(result.get(), out);
      const double write = secondsSince(writeStart);
      std::cout << in.string() << " -> " << out.string() << ": read " << read << " s, write " << write << " s, "
                << result->issues.size() << " issues\n";
    } catch (const std::exception& error) {
      std::cout << in.string() << " -> " << out.string() << ": FAILED: " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}
