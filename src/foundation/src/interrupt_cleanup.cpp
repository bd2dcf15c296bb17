#include "foundation/src/interrupt_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>

namespace zarvane {

std::atomic<int> interrupts::deferredSignal{0};

void interrupts::throwInterrupted(int signal) { throw Interrupted(signal); }

namespace {

using interrupts::deferredSignal;

constexpr std::array<int, 4> interruptingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler may only touch what is safe in a signal handler: a fixed buffer and a
// lock-free flag, set after the buffer is complete and cleared before it changes.
char registeredPath[PATH_MAX];
std::atomic<bool> pathRegistered{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Set while an InterruptsDeferred lives.
std::atomic<bool> deferring{false};
static_assert(std::atomic<int>::is_always_lock_free);

// Gives the signal its default course again, so that raising it ends the process.
void restoreDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

void removeRegisteredFileAndDie(int signal) {
  // Once a signal is recorded the clearing may have begun: whatever comes next (a second
  // Ctrl-C, the two signals "timeout" sends, a SIGQUIT) waits for it, keeping the first.
  if (deferring.load() && (signal != SIGQUIT || deferredSignal.load() != 0)) {
    int none = 0;
    deferredSignal.compare_exchange_strong(none, signal);
    return;
  }
  if (pathRegistered.load()) ::unlink(registeredPath);
  // The raised signal is delivered when the handler returns, so the process ends as the
  // sender meant.
  restoreDefault(signal);
  ::raise(signal);
}

void installHandlersOnce() {
  static const bool installed = [] {
    for (const int signal : interruptingSignals) {
      struct sigaction previous {};
      if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = removeRegisteredFileAndDie;
      sigemptyset(&action.sa_mask);
      ::sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

sigset_t interruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : interruptingSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const char* path) {
  installHandlersOnce();
  // A name too long for the buffer is too long to be created as well.
  if (std::strlen(path) >= sizeof registeredPath) return;
  pathRegistered.store(false);
  std::strcpy(registeredPath, path);
  pathRegistered.store(true);
}

RemovedOnInterrupt::~RemovedOnInterrupt() { pathRegistered.store(false); }

Interrupted::Interrupted(int signal)
    : std::runtime_error("Interrupted by signal " + std::to_string(signal)), signal(signal) {}

InterruptsDeferred::InterruptsDeferred() {
  installHandlersOnce();
  deferredSignal.store(0);
  deferring.store(true);
}

InterruptsDeferred::~InterruptsDeferred() {
  deferring.store(false);
  if (const int signal = deferredSignal.exchange(0); signal != 0) {
    restoreDefault(signal);
    ::raise(signal);
  }
}

void InterruptsDeferred::throwIfInterrupted() const { zarvane::throwIfInterrupted(); }

InterruptsBlocked::InterruptsBlocked() {
  const sigset_t set = interruptSet();
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

InterruptsBlocked::~InterruptsBlocked() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace zarvane
