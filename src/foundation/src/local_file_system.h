#pragma once

#include "foundation/src/file_system.h"

namespace zarvane {

// The real disk. A file is replaced only once its new contents are complete. Folders are made,
// and files moved and taken away, through the descriptors of the folders found to hold them;
// a folder made here is opened as it is made and is that folder or nothing from then on, and a
// private folder (a run's staging) is held until removeAll takes it away through what it holds.
class LocalFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) const override;
  std::string read(const std::string& path) const override;
  void readInPieces(const std::string& path, const std::function<void(std::string_view)>& piece) const override;
  std::vector<std::string> mkdirp(const std::string& path) override;
  void removeEmptyFolder(const std::string& path) noexcept override;
  void write(const std::string& path, std::string_view content) override;
  void writeFresh(const std::string& path, std::string_view content) override;
  // Pieces go to a temporary file beside the target, renamed over it at commit.
  std::unique_ptr<FileWriter> openWriter(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void removeAll(const std::string& path) noexcept override;
  std::string resolved(const std::string& path) const override;
  void refuseOthersLinksInSharedFolders(const std::string& path) const override;
  bool isLink(const std::string& path) const override;
  std::optional<FileIdentity> identity(const std::string& path) const override;
  bool holds(const std::string& path, std::string_view text) const override;
  std::vector<std::string> removeLeftoversOfEndedRuns(const std::string& folder,
                                                      const std::vector<std::string>& outputs) noexcept override;
  bool makePrivateFolder(const std::string& path) override;
  int placeError(const std::string& path) const override;
  void prepareMoves(std::vector<StagedMove>& moves) override;
  void recordMoves(const std::string& staging, const std::vector<StagedMove>& moves) override;
  void syncMoves(const std::vector<StagedMove>& moves) noexcept override;
  bool setAside(const StagedMove& move) noexcept override;

 private:
  // The folders the run writes through, found anew when its moves are readied (see
  // shared_folder_links.h).
  FolderHandles folders_;
};

}  // namespace zarvane
