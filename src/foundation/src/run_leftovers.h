#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zarvane {

// The names a run gives what it removes before it ends: a generator's staging folder
// ".zarvane-staging-PID" (or "...-PID-N") and a replacement's temporary file ".NAME.tmp-PID-N".
// A run ended by SIGKILL cannot remove them; the next run in the folder does.

// The process that made the entry of this name, when the name is one of those.
std::optional<long> leftoverOwner(std::string_view name);

// Removes the entries of the folder whose maker no longer runs. A process that still runs (or
// whose number another process has taken meanwhile) keeps its entries. Failures are ignored:
// this tidies, and must not stop the run that tidies.
void removeLeftoversOfEndedRuns(const std::filesystem::path& folder) noexcept;

// The same, once per folder in the life of the process: for writers that come back to one
// folder for many files.
void removeLeftoversOfEndedRunsOnce(const std::filesystem::path& folder) noexcept;

}  // namespace zarvane
