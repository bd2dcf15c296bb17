#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/src/file_format.h"
#include "foundation/src/file_text.h"
#include "jv/src/io_options.h"

// Reading and writing documents as JSON or YAML: streams, strings and files.
namespace zarvane::jv {

class JV;
class JVDoc;

// JSON for ".json", YAML for ".yaml" and ".yml" (letter case ignored), else none.
std::optional<FileFormat> guessFormat(const std::filesystem::path& path);
// The format a document file is read in where its text decides for a name without a known
// extension (FileReadOptions::formatFromText): the extension's, else the text's.
FileFormat documentFormat(const std::filesystem::path& path, std::string_view text);
// ".json" or ".yaml".
const char* extensionForFormat(FileFormat format);

// Malformed JSON raises JSONReaderError; a YAML stream without a document gives null.
std::unique_ptr<JVDoc> readStream(std::istream& in, const StreamReadOptions& options);
std::unique_ptr<JVDoc> readStream(std::istream& in, FileFormat format);
std::unique_ptr<JVDoc> readString(std::string_view text, const StreamReadOptions& options);
std::unique_ptr<JVDoc> readString(std::string_view text, FileFormat format);

// The document must have a root. The format-only forms indent by 2 and keep the
// document's recorded key order.
void writeStream(const JVDoc& doc, std::ostream& out, const StreamWriteOptions& options);
void writeStream(const JVDoc& doc, std::ostream& out, FileFormat format);
// Hands the document's text to consume in pieces as it is made; a writer's failure
// (JSONWriterError, the YAML writer's errors) may come after some pieces.
void writeText(const JVDoc& doc, const StreamWriteOptions& options, const TextConsumer& consume);
// text is replaced by the document's text.
void writeString(const JVDoc& doc, std::string& text, const StreamWriteOptions& options);
void writeString(const JVDoc& doc, std::string& text, FileFormat format);

// A document file as read: its values, its format and the text they were read from.
struct ReadDocument {
  std::unique_ptr<JVDoc> doc;
  FileFormat format;
  FileText text;
};

// "Cannot open file: {path}", "Unsupported file format: {path}" (unless the options read the
// format from the text), or the reader's error prefixed with the path.
ReadDocument readDocument(const std::filesystem::path& path, const FileReadOptions& options = {});
std::pair<std::unique_ptr<JVDoc>, FileFormat> readFileAndFormat(const std::filesystem::path& path,
                                                                const FileReadOptions& options = {});
// Inside the trace span "jvReadFile".
std::unique_ptr<JVDoc> readFile(const std::filesystem::path& path, const FileReadOptions& options);
std::unique_ptr<JVDoc> readFile(const std::filesystem::path& path);

// The text is written as it is made into a temporary file beside the file, which replaces
// it once complete, so a failure leaves the old file as it was. "Unsupported file format:
// {path}" for an unknown extension, "Failed to open file for writing: {path} ({reason})" when it
// cannot be written.
void writeFile(const JVDoc& doc, const std::filesystem::path& path, const FileWriteOptions& options);
void writeFile(const JVDoc& doc, const std::filesystem::path& path);

// Finds the objects below node whose only member is "$ref" and stores for each what the
// loader gives for its text (a document, or null).
void resolveReferences(JV& node, const RefLoader& loader,
                       std::unordered_map<JV*, std::unique_ptr<JVDoc>>& found);

}  // namespace zarvane::jv
