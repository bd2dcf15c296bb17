#include "zarvane_run.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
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
  const std::string outPath = (root / "stdout").string();
  const std::string errPath = (root / "stderr").string();
  const std::string peakPath = (root / "peak").string();
  std::filesystem::remove(peakPath);
  // The binary is started through small programs where it needs them: GNU time to measure it,
  // setpriv to drop root's privileges. Each execs the next, so the pid returned is the run's own
  // but for time, which waits for it.
  std::vector<std::string> words;
  if (measured) words.insert(words.end(), {"/usr/bin/time", "-f", "%M", "-o", peakPath});
  if (const auto user = unprivileged ? unprivilegedUser() : std::nullopt) {
    words.insert(words.end(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(user->first),
                               "--regid=" + std::to_string(user->second), "--clear-groups"});
  }
  words.emplace_back(ZARVANE_BINARY);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Spawned rather than forked: a fork copies this sanitized process's page tables and then
  // copies each page either side writes: spawning takes a sixth off the end-to-end tests' time.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t child = -1;
  if (posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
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
