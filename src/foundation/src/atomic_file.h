#pragma once

#include <filesystem>
#include <string_view>

namespace zarvane {

// Replaces the file at path by text so that readers see either the old or the new
// contents, never a partial file: the text goes to a temporary file beside the
// target, which is renamed over it only after every byte was written and the
// file closed. A symbolic link is followed and its target replaced; an existing
// target keeps its permission bits, and its owner and group where the process may
// set them, from before the first byte is written; one that may not be written is
// refused. A signal that interrupts the process removes the temporary file.
// A device or a named pipe is written in place, as there is no file to replace.
//
// Failures raise std::runtime_error naming the path: when the temporary file
// cannot be created (for instance because the directory is missing) or the path
// is a directory, the message is openFailureMessage followed by the path; a failed write, close or rename
// gives "Failed to write file: {path} ({reason})". On any failure the temporary
// file is removed and the target is left as it was.
void replaceFileContents(const std::filesystem::path& path, std::string_view text,
                         std::string_view openFailureMessage = "Failed to open file for writing: ");

}  // namespace zarvane
