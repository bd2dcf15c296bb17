#include "zarvane_run.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The user runUnprivileged runs as: nobody when the tests run as root, none otherwise.
std::optional<std::pair<uid_t, gid_t>> unprivilegedUser() {
  if (geteuid() != 0) return std::nullopt;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return std::pair{nobody->pw_uid, nobody->pw_gid};
}

}  // namespace

pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

bool hasExited(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

void ZarvaneRun::SetUp() {
  // Colours follow these; a test that wants them sets them itself.
  unsetenv("NO_COLOR");
  unsetenv("FORCE_COLOR");
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root = pattern;
  workDir = root / "work";
  std::filesystem::create_directory(workDir);
}

void ZarvaneRun::TearDown() { std::filesystem::remove_all(root); }

RunResult ZarvaneRun::run(const std::vector<std::string>& arguments) const { return finish(start(arguments)); }

RunResult ZarvaneRun::runMeasuringMemory(const std::vector<std::string>& arguments) const {
  return finish(start(arguments, false, true));
}

RunResult ZarvaneRun::runUnprivileged(const std::vector<std::string>& arguments) const {
  return finish(start(arguments, true));
}

void ZarvaneRun::shareWithUnprivilegedRuns() const {
  std::filesystem::permissions(root, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec);
  giveToUnprivilegedRuns(workDir);
}

void ZarvaneRun::giveToUnprivilegedRuns(const std::filesystem::path& path) const {
  const auto user = unprivilegedUser();
  if (!user) return;
  ASSERT_EQ(lchown(path.c_str(), user->first, user->second), 0) << path;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    ASSERT_EQ(lchown(entry.path().c_str(), user->first, user->second), 0) << entry.path();
  }
}

pid_t ZarvaneRun::start(const std::vector<std::string>& arguments, bool unprivileged, bool measured) const {
  const std::filesystem::path outPath = root / "stdout";
  const std::filesystem::path errPath = root / "stderr";
  const std::string peakPath = (root / "peak").string();
  std::filesystem::remove(peakPath);
  std::vector<char*> argv;
  if (measured) {
    for (const char* word : {"/usr/bin/time", "-f", "%M", "-o"}) argv.push_back(const_cast<char*>(word));
    argv.push_back(const_cast<char*>(peakPath.c_str()));
  }
  argv.push_back(const_cast<char*>(ZARVANE_BINARY));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Looked up before the fork: the child only calls what is safe there.
  const auto user = unprivileged ? unprivilegedUser() : std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(workDir.c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    if (user) {
      if (setgroups(0, nullptr) != 0 || setgid(user->second) != 0 || setuid(user->first) != 0) _exit(127);
    }
    execv(argv.front(), argv.data());
    _exit(127);
  }
  return child;
}

RunResult ZarvaneRun::finish(pid_t child) const {
  RunResult result;
  int waitStatus = 0;
  if (child < 0 || waitpid(child, &waitStatus, 0) != child) return result;
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  result.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  result.out = slurp(root / "stdout");
  result.err = slurp(root / "stderr");
  if (std::ifstream peak(root / "peak"); peak) peak >> result.peakKilobytes;
  return result;
}

void ZarvaneRun::writeFile(const std::string& name, const std::string& text) const {
  std::ofstream(workDir / name, std::ios::binary) << text;
}

std::string ZarvaneRun::readFile(const std::string& name) const { return slurp(workDir / name); }
