#pragma once

#include <signal.h>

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

}  // namespace zarvane
