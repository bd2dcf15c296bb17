#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "openapi_diff/src/change.h"

namespace semver {
struct Version;
}

namespace zarvane::openapi {
struct OpenAPIReadResult;
}

namespace zarvane::openapi_diff {

// The kind of bump, numerically equal to the severity it is taken from.
enum class VersionChange : std::uint8_t { None = 0, Patch = 1, Minor = 2, Major = 3 };

// Raises the patch, minor or major number, clearing the numbers after it; the pre-release
// and build metadata stay.
void bumpVersion(semver::Version& version, VersionChange change);

// The version the destination should carry: the source's numbers bumped, with the
// destination's pre-release and build metadata, when they pass the destination's numbers;
// else the destination's text unchanged. Pre-releases play no part in the comparison.
// An unparsable text raises std::invalid_argument.
std::string bumpVersionIfNeeded(const std::string& source, VersionChange change, const std::string& destination);

// Raises the version of the destination document in its file by the worst change of the
// comparison. The file is replaced, through a temporary file beside it, only when the
// version text changes, and then only in the text of /info/version. Returns whether it was
// rewritten. A missing or unparsable version of either document, and a version the text
// does not show as a plain or quoted scalar, are refused with an error naming the file and
// position, leaving the file alone.
bool updateDestinationVersion(ChangeSeverity worst, const openapi::OpenAPIReadResult& source,
                              const openapi::OpenAPIReadResult& destination, const std::filesystem::path& file);

}  // namespace zarvane::openapi_diff
