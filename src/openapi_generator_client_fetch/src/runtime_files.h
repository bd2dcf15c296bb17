#pragma once

#include "code_morph/src/typescript_project.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator::client_fetch {

// A part that fills one whole file.
class FilePart : public Part {
 public:
  explicit FilePart(code_morph::typescript::SourceFile* file) : file_(file) {}

 protected:
  code_morph::typescript::SourceFile* file_;
};

// src/utils.ts: the fixed runtime helpers every action uses.
class UtilsFile : public FilePart {
 public:
  using FilePart::FilePart;
  void generateCode() override;
};

// src/index.ts: the library's public names.
class IndexFile : public FilePart {
 public:
  using FilePart::FilePart;
  void generateCode() override;
};

}  // namespace zarvane::openapi_generator::client_fetch
