/*
 * Turns the map of generated paths and hashes into record text and back, and tells whether a file
 * still holds the text whose hash was recorded. A record read from disk passes through the parser,
 * whose short reasons are wrapped into one message naming the file. A file is compared by feeding
 * its blocks in order to a check that is asked for its verdict once the last one is in.
 */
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

void RecordedTextCheck::add(std::string_view piece) {
  // Until the first CR both hashes are one: most texts are hashed once.
  if (!sawCr_) {
    const std::size_t cr = piece.find('\r');
    asHeld_.add(piece.substr(0, cr));
    if (cr == std::string_view::npos) return;
    // The bytes before the first CR are the same in both readings, so the second hash starts as a
    // copy of the first. The CR itself stays in piece and goes through the loop below.
    withLfEnds_ = asHeld_;
    sawCr_ = true;
    piece.remove_prefix(cr);
  }
  asHeld_.add(piece);
  while (!piece.empty()) {
    // A held CR is hashed only once the next byte proves not to be LF. The pieces "a\r" and "\nb"
    // thus hash as "a\nb", while "a\rb" keeps its CR. An empty piece skips the loop and leaves the
    // CR held.
    if (pendingCr_ && piece.front() != '\n') withLfEnds_.add("\r");
    pendingCr_ = false;
    const std::size_t cr = piece.find('\r');
    withLfEnds_.add(piece.substr(0, cr));
    if (cr == std::string_view::npos) break;
    pendingCr_ = true;
    piece.remove_prefix(cr + 1);
  }
}

bool RecordedTextCheck::holds(std::uint64_t recorded) const {
  if (asHeld_.value() == recorded) return true;
  if (!sawCr_) return false;
  // Works on a copy, so asking changes nothing. A CR still held ended the text with no LF after
  // it, and so belongs to it.
  Fnv1a64 withLfEnds = withLfEnds_;
  if (pendingCr_) withLfEnds.add("\r");
  return withLfEnds.value() == recorded;
}

bool holdsRecordedFile(const FileSystem& files, const std::string& path, std::uint64_t recorded) {
  RecordedTextCheck check;
  files.readInPieces(path, [&check](std::string_view piece) { check.add(piece); });
  return check.holds(recorded);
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
  // Without this the loop would not run once, and an empty file would pass for a record of no
  // files.
  if (text.empty()) throw std::runtime_error("it is empty");
  GeneratedFiles files;
  for (std::size_t number = 1; !text.empty(); ++number) {
    // No path holds a line break, so LF, CR LF and CR alike end a line.
    const std::size_t end = text.find_first_of("\r\n");
    // With no line end left, end is npos and the minimum is the size of the remaining text, so an
    // overlong last line is reported as too long before it is reported as cut.
    if (std::min(end, text.size()) > longestRecordLine) {
      throw std::runtime_error(
          fmt::format("line {} is longer than any path a file system takes (over {} bytes)", number, longestRecordLine));
    }
    // Written whole or not at all, a record ends with a line end: one that does not was cut.
    if (end == std::string_view::npos) throw std::runtime_error(fmt::format("line {} has no line end", number));
    const std::string_view line = text.substr(0, end);
    // CR LF is taken as one line end; otherwise its LF would read as an empty line and fail the
    // check for a hash.
    text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
    if (number == 1) {
      if (line != header) throw std::runtime_error(fmt::format("it does not begin \"{}\"", header));
      continue;
    }
    std::uint64_t hash = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + std::min(line.size(), hashDigits), hash, 16);
    // The size is tested first, so that the byte at 16 exists and at least one byte of path
    // follows the space. Parsing must stop exactly at 16: "12g4..." stops at 2 and is refused.
    // Sixteen hexadecimal digits always fit in 64 bits.
    if (line.size() <= hashDigits + 1 || line[hashDigits] != ' ' || error != std::errc() ||
        stop != line.data() + hashDigits) {
      throw std::runtime_error(fmt::format("line {} is not a hash and a path", number));
    }
    // If a path is listed twice, the first hash stays.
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
