#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zarvane {

// What tells one state of a file on disk from another without reading it: which file it is
// (device and inode), its size and its modification time to the nanosecond.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  // None when the path cannot be looked at.
  static std::optional<FileStamp> of(const std::filesystem::path& path);
  // The file open at fd.
  static std::optional<FileStamp> of(int fd);

  bool operator==(const FileStamp&) const = default;
};

// A regular file's bytes seen in place, mapped read-only, so that reading a large document
// needs neither a copy of its text nor fresh zeroed memory to hold one. Files are replaced
// by renaming, as this toolkit does, which leaves a mapped file whole; another process that
// cuts the file short while it is mapped would end this one (SIGBUS) on the first touch of
// a page past the new end. A handler puts zeros there instead and marks the file cut short,
// for the reader's caller to report.
class MappedFile {
 public:
  // The file open at fd (which stays open); empty when it is no regular file, is empty or
  // cannot be mapped: the caller reads it the usual way then (a pipe, a device).
  static std::optional<MappedFile> map(int fd);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view text() const { return {bytes_, size_}; }
  // The file as it was when it was mapped.
  const FileStamp& stamp() const { return stamp_; }
  // Lets the memory of the text before offset go: a reader that is done with it keeps the
  // process from holding the whole file at once. The text stays readable (the kernel reads
  // those pages again if they are touched), so a late look back is only slower.
  void release(std::size_t offset);
  // Whether a page of the text was touched after the file was cut short below it: the text
  // read since holds zeros there.
  bool cutShort() const;

 private:
  MappedFile(const char* bytes, std::size_t size, const FileStamp& stamp) : bytes_(bytes), size_(size), stamp_(stamp) {}

  const char* bytes_;
  std::size_t size_;
  std::size_t released_ = 0;
  FileStamp stamp_;
};

}  // namespace zarvane
