// Five values of every component schema of an OpenAPI document (GitHub's REST description
// unless ZARVANE_SAMPLE_DOCUMENT names another), each schema from a fresh generator as
// `generate data -n 5` makes them, but with both random sources seeded and the texts made
// reproducible: one line per schema on standard output, the values or the refusal, so that
// two builds' values compare byte for byte (build this file in each and diff the outputs).
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "fake_data/src/fake_data.h"
#include "jv/src/jv.h"
#include "jv_generator/src/generator.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "openapi_generator_data/src/value_stream.h"
#include "published_document.h"

using namespace zarvane;

int main() {
  const auto read = openapi::uncheckedReadFromFile(publishedDocument("ZARVANE_SAMPLE_DOCUMENT"), "");
  for (const auto& [name, node] : read->api->components()->schemas()) {
    const auto* schema = read->api->components()->schema(name);
    const fake_data::Reproducible sameTexts(1);
    std::cout << name << '\t';
    try {
      jv_generator::Generator generator;
      generator.setSchema(schema);
      for (int i = 0; i < 5; ++i) {
        std::string text = openapi_generator::data::valueText(generator.generate(), FileFormat::JSON);
        std::ranges::replace(text, '\n', ' ');
        std::cout << text << '\t';
      }
    } catch (const std::exception& error) {
      std::cout << "ERROR " << error.what();
    }
    std::cout << '\n';
  }
}
