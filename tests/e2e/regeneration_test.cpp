#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "project_trees.h"
#include "zarvane_run.h"

using ::testing::HasSubstr;
using ::testing::Not;

using RegenerationRun = ZarvaneRun;

// Every generator, regenerating its project over the one it made of the previous release,
// with the user's work in it: files both releases write that the user filled in, a file of
// the user's own, and a changed file of a tag that went away. The run refuses to replace the
// filled-in files it has new text for, naming each and what to do, and writes nothing (NestJS
// writes its files empty, so it has none: that run keeps the filled-in file and goes on); told
// to overwrite them, the run leaves what a fresh run leaves, but the user's own file and the
// changed file it no longer writes (kept and named), the tags' other files gone with their
// folders. The next run, with nothing changed since, is as quiet as any.
TEST_F(RegenerationRun, NeverReplacesAChangedFileUnaskedAndOtherwiseLeavesWhatAFreshRunLeaves) {
  // The earlier release holds the later one's tag and three more.
  writeFile("earlier.json", petsRelease(2));
  writeFile("later.json", petsRelease(1));
  struct Case {
    std::vector<std::string> target;
    // Files both releases write, which the user fills in.
    std::vector<std::string> filledIn;
    // Whether the later release gives them new text.
    bool refused;
  };
  for (const auto& [target, filledIn, refused] : std::vector<Case>{
           {{"client", "fetch"}, {"src/actions.ts"}, true},
           {{"server", "express"}, {"src/modules/pets/routes.ts"}, true},
           {{"server", "nestjs"}, {"src/pets/pets.controller.ts"}, false},
           {{"server", "spring"}, {"src/main/java/com/zarvane/pets/PetsServiceImpl.java"}, true},
           {{"doc", "html"}, {"src/components/operations/ListPets.astro", "src/pages/index.astro"}, true}}) {
    SCOPED_TRACE(target.back());
    std::filesystem::remove_all(workDir / "out");
    std::filesystem::remove_all(workDir / "fresh");
    const auto generate = [&target, this](const std::string& document, const std::string& output,
                                          std::vector<std::string> options = {}) {
      std::vector<std::string> arguments{"generate", target.front(), target.back(), document, "-o", output};
      arguments.insert(arguments.end(), options.begin(), options.end());
      return run(arguments);
    };
    ASSERT_EQ(generate("earlier.json", "out").status, 0);
    ASSERT_EQ(generate("later.json", "fresh").status, 0);
    std::map<std::string, std::string> expected = textsBelow(workDir / "fresh");
    for (const std::string& file : filledIn) {
      ASSERT_TRUE(expected.contains(file)) << file;
      ASSERT_TRUE(textsBelow(workDir / "out").contains(file)) << file;
    }
    // A file of a tag that goes away (the client has none), the user's own change in it.
    std::string changed;
    for (const auto& [path, text] : textsBelow(workDir / "out")) {
      if (!expected.contains(path) && text != "(a folder)") changed = path;
    }
    ASSERT_EQ(changed.empty(), target.back() == "fetch");
    if (!changed.empty()) writeFile("out/" + changed, "the user's change\n");
    std::string refusal;
    std::string keptFilledIn;
    for (const std::string& file : filledIn) {
      writeFile("out/" + file, "the user's work\n");
      refusal += "Not overwriting out/" + file + ": an earlier run wrote it and it was changed since\n";
      keptFilledIn += "Kept out/" + file + ": it was changed since an earlier run wrote it, and this run has nothing "
                      "new for it\n";
    }
    writeFile("out/notes.md", "the user's notes\n");
    const std::map<std::string, std::string> before = textsBelow(workDir / "out");

    const RunResult first = generate("later.json", "out");
    if (refused) {
      EXPECT_EQ(first.status, 1);
      EXPECT_EQ(first.err, refusal +
                               "Nothing was written. Keep the changes elsewhere and delete these files to have them "
                               "written anew, or run again with --overwrite-changed to replace them.\n");
      const std::map<std::string, std::string> untouched = textsBelow(workDir / "out");
      EXPECT_EQ(untouched, before) << testing::PrintToString(differingPaths(untouched, before));
    } else {
      EXPECT_EQ(first.status, 0);
      EXPECT_THAT(first.err, HasSubstr(keptFilledIn));
      for (const std::string& file : filledIn) EXPECT_EQ(readFile("out/" + file), "the user's work\n");
    }

    const RunResult regenerated = generate("later.json", "out", {"--overwrite-changed"});
    EXPECT_EQ(regenerated.status, 0) << regenerated.err;
    for (const std::string& file : filledIn) EXPECT_THAT(regenerated.err, Not(HasSubstr(file)));
    if (!changed.empty()) {
      // Named by the first run that leaves it.
      EXPECT_THAT((refused ? regenerated : first).err,
                  HasSubstr("Kept out/" + changed + ": an earlier run wrote it and this one does not"));
      expected[changed] = "the user's change\n";
      // The folders holding the changed file stay with it.
      for (auto folder = std::filesystem::path(changed).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        expected.try_emplace(folder.string(), "(a folder)");
      }
    }
    expected["notes.md"] = "the user's notes\n";
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_EQ(left, expected) << testing::PrintToString(differingPaths(left, expected));

    const RunResult again = generate("later.json", "out");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(textsBelow(workDir / "out"), expected);
  }
}
