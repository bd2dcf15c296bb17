#include "foundation/src/tree_removal.h"

#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

namespace fs = std::filesystem;

using TreeRemoval = TemporaryDirectoryTest;

// A tree large enough to be removed by several threads, with links to a folder and a file
// outside it: the tree goes, what the links lead to stays. A lone file and a path that leads
// nowhere are no trouble.
TEST_F(TreeRemoval, RemovesEverythingBelowThePathButNothingItsLinksLeadTo) {
  fs::create_directories(path("outside"));
  store(path("outside/kept.txt"), "kept");
  for (int folder = 0; folder < 8; ++folder) {
    const fs::path deep = path("tree") / ("f" + std::to_string(folder)) / "deeper";
    fs::create_directories(deep);
    for (int file = 0; file < 20; ++file) store(deep / ("x" + std::to_string(file)), "text");
    fs::create_directories(path("tree") / ("empty" + std::to_string(folder)));
  }
  fs::create_directory_symlink(path("outside"), path("tree/f0/to-folder"));
  fs::create_symlink(path("outside/kept.txt"), path("tree/f1/to-file"));
  store(path("lone.txt"), "lone");

  for (const char* removed : {"tree", "lone.txt", "nowhere"}) removeTree(path(removed));
  EXPECT_FALSE(fs::exists(fs::symlink_status(path("tree"))));
  EXPECT_FALSE(fs::exists(path("lone.txt")));
  EXPECT_EQ(contents(path("outside/kept.txt")), "kept");
}

}  // namespace
}  // namespace zarvane
