#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"
#include "openapi/src/components.h"
#include "openapi/src/http_method.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/reader_result.h"
#include "openapi_generator_doc_html/src/site_resources.h"

namespace zarvane::openapi_generator::doc_html::testing {

// The places of the read document's nodes, as a run gives them to the site.
inline PointerFunc pointersOf(const openapi::OpenAPIReadResult& read) {
  return [&read](const openapi::Node* node) { return read.jsonPointer(node).value_or(""); };
}

// A document read from YAML text or from a file beside the tests; reading problems fail.
struct TestDocument {
  explicit TestDocument(std::string_view yaml) : read(openapi::checkedReadFromString(yaml, FileFormat::YAML)) {}
  static TestDocument fromFile(std::string_view name) {
    return TestDocument(openapi::checkedReadFromFile(std::string(ZARVANE_TEST_DATA) + "/" + std::string(name)));
  }

  const openapi::OpenAPI* api() const { return read->api.get(); }
  const openapi::Schema* schema(std::string_view name) const { return read->api->components()->schema(name); }
  // The record of "method path", e.g. "post /pets".
  openapi::OperationInfo operation(std::string_view methodAndPath) const {
    for (const auto& info : openapi::OperationIterator(api())) {
      if (openapi::operationMethodToString(info.method) + " " + info.path == methodAndPath) return info;
    }
    ADD_FAILURE() << "no operation " << methodAndPath;
    return {};
  }

  std::unique_ptr<openapi::OpenAPIReadResult> read;

 private:
  explicit TestDocument(std::unique_ptr<openapi::OpenAPIReadResult> result) : read(std::move(result)) {}
};

// A 3.1 document with the given YAML under "components: schemas:" (indented by 4).
inline TestDocument schemaDocument(std::string_view schemas) {
  return TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n" +
                      std::string(schemas));
}

}  // namespace zarvane::openapi_generator::doc_html::testing
