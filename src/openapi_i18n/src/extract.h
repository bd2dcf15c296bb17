#pragma once

#include <memory>
#include <optional>
#include <string>

#include "openapi_i18n/src/visitor_handler.h"

namespace zarvane::openapi {
class Node;
struct OpenAPIReadResult;
}

namespace zarvane::openapi_i18n {

// The key of a node's text in the text file: the JSON Pointer of that very text in the
// source, so that every key names a text there: the own texts of an object read in place of a
// "$ref" are keyed where they stand, in the object the reference leads to, and those beside
// the "$ref" in the "$ref" object. A text the node holds without its source holding it (a
// default) has none and is not taken. A node that was not read from the document (the
// default info of a document without one) has no pointer; its texts go under the empty key.
std::optional<std::string> textKey(const openapi::OpenAPIReadResult& read, const openapi::Node* node,
                                   const std::string& field, const std::string& text,
                                   VisitorHandler::TextPlace place);

// Extracts the translatable texts of an OpenAPI document into one flat JSON object from
// the JSON Pointer of each text in the source document to the text, members in byte order.
class Extract {
 public:
  Extract();
  ~Extract();

  void setInputPath(std::string path);
  // Empty: standard output.
  void setOutputPath(std::string path);

  // Reads the input (problems of the document do not stop it), collects the texts and
  // writes them. The output file is replaced only by the complete text; one that cannot
  // be written raises "Failed to open file for writing: {path} ({reason})". The document read stays until
  // the extract goes.
  void process();

 private:
  std::string inputPath_;
  std::string outputPath_;
  // Kept with the extract, so that a command ending after it can leave both to the end of
  // the process.
  std::unique_ptr<openapi::OpenAPIReadResult> read_;
};

}  // namespace zarvane::openapi_i18n
