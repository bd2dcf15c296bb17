#include "foundation/src/staged_moves.h"

#include <signal.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

namespace fs = std::filesystem;

using StagedMoves = TemporaryDirectoryTest;

// Both comparisons read by blocks of 16 KiB: the cases sit around a block's end.
TEST_F(StagedMoves, AFileHoldsATextOnlyWhenEveryByteIsTheSame) {
  constexpr std::size_t block = 16384;
  const std::string full(block, 'a');
  const std::string longer = full + "b";
  std::string lastByteDiffers = longer;
  lastByteDiffers.back() = 'c';
  std::string firstByteDiffers = full;
  firstByteDiffers.front() = 'z';
  struct Case {
    std::string existing;
    std::string text;
    bool held;
  };
  for (const auto& [existing, text, held] : std::vector<Case>{
           {"same", "same", true},
           {"", "", true},
           {full, full, true},
           {longer, longer, true},
           {full + full, full + full, true},
           {"same", "sane", false},
           {"same", "same ", false},
           {full, full + "a", false},
           {full + "a", full, false},
           {longer, lastByteDiffers, false},
           {full, firstByteDiffers, false},
       }) {
    SCOPED_TRACE(testing::Message() << existing.size() << " bytes against " << text.size());
    store(path("existing"), existing);
    EXPECT_EQ(holdsText(path("existing").string(), text), held);
    // A staged file against the file it would replace: left as it is when the same.
    store(path("staged"), text);
    std::vector<StagedMove> moves{{path("staged").string(), path("existing").string()}};
    prepareStagedMoves(moves);
    EXPECT_EQ(moves.front().unchanged, held);
  }
}

// Only a file is left in place: a link is followed when replaced, a device or a pipe written
// into (reading a pipe to compare would wait for a writer).
TEST_F(StagedMoves, NothingButAFileHoldsAText) {
  store(path("file"), "text");
  fs::create_symlink(path("file"), path("link"));
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  for (const char* name : {"link", "folder", "pipe", "missing"}) {
    EXPECT_FALSE(holdsText(path(name).string(), "text")) << name;
  }
  EXPECT_TRUE(holdsText(path("file").string(), "text"));
}

// A signal that came while the staged files are readied stops the readying before the next
// file is compared or put on disk: nothing has moved yet, so the run may end at once. The
// child ends by the signal when its deferral ends, as a run does.
TEST_F(StagedMoves, ReadyingStopsAtASignal) {
  store(path("existing"), "old");
  store(path("staged"), "new");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    std::vector<StagedMove> moves{{path("staged").string(), path("existing").string()}};
    EXPECT_EXIT(
        {
          const InterruptsDeferred deferred;
          ::raise(signal);
          try {
            prepareStagedMoves(moves);
          } catch (const Interrupted& interrupted) {
            std::cerr << "stopped by " << interrupted.signal << std::endl;
          }
        },
        testing::KilledBySignal(signal), "stopped by " + std::to_string(signal));
  }
  EXPECT_EQ(contents(path("existing")), "old");
}

}  // namespace
}  // namespace zarvane
