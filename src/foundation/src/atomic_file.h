#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <stdexcept>
#include <string_view>

#include "foundation/src/shared_folder_links.h"

namespace zarvane {

// What every writer says when a file cannot be written, naming the file as the user gave it (a
// link there with where it leads, pathAndWhereItLeads) and the system's reason: when it cannot
// be made or opened, "Failed to open file for writing: {path} ({reason})", and when a write,
// close or rename fails, "Failed to write file: {path} ({reason})".
std::runtime_error openForWritingFailure(std::string_view path, int error);
std::runtime_error writeFailure(std::string_view path, int error);

// Replaces the file at path by text so that readers see either the old or the new
// contents, never a partial file: the text goes to a temporary file beside the
// target, which is renamed over it only after every byte was written and the
// file closed. The target is found at the moment of writing, through the folder handles of
// shared_folder_links.h: a symbolic link is followed and its target replaced, or made where the
// link leads when it is not there yet (followed_link.h), but for another user's link in a
// shared folder, which is refused; the temporary file is made and renamed through the
// descriptor of the folder found, so that a link put in the file's place meanwhile is
// replaced, never followed. An existing
// target keeps its permission bits, and its owner and group where the process may
// set them, from before the first byte is written; one that may not be written is
// refused. A signal that interrupts the process removes the temporary file.
// A device or a named pipe is written in place, as there is no file to replace.
//
// Failures raise std::runtime_error naming the path (openForWritingFailure when the temporary
// file cannot be created, for instance because the directory is missing, or the path is a
// directory; writeFailure when a write, close or rename fails). On any failure the temporary
// file is removed and the target is left as it was.
void replaceFileContents(const std::filesystem::path& path, std::string_view text);
// The same for a file whose place a writer found through folders (a staged move's): it goes
// into the folder held there, and a link put at path itself since is replaced, not followed.
void replaceFileContents(FolderHandles& folders, const std::string& path, std::string_view text);

// Writes text as a new file that nothing reads before it is complete (one in a folder of the
// run's own, say), directly: without the temporary file and rename of a replacement, but found
// as a replacement's target is, and never through a link in its place. The failures raise as
// replaceFileContents's do, with the same messages.
void writeNewFile(const std::filesystem::path& path, std::string_view text);
// The same at a place found through folders.
void writeNewFile(FolderHandles& folders, const std::string& path, std::string_view text);

// The same replacement for a text written piece by piece as it is made, so that it never
// needs to be held whole: the constructor checks the target and creates the temporary file
// (raising the open failure), each write appends to it, and commit renames it over the
// target. Destroyed uncommitted, for instance by an exception while the text is made, it
// removes the temporary file and leaves the target as it was. A device or a named pipe gets
// nothing until commit, so that a text refused halfway never reaches it either.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  void write(std::string_view text);
  // Puts what was written on disk now, for a caller with time to spare before commit, whose
  // own wait for it is then short (a target written in place has nothing to put yet).
  void sync();
  void commit();

 private:
  class TemporaryFile;

  // The target found through folders (the replacement's own when null), which hold its folder
  // while the replacement lives; a link at path is followed with followsLink.
  FileReplacement(const std::filesystem::path& path, FolderHandles* folders, bool followsLink);
  friend void replaceFileContents(FolderHandles& folders, const std::string& path, std::string_view text);

  // The path as a failure names it.
  std::string reported() const;

  std::filesystem::path path_;
  // Holds the target's folder open while the replacement lives.
  FolderHandles folders_;
  FolderHandles::Place target_;
  bool replacing_ = false;
  // Null when the target is written in place; then the text gathers in inPlaceText_.
  std::unique_ptr<TemporaryFile> temporary_;
  std::string inPlaceText_;
};

}  // namespace zarvane
