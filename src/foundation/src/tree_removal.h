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

}  // namespace zarvane
