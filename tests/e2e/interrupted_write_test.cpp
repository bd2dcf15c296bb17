#include "zarvane_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/src/run_leftovers.h"

namespace {

// A document big enough that writing it takes a while.
std::string bigDocument() {
  std::string text = "openapi: 3.1.0\ninfo:\n  title: Big\n  version: '1'\npaths:\n";
  const std::string description(200, 'd');
  for (int path = 0; path < 10000; ++path) {
    text += "  /p" + std::to_string(path) + ":\n    get:\n      description: " + description +
            "\n      responses:\n        default:\n          description: ok\n";
  }
  return text;
}

}  // namespace

using InterruptedWriteRun = ZarvaneRun;

// The signal is sent once the temporary file exists, so it lands during the write, the
// rename or just after; whichever, only the complete file may remain.
TEST_F(InterruptedWriteRun, LeavesNoTemporaryFileBehind) {
  writeFile("big.yaml", bigDocument());
  ASSERT_EQ(run({"format", "big.yaml"}).status, 0);
  const std::string formatted = readFile("big.yaml");

  int interrupted = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGTERM, SIGINT, SIGTERM, SIGTERM}) {
    SCOPED_TRACE(signal);
    const pid_t child = start({"format", "big.yaml"});
    ASSERT_GT(child, 0);
    const std::filesystem::path temporary = workDir / zarvane::temporaryFileName("big.yaml", child, 0);
    while (!hasExited(child)) {
      if (access(temporary.c_str(), F_OK) == 0) {
        kill(child, signal);
        break;
      }
    }
    const RunResult result = finish(child);
    if (result.signal == signal) ++interrupted;
    else EXPECT_EQ(result.status, 0) << result.out;
    for (const auto& entry : std::filesystem::directory_iterator(workDir)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".big.yaml.zarvane-")) << entry.path() << " left behind";
    }
    EXPECT_EQ(readFile("big.yaml"), formatted);
  }
  EXPECT_GT(interrupted, 0) << "no run was caught while writing";
}
