#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/src/file_system.h"

namespace zarvane::code_morph {

// Records every call in order, so that tests see what was made and written when; writing
// the path failingPath raises as a full disk would.
class RecordingFileSystem : public FileSystem {
 public:
  bool exists(const std::string&) const override { return false; }
  std::string read(const std::string& path) const override { throw std::runtime_error("unexpected read " + path); }
  std::vector<std::string> mkdirp(const std::string& path) override {
    calls.push_back("mkdirp " + path);
    return {};
  }
  void write(const std::string& path, std::string_view content) override {
    if (path == failingPath) throw std::runtime_error("Failed to open file for writing: " + path);
    calls.push_back("write " + path + " = " + std::string(content));
  }
  void rename(const std::string& from, const std::string& to) override { calls.push_back("rename " + from + " " + to); }
  void removeAll(const std::string& path) noexcept override { calls.push_back("removeAll " + path); }
  void removeEmptyFolder(const std::string& path) noexcept override { calls.push_back("removeEmptyFolder " + path); }

  std::vector<std::string> calls;
  std::string failingPath;
};

template <typename Action>
std::string errorOf(Action action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace zarvane::code_morph
