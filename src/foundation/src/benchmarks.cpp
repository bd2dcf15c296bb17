/*
 * Keeps a start and an end point for each name and prints the time between them on request and
 * when the object is destroyed.
 */
#include "foundation/src/benchmarks.h"

#include <fmt/format.h>

#include <iostream>

namespace zarvane {
namespace {

std::int64_t millisecondsBetween(std::chrono::steady_clock::time_point start,
                                 std::chrono::steady_clock::time_point end) {
  // The division drops the fraction, so 1,999,999 ns counts as 1 ms.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() / 1'000'000;
}

}  // namespace

Benchmarks::~Benchmarks() {
  const auto now = Clock::now();
  for (auto& [name, timer] : timers_) {
    if (timer.elapsedMilliseconds == 0) {
      timer.end = now;
      timer.elapsedMilliseconds = millisecondsBetween(timer.start, timer.end);
    }
  }
  print();
}

// Starting a name again discards its earlier times. Until it is stopped, print shows about 0 ms
// for it, as both points were read back to back.
void Benchmarks::start(const char* name) {
  const auto first = Clock::now();
  const auto second = Clock::now();
  timers_[name] = Timer{first, second, 0};
}

void Benchmarks::stop(const char* name) {
  auto found = timers_.find(std::string_view(name));
  if (found == timers_.end()) return;
  found->second.end = Clock::now();
  found->second.elapsedMilliseconds = millisecondsBetween(found->second.start, found->second.end);
}

void Benchmarks::print() const {
  for (const auto& [name, timer] : timers_) {
    std::cout << fmt::format("{}: {} ms", name, millisecondsBetween(timer.start, timer.end)) << std::endl;
  }
}

}  // namespace zarvane
