#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "foundation/src/strings.h"

namespace zarvane {
class FileSystem;
}

namespace zarvane::openapi_generator {

// The name of the record a run keeps in each output folder of the files it wrote there (paths
// below the folder), each with a hash of the text written: the next run removes those it no
// longer writes when they still hold that text, and keeps the others (the user changed them).
inline constexpr std::string_view generatedFilesRecordName = ".zarvane-generated";

// Path below the output folder to the hash of the text written there.
using GeneratedFiles = std::map<std::string, std::uint64_t, std::less<>>;

// The hash the record keeps of a text: its 64-bit FNV-1a, so that a record outlives the build
// that wrote it.
std::uint64_t textHash(std::string_view text);

// Whether a text handed over piece by piece is the one whose hash was recorded, or that one
// checked out with CR LF line ends (as Git with core.autocrlf checks out every file): a file
// the user never touched is not the user's for its line ends. Both hashes are taken as the
// pieces come, so that a file of any size is compared holding one piece at a time.
class RecordedTextCheck {
 public:
  void add(std::string_view piece);
  bool holds(std::uint64_t recorded) const;

 private:
  Fnv1a64 asHeld_;
  // With each CR that a LF follows left out, taken from the first CR on; a CR at the end of a
  // piece waits for the next.
  Fnv1a64 withLfEnds_;
  bool sawCr_ = false;
  bool pendingCr_ = false;
};

// The same for the file at path in files, read a block at a time; raises as files.read does.
bool holdsRecordedFile(const FileSystem& files, const std::string& path, std::uint64_t recorded);

// A line "zarvane generated files" then one line "HASH PATH" a file, HASH in 16 hexadecimal
// digits. A path holding a line break is left out (that file is then never removed).
std::string formatGeneratedFiles(const GeneratedFiles& files);
// The longest line of a record: a hash, a space and the longest path a file system call takes
// (PATH_MAX counts the NUL that ends it). A longer line names no file, and reading one as a
// path costs a run seconds and memory in proportion.
inline constexpr std::size_t longestRecordLine = 16 + 1 + (PATH_MAX - 1);
// What formatGeneratedFiles wrote, whatever its line ends (LF, CR LF as a checkout may make
// them, or CR). A text that is not such a record whole raises std::runtime_error saying why: read in
// part, it would have the run take the files it leaves out for files no run wrote.
GeneratedFiles parseGeneratedFiles(std::string_view text);

// The record at path in files: none when there is none (a first run, or one of a version that
// kept none). One that is a link, or that cannot be read whole, raises std::runtime_error
// naming it and saying what to do: counted as none, it would have the run replace the files
// it lists that the user changed.
GeneratedFiles readGeneratedFilesRecord(const FileSystem& files, const std::string& path);

}  // namespace zarvane::openapi_generator
