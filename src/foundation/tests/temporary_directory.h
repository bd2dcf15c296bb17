/*
 * Gives each derived test a scratch directory whose name joins suite, test and process id, so runs
 * in parallel stay apart; the helpers build paths in it and write and read files byte for byte.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zarvane {

// A fresh directory per test, removed afterwards.
class TemporaryDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    directory_ = std::filesystem::temp_directory_path() /
                 (std::string("zarvane-") + test->test_suite_name() + "-" + test->name() + "-" +
                  std::to_string(::getpid()));
    // A run that was cut short may have left this name behind, and create_directories would keep
    // its contents.
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    // Removal needs write and search rights on the directory, which a test may have taken away.
    std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path path(const std::string& name) const { return directory_ / name; }

  static std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void store(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path directory_;
};

}  // namespace zarvane
