#include "foundation/src/run_leftovers.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <set>
#include <string>

namespace zarvane {
namespace {

constexpr std::string_view stagingPrefix = ".zarvane-staging-";
constexpr std::string_view temporaryMark = ".tmp-";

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

bool hasEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::optional<long> leftoverOwner(std::string_view name) {
  if (name.starts_with(stagingPrefix)) {
    const auto owner = leadingNumber(name.substr(stagingPrefix.size()));
    if (owner && isCounter(owner->second, true)) return owner->first;
    return std::nullopt;
  }
  const std::size_t mark = name.rfind(temporaryMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const auto owner = leadingNumber(name.substr(mark + temporaryMark.size()));
  if (owner && isCounter(owner->second, false)) return owner->first;
  return std::nullopt;
}

void removeLeftoversOfEndedRuns(const std::filesystem::path& folder) noexcept {
  try {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      if (const std::optional<long> owner = leftoverOwner(name); owner && hasEnded(*owner)) {
        std::error_code ignored;
        std::filesystem::remove_all(entry->path(), ignored);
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
