#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/file_system.h"

namespace zarvane::openapi_generator {

// What a run's output must not do, judged before anything is moved into place: write over a
// file the run reads, by any name, or write through a link inside an output root that leads
// out of it or makes two of the run's files one.
class OutputChecks {
 public:
  // A file the run reads, which it must never write over by any name.
  struct ReadFile {
    std::string path;
    // What it is to the run ("input", "configuration", "translation").
    std::string_view kind;
  };

  // The read files that exist, by their identities on target, which must outlive the checks.
  OutputChecks(const FileSystem& target, const std::vector<ReadFile>& readFiles);

  // Raises the error that names path and the read file it is, if it is one.
  void refuseWritingOver(const std::string& path) const;
  // The read file that path is, by any name, or none.
  const ReadFile* readFileAt(const std::string& path) const;
  // A link inside an output folder (out/src -> /elsewhere) would carry the files written
  // through it out of the folder; roots are the output roots, and eachPath hands each final
  // path of the run's files to its argument. A root itself may be a link: the user named it.
  void refuseLinksLeavingTheRoots(const std::vector<std::string>& roots,
                                  const std::function<void(const std::function<void(const std::string&)>&)>& eachPath) const;

 private:
  std::string leavingLinkMessage(const std::string& root, const std::string& resolvedRoot,
                                 const std::string& path) const;
  // The first folder or file on the way from root to path that is a link, or "".
  std::string firstLinkOnTheWay(const std::string& root, const std::string& resolvedRoot,
                                const std::string& path) const;

  const FileSystem& target_;
  std::vector<std::pair<FileIdentity, ReadFile>> readFiles_;
};

}  // namespace zarvane::openapi_generator
