#include "foundation/src/run_leftovers.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>
#include <string>

#include "foundation/src/file_names.h"
#include "foundation/src/staged_moves.h"
#include "foundation/src/strings.h"
#include "foundation/src/tree_removal.h"

namespace zarvane {
namespace {

constexpr std::string_view stagingPrefix = ".zarvane-staging-";
constexpr std::string_view temporaryMark = ".zarvane-";
constexpr std::string_view temporaryEnd = ".tmp";
constexpr std::size_t hostDigits = 8;

// FNV-1a of the host's name: short enough for any file name, and two machines that share a
// folder are told apart unless their names collide in 32 bits.
const std::string& thisHost() {
  static const std::string host = [] {
    char name[256] = {};
    (void)::gethostname(name, sizeof name - 1);
    return fmt::format("{:08x}", fnv1a32(name));
  }();
  return host;
}

// The number at the front of text, and what follows it.
std::optional<std::pair<long, std::string_view>> leadingNumber(std::string_view text) {
  long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data() || number <= 0) return std::nullopt;
  return std::pair{number, text.substr(static_cast<std::size_t>(end - text.data()))};
}

// "-N" (digits), or nothing at all when counterOptional.
bool isCounter(std::string_view rest, bool counterOptional) {
  if (rest.empty()) return counterOptional;
  if (rest.size() < 2 || rest.front() != '-') return false;
  return rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// "HOST-PID" then a counter as isCounter takes it: the process, when HOST is this machine.
std::optional<long> ownerOnThisHost(std::string_view text, bool counterOptional) {
  if (!text.starts_with(thisHost()) || text.size() < hostDigits + 1 || text[hostDigits] != '-') return std::nullopt;
  const auto owner = leadingNumber(text.substr(hostDigits + 1));
  if (owner && isCounter(owner->second, counterOptional)) return owner->first;
  return std::nullopt;
}

bool hasEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string stagingFolderName(long pid, int attempt) {
  std::string name = fmt::format("{}{}-{}", stagingPrefix, thisHost(), pid);
  if (attempt > 0) name += fmt::format("-{}", attempt);
  return name;
}

std::string temporaryFileName(std::string_view target, long pid, unsigned counter, std::size_t nameMax) {
  const std::string suffix = fmt::format("{}{}-{}-{}{}", temporaryMark, thisHost(), pid, counter, temporaryEnd);
  const std::size_t room = nameMax > suffix.size() + 2 ? nameMax - suffix.size() - 1 : 1;
  // Not in the middle of a UTF-8 sequence: the cut name stays readable.
  return "." + std::string(cutAtCharacter(target, room)) + suffix;
}

std::optional<long> leftoverOwner(std::string_view name) {
  if (name.starts_with(stagingPrefix)) return ownerOnThisHost(name.substr(stagingPrefix.size()), true);
  if (!name.starts_with('.') || !name.ends_with(temporaryEnd)) return std::nullopt;
  name.remove_suffix(temporaryEnd.size());
  const std::size_t mark = name.rfind(temporaryMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;
  return ownerOnThisHost(name.substr(mark + temporaryMark.size()), false);
}

std::vector<std::string> removeLeftoversOfEndedRuns(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& outputs) noexcept {
  std::vector<std::string> left;
  try {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      const std::optional<long> owner = leftoverOwner(name);
      if (!owner || !hasEnded(*owner)) continue;
      const bool staging = name.starts_with(stagingPrefix);
      // A writer of single files leaves staging folders to the runs they were made for.
      if (staging && outputs.empty()) continue;
      struct stat status {};
      if (::lstat(entry->path().c_str(), &status) != 0) continue;
      std::optional<std::string> why;
      if (status.st_uid != ::geteuid()) {
        why = "it belongs to another user";
      } else if (staging && !S_ISDIR(status.st_mode)) {
        why = "it is not a folder";
      } else if (staging && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = "others may write to it";
      } else if (staging) {
        why = finishRecordedMoves(entry->path(), outputs);
      }
      if (!why) {
        removeTree(entry->path());
      } else if (staging && !why->empty()) {
        const std::string shown = folder == "." ? name : entry->path().string();
        left.push_back(fmt::format("Left {} as it is: {}", shown, *why));
      }
    }
  } catch (...) {
    // Out of memory while tidying: the run goes on untidied.
  }
  return left;
}

std::vector<std::string> removeLeftoversOfEndedRunsOnce(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& outputs) noexcept {
  // Each folder tidied, with whether staging folders were settled there.
  static std::mutex guard;
  static std::map<std::string, bool> tidied;
  try {
    const std::string key = folder.empty() ? "." : folder.string();
    {
      const std::lock_guard lock(guard);
      auto [entry, added] = tidied.try_emplace(key, false);
      if (!added && (entry->second || outputs.empty())) return {};
      entry->second = !outputs.empty();
    }
    return removeLeftoversOfEndedRuns(key, outputs);
  } catch (...) {
    // As above.
    return {};
  }
}

}  // namespace zarvane
