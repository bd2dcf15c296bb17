#include "openapi_generator/src/staged_output.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "foundation/src/memory_file_system.h"

namespace zarvane::openapi_generator {
namespace {

// Refuses to write one path, as a full disk or a directory in a file's place would.
class RefusingFileSystem : public MemoryFileSystem {
 public:
  explicit RefusingFileSystem(std::string refused) : refused_(std::move(refused)) {}
  void write(const std::string& path, std::string_view content) override {
    if (path == refused_) throw std::runtime_error("Failed to open file for writing: " + path);
    MemoryFileSystem::write(path, content);
  }

 private:
  std::string refused_;
};

std::string commitError(const std::string& refused) {
  StagedOutput staged(std::make_unique<RefusingFileSystem>(refused), {"out"});
  for (const char* path : {"out/a.ts", "out/b.ts", "out/c.ts"}) staged.write(path, "x");
  try {
    staged.commit();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(StagedOutput, AFailedCommitSaysWhetherTheOutputIsIncomplete) {
  EXPECT_EQ(commitError("out/a.ts"), "Failed to open file for writing: out/a.ts");
  EXPECT_EQ(commitError("out/c.ts"),
            "Failed to open file for writing: out/c.ts (the output is incomplete: 2 of 3 files were written)");
  EXPECT_EQ(commitError("none"), "");
}

TEST(StagedOutput, ReadsWhatItHoldsBeforeTheTarget) {
  auto target = std::make_unique<MemoryFileSystem>();
  target->write("pets.yaml", "source");
  StagedOutput staged(std::move(target), {"out"});
  staged.write("out/pets.yaml", "copy");
  EXPECT_EQ(staged.read("out/pets.yaml"), "copy");
  EXPECT_EQ(staged.read("pets.yaml"), "source");
  EXPECT_TRUE(staged.exists("out/pets.yaml"));
  EXPECT_FALSE(staged.releaseTarget()->exists("out/pets.yaml"));
}

}  // namespace
}  // namespace zarvane::openapi_generator
