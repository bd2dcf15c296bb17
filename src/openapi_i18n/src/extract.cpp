#include "openapi_i18n/src/extract.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/src/atomic_file.h"
#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_i18n/src/visitor_handler.h"

namespace zarvane::openapi_i18n {

namespace {

// The texts are keyed by where they stand in the document; in something that is no OpenAPI
// object they would all fall under the default info's empty key.
void checkIsOpenAPIObject(const jv::JVDoc* doc, const std::string& path) {
  const jv::JV* root = doc ? doc->root() : nullptr;
  if (root == nullptr || root->type() != jv::JV::Type::Object) {
    throw std::runtime_error("Cannot extract texts from " + path + ": the document root is not an object");
  }
  const jv::JV* info = root->property("info");
  if (info != nullptr && info->type() != jv::JV::Type::Object) {
    throw std::runtime_error("Cannot extract texts from " + path + " at line " + std::to_string(info->pos.line) +
                             ", column " + std::to_string(info->pos.column) + ": \"info\" is not an object");
  }
}

// Unknown formats are listed among the problems of a document refused, but are not why:
// i18n takes no configuration file to declare them in.
constexpr std::string_view unknownFormatsHint =
    "\nThe unknown formats above do not stop i18n, and it takes no configuration file to declare\n"
    "them: mend the other problems, then run zarvane i18n FILE --output TEXTS.json again.\n";

}  // namespace

std::optional<std::string> textKey(const openapi::OpenAPIReadResult& read, const openapi::Node* node,
                                   const std::string& field, const std::string& text,
                                   VisitorHandler::TextPlace place) {
  // A text beside a "$ref" stands in the "$ref" object, which an object read in its place
  // has as its value.
  const jv::JV* value =
      place == VisitorHandler::TextPlace::BesideReference ? read.valueOf(node) : read.membersValueOf(node);
  if (value == nullptr) {
    return std::string();
  }
  const jv::JV* member = value->type() == jv::JV::Type::Object ? value->property(field) : nullptr;
  if (member == nullptr || member->type() != jv::JV::Type::String || member->string() != text) {
    return std::nullopt;
  }
  std::string key;
  jv::jpointerMake(key, value->pointer(), field);
  return key;
}

Extract::Extract() = default;

Extract::~Extract() = default;

void Extract::setInputPath(std::string path) { inputPath_ = std::move(path); }

void Extract::setOutputPath(std::string path) { outputPath_ = std::move(path); }

void Extract::process() {
  auto readSpan = telemetry::startSpan("read");
  read_ = openapi::uncheckedReadFromFile(inputPath_, unknownFormatsHint);
  readSpan->end();
  checkIsOpenAPIObject(read_->doc.get(), inputPath_);

  jv::JVDoc texts;
  jv::JV* target = texts.setRoot(jv::JV::Type::Object);
  auto extractSpan = telemetry::startSpan("extract");
  VisitorHandler handler([this](const openapi::Node* node, const std::string& field, const std::string& text,
                                VisitorHandler::TextPlace place) { return textKey(*read_, node, field, text, place); });
  openapi::visitNodes(read_->api.get(), handler);
  handler.storeInto(*target);
  extractSpan->end();

  auto writeSpan = telemetry::startSpan("write");
  const jv::StreamWriteOptions options{FileFormat::JSON, 2, jv::defaultSortedPropertiesFactory};
  if (outputPath_.empty()) {
    std::string text;
    jv::writeString(texts, text, options);
    std::cout << text << std::flush;
  } else {
    // Written as it is made, into the file that replaces the output once complete.
    FileReplacement file(outputPath_);
    jv::writeText(texts, options, [&file](std::string_view piece) { file.write(piece); });
    file.commit();
  }
}

}  // namespace zarvane::openapi_i18n
