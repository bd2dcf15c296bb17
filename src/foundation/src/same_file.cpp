/*
 * Refuses an output path that leads to the input file, comparing what the system reports for both
 * paths instead of their spelling.
 */
#include "foundation/src/same_file.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <stdexcept>

namespace zarvane {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string outputIsReadFileMessage(std::string_view output, std::string_view kind, std::string_view readFile) {
  return fmt::format("Cannot write {}: it is the {} file {}; choose another output", output, kind, readFile);
}

void refuseOutputThatIsInput(const std::string& output, const std::string& input) {
  const std::optional<FileIdentity> outputIdentity = fileIdentity(output);
  // The test for no identity must come first: two empty optionals compare equal, so a missing
  // output and a missing input would otherwise be refused.
  if (!outputIdentity || outputIdentity != fileIdentity(input)) return;
  throw std::runtime_error(outputIsReadFileMessage(output, "input", input));
}

}  // namespace zarvane
