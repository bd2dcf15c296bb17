#include "foundation/src/run_leftovers.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <set>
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

void removeLeftoversOfEndedRuns(const std::filesystem::path& folder) noexcept {
  try {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      if (const std::optional<long> owner = leftoverOwner(name); owner && hasEnded(*owner)) {
        if (name.starts_with(stagingPrefix)) finishRecordedMoves(entry->path());
        removeTree(entry->path());
      }
    }
  } catch (...) {
    // Out of memory while tidying: the run goes on untidied.
  }
}

void removeLeftoversOfEndedRunsOnce(const std::filesystem::path& folder) noexcept {
  static std::mutex guard;
  static std::set<std::string> tidied;
  try {
    const std::string key = folder.empty() ? "." : folder.string();
    {
      const std::lock_guard lock(guard);
      if (!tidied.insert(key).second) return;
    }
    removeLeftoversOfEndedRuns(key);
  } catch (...) {
    // As above.
  }
}

}  // namespace zarvane
