#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// What one run of the binary left behind.
struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // -1 when a signal ended the run
  int signal = 0;   // the signal that ended it, if one did
  long peakKilobytes = 0;  // the most memory it held at once, for runMeasuringMemory
};

// The number of a process that has ended: nothing runs under it now.
pid_t endedProcess();

// Whether a child started by ZarvaneRun::start has ended; it stays there for finish to collect.
bool hasExited(pid_t child);

// Each test gets a fresh, empty working directory, removed afterwards; the binary runs in it,
// with NO_COLOR and FORCE_COLOR unset.
class ZarvaneRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RunResult run(const std::vector<std::string>& arguments) const;
  // run as a user without privileges (nobody) when the tests run as root, so that permissions
  // hold for it; as the tests' own user otherwise. shareWithUnprivilegedRuns comes first.
  RunResult runUnprivileged(const std::vector<std::string>& arguments) const;
  // run under GNU time, which gives peakKilobytes. The process forked here holds this test's
  // memory until it starts the binary, and the kernel counts that among the run's own; a
  // process forked by the small time is clear of it.
  RunResult runMeasuringMemory(const std::vector<std::string>& arguments) const;
  // run in two halves, for a test that acts on the process while it runs.
  pid_t start(const std::vector<std::string>& arguments, bool unprivileged = false, bool measured = false) const;
  RunResult finish(pid_t child) const;
  void writeFile(const std::string& name, const std::string& text) const;
  // Lets the user of runUnprivileged reach the working directory, and gives it the directory
  // and what is in it.
  void shareWithUnprivilegedRuns() const;
  // Gives path (and what lies below it) to the user of runUnprivileged, when that is not the
  // tests' own.
  void giveToUnprivilegedRuns(const std::filesystem::path& path) const;
  std::string readFile(const std::string& name) const;

  std::filesystem::path root;     // holds the captured output beside the working directory
  std::filesystem::path workDir;
};
