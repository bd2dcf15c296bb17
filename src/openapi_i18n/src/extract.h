#pragma once

#include <memory>
#include <string>

namespace zarvane::openapi {
struct OpenAPIReadResult;
}

namespace zarvane::openapi_i18n {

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
  // be written raises "Failed to open output file {path}". The document read stays until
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
