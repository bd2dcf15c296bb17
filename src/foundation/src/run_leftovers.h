#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane {

// The names a run gives what it removes before it ends: a generator's staging folder
// ".zarvane-staging-HOST-PID" (or "...-PID-N") and a replacement's temporary file
// ".NAME.zarvane-HOST-PID-N.tmp", where HOST is eight hexadecimal digits that tell the machine
// (a folder may be shared between machines, whose process numbers mean nothing here). A run
// ended by SIGKILL cannot remove them; the next run of the same user on this machine in the
// folder does.

// The staging folder of process pid; attempt 0 for the first, more when that name is taken.
std::string stagingFolderName(long pid, int attempt);

// The temporary file of process pid for the file named target, its counter-th: the name is cut
// (at a character's start) so that the whole fits nameMax bytes, so that any file whose own
// name is legal can be replaced.
std::string temporaryFileName(std::string_view target, long pid, unsigned counter, std::size_t nameMax = 255);

// The process that made the entry of this name, when the name is one of those and was made on
// this machine.
std::optional<long> leftoverOwner(std::string_view name);

// Removes the entries of the folder that runs of this user left when they ended: temporary
// files, and, for a run that writes outputs (a generator's, given the paths it writes),
// staging folders, once the moves their journals record are finished (finishRecordedMoves),
// so that the outputs hold the new version whole. A staging folder is trusted only when it is
// a folder of this user's that no one else may write to, and its journal one a run of this
// user could have recorded for these outputs: any other is left where it is, and a line
// naming it and why is returned for the run to show. What a process that still runs made (or
// one whose number another process has taken meanwhile), another machine's, another user's,
// and every other program's entries stay. Other failures are ignored: this tidies, and must
// not stop the run that tidies.
std::vector<std::string> removeLeftoversOfEndedRuns(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& outputs = {}) noexcept;

// The same, once per folder in the life of the process (and once more for the first run that
// gives outputs): for writers that come back to one folder for many files.
std::vector<std::string> removeLeftoversOfEndedRunsOnce(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& outputs = {}) noexcept;

}  // namespace zarvane
