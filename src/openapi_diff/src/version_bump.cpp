#include "openapi_diff/src/version_bump.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "foundation/src/atomic_file.h"
#include "foundation/src/local_file_system.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/placed_message.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader_result.h"
#include "semver/src/version.h"

namespace zarvane::openapi_diff {

namespace {

// The byte offset of a 1-based line and column, the column counted in code points as the
// readers count it, from after a byte order mark; none past the text.
std::optional<std::size_t> offsetOf(std::string_view text, const Pos& position) {
  std::size_t offset = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::int32_t line = 1; line < position.line; ++line) {
    offset = text.find('\n', offset);
    if (offset == std::string_view::npos) return std::nullopt;
    ++offset;
  }
  for (std::int32_t column = 1; column < position.column; ++column) {
    if (offset >= text.size() || text[offset] == '\n') return std::nullopt;
    // Skips the continuation bytes of a UTF-8 sequence.
    do ++offset;
    while (offset < text.size() && isUtf8Continuation(text[offset]));
  }
  return offset;
}

// Where the characters of the value's text stand: inside the quotes of a quoted scalar,
// or from the start of a plain one. None when the text there is not exactly the version.
std::optional<std::size_t> versionTextOffset(std::string_view text, const Pos& position, std::string_view version) {
  std::optional<std::size_t> start = offsetOf(text, position);
  if (!start || *start >= text.size()) return std::nullopt;
  const char quote = text[*start];
  const bool quoted = quote == '"' || quote == '\'';
  if (quoted) ++*start;
  if (text.substr(*start, version.size()) != version) return std::nullopt;
  const std::size_t end = *start + version.size();
  if (quoted && (end >= text.size() || text[end] != quote)) return std::nullopt;
  return start;
}

Pos versionPosition(const openapi::OpenAPIReadResult& read) {
  const jv::JV* value = read.doc ? read.doc->findNode("/info/version") : nullptr;
  return value ? value->pos : Pos::invalid();
}

// A version that is no semantic version cannot be raised: said in the terms of the file it
// stands in.
void requireSemanticVersion(const openapi::OpenAPIReadResult& read, const std::filesystem::path& file) {
  const std::string& version = read.api->info()->version();
  if (semver::Version::parse(version)) return;
  throw std::invalid_argument(placedMessage("Cannot raise the version", file.string(), versionPosition(read),
                                            fmt::format("'{}' is not a version of the form 1.2.3", version)));
}

}  // namespace

void bumpVersion(semver::Version& version, VersionChange change) {
  // A number has 16 bits; raising the last one must not wrap to 0 and lower the version.
  auto raise = [](std::uint16_t& number) {
    if (number == std::numeric_limits<std::uint16_t>::max()) {
      throw std::invalid_argument("Version number cannot be raised past 65535");
    }
    ++number;
  };
  switch (change) {
    case VersionChange::None: return;
    case VersionChange::Patch: raise(version.patch); return;
    case VersionChange::Minor:
      raise(version.minor);
      version.patch = 0;
      return;
    case VersionChange::Major:
      raise(version.major);
      version.minor = 0;
      version.patch = 0;
      return;
  }
}

std::string bumpVersionIfNeeded(const std::string& source, VersionChange change, const std::string& destination) {
  semver::Version bumped = semver::Version::fromString(source);
  const semver::Version current = semver::Version::fromString(destination);
  bumpVersion(bumped, change);
  return bumped > current ? bumped.toString() : destination;
}

bool updateDestinationVersion(ChangeSeverity worst, const openapi::OpenAPIReadResult& source,
                              const std::filesystem::path& sourceFile, const openapi::OpenAPIReadResult& destination,
                              const std::filesystem::path& file) {
  if (worst == ChangeSeverity::None) return false;
  requireSemanticVersion(source, sourceFile);
  requireSemanticVersion(destination, file);
  const std::string& current = destination.api->info()->version();
  const std::string wanted =
      bumpVersionIfNeeded(source.api->info()->version(), static_cast<VersionChange>(worst), current);
  if (wanted == current) return false;

  // Only the version's own characters change, so the rest of the file stays as written.
  const Pos position = versionPosition(destination);
  std::string text = LocalFileSystem().read(file.string());
  const std::optional<std::size_t> offset = versionTextOffset(text, position, current);
  if (!offset) {
    throw std::runtime_error(placedMessage(fmt::format("Cannot rewrite the version {}", current), file.string(),
                                           position, "it is not written as a plain or quoted text"));
  }
  text.replace(*offset, current.size(), wanted);
  replaceFileContents(file, text);
  return true;
}

}  // namespace zarvane::openapi_diff
