/*
 * Reads and writes documents as JSON or YAML, with streams, strings and files as ends. Reading
 * settles the format and then hands the text to the reader for it; with a loader set, the stream
 * route also collects the objects that are pure "$ref" references and fills them with the loaded
 * content. All writing passes through writeText, which gives pieces of text to a consumer. Strings
 * gather those pieces, streams receive the gathered string, and files take them through a
 * replacement that is committed last.
 */
#include "jv/src/jv_io.h"

#include <fstream>
#include <streambuf>
#include <sstream>
#include <stdexcept>

#include "foundation/src/assertions.h"
#include "foundation/src/atomic_file.h"
#include "foundation/src/strings.h"
#include "foundation/src/telemetry.h"
#include "jv/src/json_reader.h"
#include "jv/src/json_writer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_writing.h"

namespace zarvane::jv {

namespace {

// Replaces each object of found that has a document by a copy of that document's root.
void inlineReferences(std::unordered_map<JV*, std::unique_ptr<JVDoc>>& found) {
  // The order of the map does not matter: a recorded object holds only its "$ref" string, so none
  // lies inside another and changing one leaves the other pointers valid. References within the
  // copied content are not followed.
  for (auto& [object, loaded] : found) {
    // Where the loader gave no document, the object keeps its "$ref".
    if (!loaded) continue;
    // cloneTo keeps members that the source lacks, so "$ref" has to go first or it would stay
    // beside the copies. With a loaded {"x":1}, {"$ref":"a"} becomes {"x":1}.
    object->removeProperty("$ref");
    loaded->root()->cloneTo(*object);
  }
}

// JSON when the text begins with "{" or "[" after white space, YAML otherwise.
FileFormat formatOfText(std::string_view text) {
  // For "  [1]" the first index is 2 and the "[" there means JSON; a bare 12 counts as YAML. Empty
  // or blank text gives npos, which is tested before the text is indexed, and is YAML as well.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[') ? FileFormat::JSON
                                                                                        : FileFormat::YAML;
}

// The text, when given, decides for a name without a known extension.
FileFormat formatOf(const std::filesystem::path& path, const std::optional<FileFormat>& chosen,
                    std::optional<std::string_view> text = std::nullopt) {
  // An explicit choice wins over the extension, and the extension over the text. Without any of
  // the three the name is refused.
  if (chosen) return *chosen;
  if (auto guessed = guessFormat(path)) return *guessed;
  if (text) return formatOfText(*text);
  throw std::runtime_error("Unsupported file format: " + path.string());
}

}  // namespace

FileFormat documentFormat(const std::filesystem::path& path, std::string_view text) {
  return formatOf(path, std::nullopt, text);
}

namespace {

// Only a regular file or a pipe ends: a device such as /dev/zero, reached through a name that
// looks like a document, would be read forever.
void refuseEndlessKinds(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload does not throw, so a missing or unreadable path passes this check and
  // is left to the code that opens it. status follows symbolic links, so a link to a device is
  // refused like the device itself.
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  const char* kind = nullptr;
  switch (type) {
    case std::filesystem::file_type::character: kind = "a character device"; break;
    case std::filesystem::file_type::block: kind = "a block device"; break;
    case std::filesystem::file_type::socket: kind = "a socket"; break;
    default: return;
  }
  throw std::runtime_error("Cannot open file: " + path.string() + " (" + kind + ", not a file or a pipe)");
}

// An input stream over text held elsewhere, read where it lies.
class TextStreamBuffer : public std::streambuf {
 public:
  // The text must outlive the buffer, which only points into it. setg wants a mutable pointer,
  // hence the cast, but nothing here writes through it. The inherited underflow reports the end of
  // input once the text is used up.
  explicit TextStreamBuffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

// A file cut short by another process while it is read reads as zeros past its new end:
// whatever the reader made of them, the cut is what is reported.
std::unique_ptr<JVDoc> readFileText(FileText& file, FileFormat format, const std::filesystem::path& path) {
  try {
    std::unique_ptr<JVDoc> doc;
    if (format == FileFormat::JSON) {
      // Its memory let go behind the reader.
      doc = readJsonText(file.text(), [&file](std::size_t passed) { file.release(passed); });
    } else {
      TextStreamBuffer buffer(file.text());
      std::istream in(&buffer);
      doc = readStream(in, format);
    }
    // The cut is checked after success and after failure alike, since zeros at the end may either
    // parse or raise an error. A reader's error passes on unchanged only when the file stayed
    // whole; otherwise control falls through to the throw at the end.
    if (!file.cutShort()) return doc;
  } catch (...) {
    if (!file.cutShort()) throw;
  }
  throw std::runtime_error("File cut short while it was read: " + path.string());
}

}  // namespace

std::optional<FileFormat> guessFormat(const std::filesystem::path& path) {
  // Only the last extension counts, in either letter case: "a.yaml.JSON" is JSON. A file named
  // just ".json" has no extension for std::filesystem, so it yields no guess.
  const std::string extension = asciiToLower(path.extension().string());
  if (extension == ".json") return FileFormat::JSON;
  if (extension == ".yaml" || extension == ".yml") return FileFormat::YAML;
  return std::nullopt;
}

const char* extensionForFormat(FileFormat format) {
  switch (format) {
    case FileFormat::JSON: return ".json";
    case FileFormat::YAML: return ".yaml";
  }
  ZARVANE_UNREACHABLE();
}

std::unique_ptr<JVDoc> readStream(std::istream& in, const StreamReadOptions& options) {
  std::unique_ptr<JVDoc> doc;
  switch (options.format) {
    case FileFormat::JSON: doc = readJsonStream(in); break;
    case FileFormat::YAML: doc = yaml::readYamlStream(in); break;
    default: ZARVANE_UNREACHABLE();
  }
  if (options.refLoader && doc && doc->root()) {
    std::unordered_map<JV*, std::unique_ptr<JVDoc>> found;
    // The search ends before any object is changed, because its stack holds raw pointers into the
    // tree that inlining could leave dangling.
    resolveReferences(*doc->root(), options.refLoader, found);
    inlineReferences(found);
  }
  return doc;
}

std::unique_ptr<JVDoc> readStream(std::istream& in, FileFormat format) {
  return readStream(in, StreamReadOptions{format, {}});
}

std::unique_ptr<JVDoc> readString(std::string_view text, const StreamReadOptions& options) {
  // Plain JSON is parsed straight from the text. With a loader the stream route is needed, since
  // references are resolved there.
  if (options.format == FileFormat::JSON && !options.refLoader) return readJsonText(text);
  TextStreamBuffer buffer(text);
  std::istream in(&buffer);
  return readStream(in, options);
}

std::unique_ptr<JVDoc> readString(std::string_view text, FileFormat format) {
  return readString(text, StreamReadOptions{format, {}});
}

void writeText(const JVDoc& doc, const StreamWriteOptions& options, const TextConsumer& consume) {
  switch (options.format) {
    case FileFormat::JSON: {
      JSONWriter writer;
      writer.setIndentSize(options.indent);
      // An empty factory is not passed on, so the writer keeps its own default.
      if (options.propertyFactory) writer.setPropertyFactory(options.propertyFactory);
      writer.setOutputConsumer(consume);
      writer.write(doc);
      return;
    }
    case FileFormat::YAML: writeYaml(doc, options, consume); return;
  }
  ZARVANE_UNREACHABLE();
}

void writeString(const JVDoc& doc, std::string& text, const StreamWriteOptions& options) {
  // The pieces gather in a local string, so an exception from the writer leaves the caller's text
  // as it was.
  std::string made;
  writeText(doc, options, [&made](std::string_view piece) { made.append(piece); });
  text = std::move(made);
}

void writeString(const JVDoc& doc, std::string& text, FileFormat format) {
  writeString(doc, text, StreamWriteOptions{format, 2, {}});
}

// The whole text is made before anything reaches the stream, so a refused document (bad
// indentation, text that is not UTF-8) leaves the stream untouched.
void writeStream(const JVDoc& doc, std::ostream& out, const StreamWriteOptions& options) {
  std::string text;
  writeString(doc, text, options);
  out << text;
}

void writeStream(const JVDoc& doc, std::ostream& out, FileFormat format) {
  writeStream(doc, out, StreamWriteOptions{format, 2, {}});
}

ReadDocument readDocument(const std::filesystem::path& path, const FileReadOptions& options) {
  // This has to come before the read, which might not end on such a device.
  refuseEndlessKinds(path);
  try {
    FileText text = FileText::read(path);
    // The content is consulted only when formatFromText is set; otherwise an unknown extension
    // without a chosen format raises an error here.
    const FileFormat format =
        formatOf(path, options.format, options.formatFromText ? std::optional(text.text()) : std::nullopt);
    std::unique_ptr<JVDoc> doc = readFileText(text, format, path);
    return ReadDocument{std::move(doc), format, std::move(text)};
  } catch (const JSONReaderError& error) {
    // The readers work on text and do not know the file, so their errors are raised again with the
    // same reason and position plus the path.
    throw JSONReaderError(error.reason(), error.pos, path.string());
  } catch (const yaml::YAMLReaderError& error) {
    throw yaml::YAMLReaderError(error.reason(), error.pos, path.string());
  }
}

std::pair<std::unique_ptr<JVDoc>, FileFormat> readFileAndFormat(const std::filesystem::path& path,
                                                                const FileReadOptions& options) {
  ReadDocument read = readDocument(path, options);
  return {std::move(read.doc), read.format};
}

std::unique_ptr<JVDoc> readFile(const std::filesystem::path& path, const FileReadOptions& options) {
  auto span = telemetry::startSpan("jvReadFile");
  return readFileAndFormat(path, options).first;
}

std::unique_ptr<JVDoc> readFile(const std::filesystem::path& path) { return readFileAndFormat(path).first; }

void writeFile(const JVDoc& doc, const std::filesystem::path& path, const FileWriteOptions& options) {
  // The format is settled first, so an unsupported name fails before a replacement is begun.
  const FileFormat format = formatOf(path, options.format);
  FileReplacement file(path);
  writeText(doc, StreamWriteOptions{format, options.indent, options.propertyFactory},
            [&file](std::string_view piece) { file.write(piece); });
  // Reached only when the whole document has been written; an exception from the writer skips the
  // commit.
  file.commit();
}

void writeFile(const JVDoc& doc, const std::filesystem::path& path) { writeFile(doc, path, FileWriteOptions{}); }

// Searches the tree with an explicit stack and changes nothing in it; the loaded documents go into
// found, keyed by the object that refers to them. They are not searched in turn.
void resolveReferences(JV& node, const RefLoader& loader, std::unordered_map<JV*, std::unique_ptr<JVDoc>>& found) {
  std::vector<JV*> pending{&node};
  while (!pending.empty()) {
    JV* current = pending.back();
    pending.pop_back();
    if (current->type() == JV::Type::Array) {
      // Reversed onto the stack, so elements are searched (and loaded) in order.
      for (auto element = current->array().rbegin(); element != current->array().rend(); ++element) {
        pending.push_back(element->get());
      }
    } else if (current->type() == JV::Type::Object) {
      // An object with other members beside "$ref" is no reference and is searched like any other
      // object.
      if (current->size() == 1 && current->hasProperty("$ref")) {
        const std::string& target = current->stringPropertyValue("$ref");
        // The loader runs before the entry is made, so if it throws, found gains nothing for this
        // object.
        found[current] = loader(target);
      } else {
        // Walking back from end() puts the first member on top of the stack, so members too are
        // visited in iteration order.
        for (auto member = current->object().end(); member != current->object().begin();) {
          --member;
          pending.push_back(member->second.get());
        }
      }
    }
  }
}

}  // namespace zarvane::jv
