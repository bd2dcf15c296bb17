#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace zarvane {

// Named wall-clock timers; prints "{name}: {ms} ms" per timer in name order.
class Benchmarks {
 public:
  Benchmarks() = default;
  Benchmarks(const Benchmarks&) = delete;
  Benchmarks& operator=(const Benchmarks&) = delete;
  ~Benchmarks();

  void start(const char* name);
  // A name that was never started is ignored.
  void stop(const char* name);
  void print() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    Clock::time_point start;
    Clock::time_point end;
    std::int64_t elapsedMilliseconds = 0;
  };
  std::map<std::string, Timer, std::less<>> timers_;
};

}  // namespace zarvane
