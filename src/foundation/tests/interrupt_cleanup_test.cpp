#include "foundation/src/interrupt_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

namespace zarvane {
namespace {

// Once a signal is recorded, those that follow wait for the clearing and the process ends by
// the first, whatever comes while the deferral ends: a thread of the process sends SIGQUIT
// without pause, and may take them itself, so that they fall at every moment of its end.
// Repeated, as those moments are few.
TEST(InterruptsDeferred, EndsByTheFirstSignalWhateverFollowsWhileItEnds) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EXIT(
        {
          std::optional<InterruptsDeferred> deferred(std::in_place);
          ::raise(SIGTERM);
          std::atomic<int> sent{0};
          std::thread([&sent] {
            while (true) {
              ::kill(::getpid(), SIGQUIT);
              sent.fetch_add(1);
            }
          }).detach();
          while (sent.load() < 1000) {
          }
          deferred.reset();
        },
        testing::KilledBySignal(SIGTERM), "");
  }
}

// A signal the process was started ignoring (SIGINT and SIGQUIT in a script's background job,
// SIGHUP under nohup) stays ignored while files are cleared on a signal: neither recorded, nor
// ending the process, whether it comes while signals are held back or not.
TEST(InterruptsDeferred, LeavesASignalTheProcessIgnoresIgnored) {
  for (const int signal : {SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          ::signal(signal, SIG_IGN);
          {
            const RemovedOnInterrupt removed("nothing-to-remove");
            const InterruptsDeferred deferred;
            ::raise(signal);
            {
              const InterruptsBlocked heldBack;
              ::raise(signal);
            }
            throwIfInterrupted();
          }
          ::raise(signal);
          std::cerr << "still running" << std::endl;
          std::exit(0);
        },
        testing::ExitedWithCode(0), "still running");
  }
}

}  // namespace
}  // namespace zarvane
