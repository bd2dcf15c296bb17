#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

// The file that the environment variable `variable` names, else GitHub's REST description in
// the folder of published documents that ZARVANE_PUBLISHED names (scripts/bench.sh installs
// the description there and sets the variable). Says how to get it when it is not there.
inline std::filesystem::path publishedDocument(const char* variable) {
  std::filesystem::path path;
  if (const char* named = std::getenv(variable)) {
    path = named;
  } else if (const char* folder = std::getenv("ZARVANE_PUBLISHED")) {
    path = std::filesystem::path(folder) / "node_modules/@octokit/openapi/generated/api.github.com.json";
  }
  if (!std::filesystem::exists(path)) {
    std::cerr << "no document at '" << path.string() << "': run the bench through scripts/bench.sh, which installs "
              << "GitHub's REST description, or name a file in " << variable << "\n";
  }
  return path;
}

// The same document for a benchmark: an empty path, with the benchmark marked skipped, when it
// is not there.
inline std::filesystem::path publishedDocumentOrSkip(benchmark::State& state, const char* variable) {
  std::filesystem::path path = publishedDocument(variable);
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("the published document is not there (see standard error)");
    path.clear();
  }
  return path;
}
