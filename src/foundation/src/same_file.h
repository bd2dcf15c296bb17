#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvane {

// What tells one file from every other whatever name leads to it (a link, "./", a second
// hard link): its device and inode.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path leads to, links followed; none for a path that does not
// exist yet, which is no file a run reads.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// The refusal of writing output over a file the run reads: kind says which ("input",
// "configuration", "translation").
std::string outputIsReadFileMessage(std::string_view output, std::string_view kind, std::string_view readFile);

// Refuses an output path that names the input file itself, by any name: writing there would
// replace the document before it was read whole.
void refuseOutputThatIsInput(const std::string& output, const std::string& input);

}  // namespace zarvane
