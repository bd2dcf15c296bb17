#pragma once

#include <signal.h>

#include <atomic>
#include <stdexcept>

namespace zarvane {

// While an instance lives, a SIGINT, SIGTERM, SIGHUP or SIGQUIT that ends the process first
// removes the file named at construction, so an interrupted write leaves no half-written
// temporary file behind; the signal then takes its default course. One file at a time:
// the process writes its files one after the other. A signal the process ignores, or that
// someone else handles, is left as it was.
//
// Create the file and this instance while an InterruptsBlocked holds the signals back, so
// that none falls between the two, and destroy the instance only after the file was
// renamed or removed: removing a name that is gone by then does no harm.
class RemovedOnInterrupt {
 public:
  explicit RemovedOnInterrupt(const char* path);
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
};

// Holds back the interrupting signals for its lifetime, so that a file is never created
// without its name being registered.
class InterruptsBlocked {
 public:
  InterruptsBlocked();
  ~InterruptsBlocked();
  InterruptsBlocked(const InterruptsBlocked&) = delete;
  InterruptsBlocked& operator=(const InterruptsBlocked&) = delete;

 private:
  sigset_t saved_;
};

// What throwIfInterrupted raises: the work stops where it stands and unwinds, clearing what
// it made on the way.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal);

  int signal;
};

// While an instance lives, a SIGINT, SIGTERM or SIGHUP no longer ends the process where it
// stands: the signal is recorded, the work notices it at its next step (throwIfInterrupted)
// and clears away what it made, such as a staging folder, which a signal handler cannot do
// safely; the instance's end then ends the process by that signal. Signals that follow, a
// SIGQUIT among them, do not cut the clearing short, nor the end by the first, whenever they
// come: only SIGKILL can. For work with things to clear only, made when the first of them is.
class InterruptsDeferred {
 public:
  InterruptsDeferred();
  ~InterruptsDeferred();
  InterruptsDeferred(const InterruptsDeferred&) = delete;
  InterruptsDeferred& operator=(const InterruptsDeferred&) = delete;

  // Raises Interrupted when a signal came while the instance lived.
  void throwIfInterrupted() const;
};

namespace interrupts {
// What deferredSignal holds while no InterruptsDeferred lives.
inline constexpr int notDeferring = -1;
// The signal an InterruptsDeferred recorded (set by the signal handler only), 0 while one
// lives and none came, notDeferring while none lives.
extern std::atomic<int> deferredSignal;
[[noreturn]] void throwInterrupted(int signal);
}  // namespace interrupts

// Raises Interrupted when a signal came while an InterruptsDeferred lives. Work that runs a
// while without writing (compiling, drawing values, checking them) asks at each step, so that
// a run with things to clear ends within moments of the signal, not at its next write. Inline,
// as checks ask it at every schema they apply.
inline void throwIfInterrupted() {
  if (const int signal = interrupts::deferredSignal.load(std::memory_order_relaxed); signal > 0) {
    interrupts::throwInterrupted(signal);
  }
}

}  // namespace zarvane
