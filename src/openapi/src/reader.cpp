#include "openapi/src/reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "foundation/src/literals.h"
#include "foundation/src/telemetry.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_version.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

Parser::Parser(const SchemaDialectRegistry* dialects, const SchemaFormatRegistry* formats)
    : readResult(std::make_unique<OpenAPIReadResult>()), dialects(dialects), formats(formats) {}

Parser::~Parser() = default;

std::unique_ptr<OpenAPIReadResult> Parser::result() { return std::move(readResult); }

void Parser::fromFile(const std::filesystem::path& path) {
  // A document may come through a pipe, whose name tells nothing of its format.
  jv::ReadDocument read = jv::readDocument(path, jv::FileReadOptions{.formatFromText = true});
  readResult->doc = std::move(read.doc);
  readResult->sourceText = std::make_unique<FileText>(std::move(read.text));
  // Anything but an object root is the root reader's issue; an object that is not an
  // OpenAPI 3 document is refused before any of it is read as one.
  if (const jv::JV* root = readResult->doc ? readResult->doc->root() : nullptr; root != nullptr && isObject(root)) {
    requireOpenAPI3(*root, path.string());
  }
  readResult->path = path;
  std::error_code unknownSize;
  const auto size = std::filesystem::file_size(path, unknownSize);
  sourceSize = unknownSize ? 0 : static_cast<std::size_t>(size);
  fromJV();
}

void Parser::fromString(std::string_view text, FileFormat format) {
  readResult->doc = jv::readString(text, format);
  sourceSize = text.size();
  fromJV();
}

void Parser::fromStream(std::istream& in, FileFormat format) {
  readResult->doc = jv::readStream(in, format);
  sourceSize = 0;
  fromJV();
}

void Parser::fromJV() {
  auto span = telemetry::startSpan("parseJV");
  // The model is what the document says: none of its nodes is changed yet.
  const Node::ReadingScope reading;
  readResult->mappings.clear();
  readResult->readInPlaceFrom.clear();
  // Descriptions hold one mapped node per 60 (compact YAML) to 200 bytes of text: room for
  // one per 48 spares the mappings a copy as they grow, and room never filled costs no
  // memory the system hands out.
  constexpr std::size_t bytesPerMappedNode = 48;
  readResult->mappings.reserve(sourceSize / bytesPerMappedNode);
  readResult->api = std::make_unique<OpenAPI>();
  OpenAPI* api = readResult->api.get();
  placeholder = std::make_unique<Schema>(api->components());
  UnresolvedRefsCleanuper cleanup(this);
  readOpenAPI(readResult->doc ? readResult->doc->root() : nullptr, api);
}

void Parser::endReading() {
  pendingSchemaRefs.clear();
  otherFileReferences.clear();
  inlined.clear();
  readInPlace.clear();
  callbacksRead.clear();
  std::apply([](auto&... indexes) { (indexes.clear(), ...); }, componentsRead);
  placeholder.reset();
  is30 = false;
  dialectInForce = nullptr;
}

void Parser::addIssue(const Node* node, const jv::JV* value, std::string message) {
  auto& issues = readResult->issues;
  // A value that is no object is refused by each member asked of it: once tells it.
  if (value != nullptr && !issues.empty() && issues.back().value == value && issues.back().message == message) {
    return;
  }
  issues.emplace_back(node, value, std::move(message));
}

bool Parser::expectObject(const Node* node, const jv::JV* value) {
  if (isObject(value)) return true;
  addIssue(node, value, "Expected an object");
  return false;
}

void Parser::addIssue(const Node* node, const jv::JVError& error) {
  referenceUnread_ = referenceUnread_ || dynamic_cast<const RefusedReference*>(&error) != nullptr;
  addIssue(node, error.node, error.what());
}

bool Parser::refusesReference(const jv::JV* value, const Node* node, std::string_view what) {
  if (!isReferenceObject(value)) {
    return false;
  }
  referenceUnread_ = true;
  addIssue(node, value, referenceRefusal(what, value));
  return true;
}

bool Parser::refusesEntryReference(const jv::JV* entry, const Node* node, std::string_view key) {
  return isReferenceObject(entry) && refusesReference(entry, node, fmt::format("An entry of '{}'", key));
}

void Parser::checkIssues(const std::filesystem::path* file, std::string_view unknownFormatsHint) const {
  const auto& issues = readResult->issues;
  if (issues.empty()) {
    return;
  }
  // A command reading several files says which one the problems are in.
  std::string report = file ? fmt::format("Problems in {}:\n", file->string()) : std::string();
  bool unknownFormat = false;
  for (const Issue& issue : issues) {
    const bool ofFormat = issue.message.starts_with(unknownFormatPrefix);
    // The refusal a published description meets most, once per place among many lines:
    // each names the file it is in.
    const std::string in = ofFormat && file ? " in " + file->string() : std::string();
    fmt::format_to(std::back_inserter(report), "{}{} at ({}, {})\n", withVisibleNul(issue.message), in,
                   issue.pos.line, issue.pos.column);
    unknownFormat = unknownFormat || ofFormat;
  }
  if (unknownFormat) {
    report += unknownFormatsHint;
  }
  throw std::runtime_error(report);
}

void Parser::forgetSubtree(const Node* subtree, const Node* survivor) {
  auto inside = [subtree](const Node* node) {
    for (; node != nullptr; node = node->parent()) {
      if (node == subtree) {
        return true;
      }
    }
    return false;
  };
  readResult->mappings.eraseIf([&](const auto& entry) { return inside(entry.first); });
  std::erase_if(pendingSchemaRefs, [&](const PendingSchemaRef& pending) { return inside(pending.reference); });
  std::erase_if(readInPlace, [&](const auto& entry) { return inside(entry.second); });
  for (Issue& issue : readResult->issues) {
    if (inside(issue.node)) {
      issue.node = survivor;
    }
  }
}

}  // namespace zarvane::openapi
