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

// The file a move replaces keeps a second name in the staging folder, and the file a removal
// takes away is moved there: the moves free nothing, the staging folder's removal frees it all.
// A move to a new place, or one that leaves a file as it is, takes nothing away.
TEST_F(StagedMoves, SetsAsideTheFilesTheMovesTakeAway) {
  fs::create_directories(path("staging/new"));
  fs::create_directories(path("staging/old"));
  fs::create_directories(path("out"));
  for (const char* name : {"replaced.txt", "same.txt", "added.txt"}) store(path("staging/new") / name, "new");
  store(path("out/replaced.txt"), "old");
  store(path("out/same.txt"), "new");
  store(path("out/stale.txt"), "stale");
  const auto inode = [](const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  const auto replacedInode = inode(path("out/replaced.txt"));
  std::vector<StagedMove> moves;
  int count = 0;
  for (const char* name : {"replaced.txt", "same.txt", "added.txt"}) {
    moves.push_back({(path("staging/new") / name).string(), (path("out") / name).string()});
  }
  moves.push_back({"", path("out/stale.txt").string(), StagedMove::Kind::RemoveFile});
  for (StagedMove& move : moves) move.setAside = path("staging/old/" + std::to_string(++count)).string();
  prepareStagedMoves(moves);
  EXPECT_EQ(moves[1].setAside, "");
  EXPECT_EQ(moves[2].setAside, "");
  for (const StagedMove& move : moves) {
    EXPECT_EQ(setAsideTakenFile(move), !move.setAside.empty()) << move.to;
    if (move.kind == StagedMove::Kind::Place && !move.unchanged) fs::rename(move.from, move.to);
  }
  for (const char* name : {"replaced.txt", "same.txt", "added.txt"}) EXPECT_EQ(contents(path("out") / name), "new");
  EXPECT_FALSE(fs::exists(path("out/stale.txt")));
  EXPECT_EQ(inode(path("staging/old/1")), replacedInode);
  EXPECT_EQ(contents(path("staging/old/1")), "old");
  EXPECT_EQ(contents(path("staging/old/4")), "stale");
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
