#include "openapi_diff/src/version_bump.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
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

}  // namespace

void bumpVersion(semver::Version& version, VersionChange change) {
  auto raise = [](std::uint64_t& number) {
    if (number == std::numeric_limits<std::uint64_t>::max()) {
      throw std::invalid_argument(fmt::format("Version number cannot be raised past {}", number));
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
  semver::Version wanted = semver::Version::fromString(source).core();
  const semver::Version current = semver::Version::fromString(destination);
  bumpVersion(wanted, change);
  // Only the numbers say how far a version was raised: NEW holds the change when its numbers
  // reach the raised ones (1.2.4-beta after a patch from 1.2.3-rc.1 does; 1.2.3-rc.2 and the
  // release 1.2.3 do not).
  if (wanted <= current.core()) return destination;
  // The pre-release and build metadata are NEW's own, so a release stays one.
  wanted.prerelease = current.prerelease;
  wanted.build = current.build;
  return wanted.toString();
}

namespace {

std::string fileOf(const openapi::OpenAPIReadResult& document) {
  return document.path ? document.path->string() : std::string();
}

// The document's info.version as written, checked to be a semantic version: an error naming
// the file and place otherwise, and when it has none, since the model stands in a made-up one.
const std::string& checkedVersion(const openapi::OpenAPIReadResult& document) {
  const jv::JV* value = document.doc ? document.doc->findNode("/info/version") : nullptr;
  if (value == nullptr || value->type() != jv::JV::Type::String) {
    const jv::JV* info = document.doc ? document.doc->findNode("/info") : nullptr;
    throw std::runtime_error(placedMessage("Cannot raise the version", fileOf(document),
                                           info ? info->pos : Pos::invalid(),
                                           "the document has no info.version to raise"));
  }
  try {
    semver::Version::fromString(value->string());
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(placedMessage("Cannot raise the version", fileOf(document), value->pos, error.what()));
  }
  return value->string();
}

}  // namespace

bool updateDestinationVersion(ChangeSeverity worst, const openapi::OpenAPIReadResult& source,
                              const openapi::OpenAPIReadResult& destination, const std::filesystem::path& file) {
  if (worst == ChangeSeverity::None) return false;
  const std::string& current = checkedVersion(destination);
  const std::string wanted = bumpVersionIfNeeded(checkedVersion(source), static_cast<VersionChange>(worst), current);
  if (wanted == current) return false;
  // A pipe was used up by reading it: there is no file to write the version into.
  if (!std::filesystem::is_regular_file(file)) {
    throw std::runtime_error(fmt::format("Cannot rewrite the version of {}: it is not a regular file", file.string()));
  }

  // Only the version's own characters change, so the rest of the file stays as written.
  const jv::JV* value = destination.doc->findNode("/info/version");
  const Pos position = value->pos;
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
