#include "foundation/src/interrupt_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>

namespace zarvane {

std::atomic<int> interrupts::deferredSignal{interrupts::notDeferring};

void interrupts::throwInterrupted(int signal) { throw Interrupted(signal); }

namespace {

using interrupts::deferredSignal;

constexpr std::array<int, 4> interruptingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler may only touch what is safe in a signal handler: a fixed buffer and a
// lock-free flag, set after the buffer is complete and cleared before it changes.
char registeredPath[PATH_MAX];
std::atomic<bool> pathRegistered{false};
static_assert(std::atomic<bool>::is_always_lock_free);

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
  // Ctrl-C, the two signals "timeout" sends, a SIGQUIT), in whichever thread and however late,
  // waits for it, keeping the first. A SIGQUIT that comes first ends the process at once.
  for (int recorded = deferredSignal.load(); recorded != interrupts::notDeferring;) {
    if (recorded > 0) return;
    if (signal == SIGQUIT) break;
    if (deferredSignal.compare_exchange_weak(recorded, signal)) return;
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
}

// Deferring ends in one step, so that no signal falls between finding none recorded and
// letting signals take their course again. A recorded signal stays recorded while it ends the
// process, so that one coming meanwhile is still held back instead of ending it first.
InterruptsDeferred::~InterruptsDeferred() {
  int recorded = 0;
  if (deferredSignal.compare_exchange_strong(recorded, interrupts::notDeferring)) return;
  restoreDefault(recorded);
  ::raise(recorded);
}

void InterruptsDeferred::throwIfInterrupted() const { zarvane::throwIfInterrupted(); }

InterruptsBlocked::InterruptsBlocked() {
  const sigset_t set = interruptSet();
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

InterruptsBlocked::~InterruptsBlocked() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace zarvane
