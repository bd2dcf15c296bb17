#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "fake_data/src/fake_data.h"
#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/generator.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"

namespace zarvane::jv_generator::testing {

// An OpenAPI 3.1 document whose component schemas are the given JSON object's members.
struct SchemaDocument {
  explicit SchemaDocument(std::unique_ptr<openapi::OpenAPIReadResult> whole) : read(std::move(whole)) {}
  explicit SchemaDocument(std::string_view schemasJson)
      : read(openapi::checkedReadFromString(
            std::string(R"({"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {},
                            "components": {"schemas": )") +
                std::string(schemasJson) + "}}",
            FileFormat::JSON)) {}
  // A whole document read from a file.
  static SchemaDocument fromFile(const std::string& path) {
    return SchemaDocument(openapi::checkedReadFromFile(path));
  }
  const openapi::Schema* schema(std::string_view name) const { return read->api->components()->schema(name); }

  std::unique_ptr<openapi::OpenAPIReadResult> read;
};

// One schema named "S".
inline SchemaDocument oneSchema(std::string_view schemaJson) {
  return SchemaDocument(std::string(R"({"S": )") + std::string(schemaJson) + "}");
}

// Both random sources seeded, so that a failing case repeats.
inline Generator seededGenerator(const openapi::Schema* schema, std::uint32_t seed = 20251213) {
  fake_data::seed(seed);
  return Generator(schema, seed);
}

// The value as JSON text, as the data generator writes it.
inline std::string jsonText(std::unique_ptr<jv::JV> value) {
  jv::JVDoc written;
  written.setRoot(std::move(value));
  std::string text;
  jv::writeString(written, text, FileFormat::JSON);
  return text;
}

}  // namespace zarvane::jv_generator::testing
