#pragma once

#include <filesystem>

namespace zarvane {

// Removes the file or the folder tree at path, as std::filesystem::remove_all does: links are
// removed, never followed. The files of a large tree are removed by a few threads at once: on
// a disk that discards the blocks a file frees before its removal returns, one thread would
// wait for each file in turn, seconds for a thousand files on a loaded machine, and a run
// stopped by a signal must clear its staging folder within moments. Failures are ignored: it
// clears away, and a failure then must not hide the caller's own.
void removeTree(const std::filesystem::path& path) noexcept;
// Removes what the folder open at folder holds, the same way, reached through the descriptor
// (the system's name for it, /proc/self/fd/N), not by a path that a rename on the way to the
// folder would lead elsewhere.
void removeTreeBelow(int folder) noexcept;

}  // namespace zarvane
