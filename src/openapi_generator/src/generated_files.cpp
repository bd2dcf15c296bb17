#include "openapi_generator/src/generated_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "foundation/src/file_system.h"
#include "foundation/src/strings.h"

namespace zarvane::openapi_generator {
namespace {

constexpr std::string_view header = "zarvane generated files";
constexpr std::size_t hashDigits = 16;

}  // namespace

std::uint64_t textHash(std::string_view text) {
  Fnv1a64 hash;
  hash.add(text);
  return hash.value();
}

bool holdsRecordedText(std::string_view text, std::uint64_t recorded) {
  if (textHash(text) == recorded) return true;
  if (text.find("\r\n") == std::string_view::npos) return false;
  Fnv1a64 hash;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n")) {
    hash.add(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  hash.add(text);
  return hash.value() == recorded;
}

std::string formatGeneratedFiles(const GeneratedFiles& files) {
  std::string text(header);
  text += '\n';
  for (const auto& [path, hash] : files) {
    if (path.find_first_of("\r\n") != std::string::npos) continue;
    fmt::format_to(std::back_inserter(text), "{:016x} {}\n", hash, path);
  }
  return text;
}

GeneratedFiles parseGeneratedFiles(std::string_view text) {
  if (text.empty()) throw std::runtime_error("it is empty");
  GeneratedFiles files;
  for (std::size_t number = 1; !text.empty(); ++number) {
    // No path holds a line break, so LF, CR LF and CR alike end a line.
    const std::size_t end = text.find_first_of("\r\n");
    // Written whole or not at all, a record ends with a line end: one that does not was cut.
    if (end == std::string_view::npos) throw std::runtime_error(fmt::format("line {} has no line end", number));
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
    if (number == 1) {
      if (line != header) throw std::runtime_error(fmt::format("it does not begin \"{}\"", header));
      continue;
    }
    std::uint64_t hash = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + std::min(line.size(), hashDigits), hash, 16);
    if (line.size() <= hashDigits + 1 || line[hashDigits] != ' ' || error != std::errc() ||
        stop != line.data() + hashDigits) {
      throw std::runtime_error(fmt::format("line {} is not a hash and a path", number));
    }
    files.emplace(line.substr(hashDigits + 1), hash);
  }
  return files;
}

GeneratedFiles readGeneratedFilesRecord(const FileSystem& files, const std::string& path) {
  const auto unreadable = [&path](std::string_view why) {
    return std::runtime_error(fmt::format(
        "Cannot read the record of generated files {}: {}\nNothing was written. Put the record back as an earlier "
        "run wrote it, or delete it: a run without one replaces every file it writes and removes none.",
        path, why));
  };
  // What a link leads to is not this folder's record, and is not to be written over with it.
  if (files.isLink(path)) throw unreadable("it is a link");
  if (!files.exists(path)) return {};
  std::string text;
  try {
    text = files.read(path);
  } catch (const std::runtime_error&) {
    throw unreadable("it is not a file that can be read");
  }
  try {
    return parseGeneratedFiles(text);
  } catch (const std::runtime_error& error) {
    throw unreadable(error.what());
  }
}

}  // namespace zarvane::openapi_generator
