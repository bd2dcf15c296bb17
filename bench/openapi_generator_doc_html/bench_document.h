#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "published_document.h"

// The document the documentation site benchmarks work on: GitHub's REST description, or
// the JSON or YAML file named by ZARVANE_OPENAPI_BENCH_FILE; null when it is missing.
inline const zarvane::openapi::OpenAPIReadResult* benchDocument() {
  static const std::unique_ptr<zarvane::openapi::OpenAPIReadResult> read =
      []() -> std::unique_ptr<zarvane::openapi::OpenAPIReadResult> {
    const std::filesystem::path path = publishedDocument("ZARVANE_OPENAPI_BENCH_FILE");
    if (!std::filesystem::exists(path)) return nullptr;
    auto result = zarvane::openapi::uncheckedReadFromFile(path, "");
    std::cerr << path << ", " << result->issues.size() << " issues\n";
    return result;
  }();
  return read.get();
}

// The places of the bench document's nodes, as a run gives them to the site.
inline std::function<std::string(const zarvane::openapi::Node*)> benchPointers() {
  return [](const zarvane::openapi::Node* node) { return benchDocument()->jsonPointer(node).value_or(""); };
}
