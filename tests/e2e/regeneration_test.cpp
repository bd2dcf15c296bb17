#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "project_trees.h"
#include "zarvane_run.h"

using ::testing::HasSubstr;

using RegenerationRun = ZarvaneRun;

// Every generator, regenerating its project over the one it made of the previous release,
// leaves what a fresh run leaves: the modules, classes and pages of the tags that went away
// are gone with their folders. But a file of theirs the user changed is kept and named, and
// a file the user added is not touched.
TEST_F(RegenerationRun, LeavesWhatAFreshRunLeavesButTheFilesTheUserChangedOrAdded) {
  // The later release drops the earlier one's three tags.
  writeFile("earlier.json", petsRelease(2));
  writeFile("later.json", petsRelease(1));
  for (const std::vector<std::string>& target : std::vector<std::vector<std::string>>{
           {"client", "fetch"}, {"server", "express"}, {"server", "nestjs"}, {"server", "spring"}, {"doc", "html"}}) {
    SCOPED_TRACE(target.back());
    std::filesystem::remove_all(workDir / "out");
    std::filesystem::remove_all(workDir / "fresh");
    const auto generate = [&target, this](const std::string& document, const std::string& output) {
      return run({"generate", target.front(), target.back(), document, "-o", output});
    };
    ASSERT_EQ(generate("earlier.json", "out").status, 0);
    ASSERT_EQ(generate("later.json", "fresh").status, 0);
    std::map<std::string, std::string> expected = textsBelow(workDir / "fresh");
    // A file of a tag that goes away (the client has none), the user's own change in it.
    std::string changed;
    for (const auto& [path, text] : textsBelow(workDir / "out")) {
      if (!expected.contains(path) && text != "(a folder)") changed = path;
    }
    ASSERT_EQ(changed.empty(), target.back() == "fetch");
    if (!changed.empty()) writeFile("out/" + changed, "the user's change\n");
    writeFile("out/notes.md", "the user's notes\n");

    const RunResult regenerated = generate("later.json", "out");
    EXPECT_EQ(regenerated.status, 0) << regenerated.err;
    if (!changed.empty()) {
      EXPECT_THAT(regenerated.err, HasSubstr("Kept out/" + changed + ":"));
      expected[changed] = "the user's change\n";
      // The folders holding the changed file stay with it.
      for (auto folder = std::filesystem::path(changed).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        expected.try_emplace(folder.string(), "(a folder)");
      }
    }
    expected["notes.md"] = "the user's notes\n";
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_EQ(left, expected) << testing::PrintToString(differingPaths(left, expected));
  }
}
