#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"
#include "jv/src/sorted_properties.h"

namespace zarvane::jv {

class JVDoc;

// Loads the document a lone "$ref" names (the text exactly as written), or null.
using RefLoader = std::function<std::unique_ptr<JVDoc>(const std::string&)>;

// Takes a text piece by piece as a writer makes it; the pieces in order are the whole text.
using TextConsumer = std::function<void(std::string_view)>;

struct StreamReadOptions {
  FileFormat format = FileFormat::JSON;
  // Empty: references are left as they are.
  RefLoader refLoader;
};

struct StreamWriteOptions {
  FileFormat format = FileFormat::JSON;
  // JSON: 0 is compact, else the indentation width; the YAML writer has its own bounds.
  std::uint32_t indent = 2;
  // Empty: each object in the document's recorded source order.
  PropertyFactory propertyFactory;
  // YAML: every number read from text is written as its author spelled it ("1e3", "0123"),
  // for a document written back in the format it was read from, whose readers then read
  // what they read before; otherwise only spellings every YAML reader takes alike are kept.
  bool keepNumberSpellings = false;
};

struct FileReadOptions {
  // None: from the file's extension.
  std::optional<FileFormat> format = std::nullopt;
  // A name without a known extension (a pipe's, such as /dev/fd/63 or /dev/stdin) is read by
  // its text: JSON when it begins with "{" or "[" after white space, YAML otherwise. Without
  // it such a name is refused as of an unsupported format.
  bool formatFromText = false;
};

struct FileWriteOptions {
  // None: from the file's extension.
  std::optional<FileFormat> format = std::nullopt;
  std::uint32_t indent = 2;
  PropertyFactory propertyFactory;
};

}  // namespace zarvane::jv
