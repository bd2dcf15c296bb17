// Feeds arbitrary bytes to the OpenAPI reader and the text extraction behind it: a text
// whose first non-blank byte opens a JSON object or array is read as JSON, any other as
// YAML. Reading must give a model (problems left in the result) or raise the JSON or YAML
// reader's error; extraction must walk whatever model results. Never a crash, a leak,
// undefined behaviour or runaway memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"
#include "jv/src/json_reader_error.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/yaml_reader.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi_i18n/src/extract.h"
#include "openapi_i18n/src/visitor_handler.h"

namespace {

zarvane::FileFormat formatOf(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  const bool json = first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
  return json ? zarvane::FileFormat::JSON : zarvane::FileFormat::YAML;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto read = openapi::readFromString(text, formatOf(text));
    jv::JVDoc texts;
    openapi_i18n::VisitorHandler handler([&read](const openapi::Node* node, const std::string& field,
                                                 const std::string& text, openapi_i18n::VisitorHandler::TextPlace place) {
      return openapi_i18n::textKey(*read, node, field, text, place);
    });
    openapi::visitNodes(read->api.get(), handler);
    handler.storeInto(*texts.setRoot(jv::JV::Type::Object));
  } catch (const jv::JSONReaderError&) {
  } catch (const jv::yaml::YAMLReaderError&) {
  }
  return 0;
}
