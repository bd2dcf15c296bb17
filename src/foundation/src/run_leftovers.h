#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarvane {

// The names a run gives what it removes before it ends: a generator's staging folder
// ".zarvane-staging-HOST-PID" (or "...-PID-N") and a replacement's temporary file
// ".NAME.zarvane-HOST-PID-N.tmp", where HOST is eight hexadecimal digits that tell the machine
// (a folder may be shared between machines, whose process numbers mean nothing here). A run
// ended by SIGKILL cannot remove them; the next run on this machine in the folder does.

// The staging folder of process pid; attempt 0 for the first, more when that name is taken.
std::string stagingFolderName(long pid, int attempt);

// The temporary file of process pid for the file named target, its counter-th: the name is cut
// (at a character's start) so that the whole fits nameMax bytes, so that any file whose own
// name is legal can be replaced.
std::string temporaryFileName(std::string_view target, long pid, unsigned counter, std::size_t nameMax = 255);

// The process that made the entry of this name, when the name is one of those and was made on
// this machine.
std::optional<long> leftoverOwner(std::string_view name);

// Removes the entries of the folder whose maker no longer runs; a staging folder whose moves
// into place had begun has them finished first, so the folder holds the new version whole.
// A process that still runs (or whose number another process has taken meanwhile), another
// machine, and every other program keep their entries. Failures are ignored: this tidies, and
// must not stop the run that tidies.
void removeLeftoversOfEndedRuns(const std::filesystem::path& folder) noexcept;

// The same, once per folder in the life of the process: for writers that come back to one
// folder for many files.
void removeLeftoversOfEndedRunsOnce(const std::filesystem::path& folder) noexcept;

}  // namespace zarvane
