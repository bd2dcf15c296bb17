#include "openapi_i18n/src/extract.h"

#include <iostream>
#include <utility>

#include "foundation/src/atomic_file.h"
#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi_i18n/src/visitor_handler.h"

namespace zarvane::openapi_i18n {

Extract::Extract() = default;

void Extract::setInputPath(std::string path) { inputPath_ = std::move(path); }

void Extract::setOutputPath(std::string path) { outputPath_ = std::move(path); }

void Extract::process() {
  auto readSpan = telemetry::startSpan("read");
  const auto read = openapi::uncheckedReadFromFile(inputPath_);
  readSpan->end();

  jv::JVDoc texts;
  jv::JV* target = texts.setRoot(jv::JV::Type::Object);
  auto extractSpan = telemetry::startSpan("extract");
  // A node that was not read from the document (the default info of a document without
  // one) has no pointer; its texts go under the empty key.
  VisitorHandler handler(target, [&read](const openapi::Node* node, const std::string& field) {
    return read->jsonPointer(node, field).value_or(std::string());
  });
  openapi::visitNodes(read->api.get(), handler);
  extractSpan->end();

  auto writeSpan = telemetry::startSpan("write");
  std::string text;
  jv::writeString(texts, text, jv::StreamWriteOptions{FileFormat::JSON, 2, jv::defaultSortedPropertiesFactory});
  if (outputPath_.empty()) {
    std::cout << text << std::flush;
  } else {
    replaceFileContents(outputPath_, text, "Failed to open output file ");
  }
}

}  // namespace zarvane::openapi_i18n
