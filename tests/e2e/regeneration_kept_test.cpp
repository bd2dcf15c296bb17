#include <gmock/gmock.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "project_trees.h"
#include "zarvane_run.h"

using ::testing::HasSubstr;

using RegenerationKeptRun = ZarvaneRun;

namespace {

// Three revisions of a pet store's description: the second adds operations elsewhere (one to
// the stores tag, one of a new owners tag, with its schema), the third changes the pets tag's
// own operations (a query parameter of listPets, and createPet).
std::string petStoreRevision(int revision) {
  const std::string petList = R"({"type": "array", "items": {"$ref": "#/components/schemas/Pet"}})";
  const std::string pet = R"({"$ref": "#/components/schemas/Pet"})";
  const auto body = [](const std::string& schema) {
    return R"({"content": {"application/json": {"schema": )" + schema + "}}}";
  };
  const auto response = [&body](const std::string& schema) {
    return R"({"200": {"description": "ok", )" + body(schema).substr(1) + "}";
  };
  const std::string idParameter =
      R"("parameters": [{"name": "id", "in": "path", "required": true, "schema": {"type": "string"}}])";
  std::string pets = R"("get": {"tags": ["pets"], "operationId": "listPets", )";
  if (revision >= 3) pets += R"("parameters": [{"name": "limit", "in": "query", "schema": {"type": "integer"}}], )";
  pets += R"("responses": )" + response(petList) + "}";
  if (revision >= 3) {
    pets += R"(, "post": {"tags": ["pets"], "operationId": "createPet", "requestBody": )" + body(pet) +
            R"(, "responses": )" + response(pet) + "}";
  }
  std::string paths = R"("/pets": {)" + pets + R"(}, "/stores": {"get": {"tags": ["stores"], "operationId": "listStores",
      "responses": {"200": {"description": "ok"}}}})";
  std::string schemas = R"("Pet": {"type": "object", "required": ["id"], "properties": {"id": {"type": "integer"},
      "name": {"type": "string"}}})";
  if (revision >= 2) {
    paths += R"(, "/stores/{id}": {"get": {"tags": ["stores"], "operationId": "showStore", )" + idParameter +
             R"(, "responses": {"200": {"description": "ok"}}}}, "/owners/{id}": {"get": {"tags": ["owners"],
      "operationId": "showOwner", )" + idParameter + R"(, "responses": )" +
             response(R"({"$ref": "#/components/schemas/Owner"})") + "}}";
    schemas += R"(, "Owner": {"type": "object", "properties": {"name": {"type": "string"}}})";
  }
  return R"({"openapi": "3.1.0", "info": {"title": "Pet store", "version": ")" + std::to_string(revision) +
         R"("}, "paths": {)" + paths + R"(}, "components": {"schemas": {)" + schemas + "}}}";
}

}  // namespace

// Every generator, its project filled in by the user and regenerated twice. The second revision
// adds operations elsewhere: the run has nothing new for the filled-in file, keeps it as the user
// left it, names it, and writes all else a fresh run writes, the new operations with it (exit
// 0). The third changes that file's own operations: the run has new text for the file, refuses
// to replace it, names it and writes nothing (exit 1). NestJS writes its files empty, so it
// never has new text for them: its filled-in controller is kept by both runs. The fetch client
// has one file for all operations: its src/types.ts, which it writes empty, is kept by both
// runs, and its src/actions.ts, edited too, stops the third.
TEST_F(RegenerationKeptRun, AFilledInFileIsKeptUntilItsOwnOperationsChange) {
  for (int revision = 1; revision <= 3; ++revision) {
    writeFile("r" + std::to_string(revision) + ".json", petStoreRevision(revision));
  }
  struct Case {
    std::vector<std::string> target;
    std::string filledIn;
    // A file the second revision's new operations bring, and a text of theirs it holds.
    std::string added;
    std::string addedText;
    // The file whose own operations the third revision changes, edited too; none for NestJS.
    std::string changedByThird;
  };
  for (const auto& [target, filledIn, added, addedText, changedByThird] : std::vector<Case>{
           {{"client", "fetch"}, "src/types.ts", "src/actions.ts", "export async function showOwner(", "src/actions.ts"},
           {{"server", "express"},
            "src/modules/pets/routes.ts",
            "src/modules/owners/routes.ts",
            "app.get('/owners/:id'",
            "src/modules/pets/routes.ts"},
           {{"server", "nestjs"}, "src/pets/pets.controller.ts", "src/owners/owners.controller.ts", "", ""},
           {{"server", "spring"},
            "src/main/java/com/zarvane/pets/PetsServiceImpl.java",
            "src/main/java/com/zarvane/owners/OwnersController.java",
            "@GetMapping(\"/owners/{id}\")",
            "src/main/java/com/zarvane/pets/PetsServiceImpl.java"},
           {{"doc", "html"},
            "src/components/operations/ListPets.astro",
            "src/components/operations/ShowOwner.astro",
            "/owners/&lcub;id&rcub;",
            "src/components/operations/ListPets.astro"}}) {
    SCOPED_TRACE(target.back());
    std::filesystem::remove_all(workDir / "out");
    std::filesystem::remove_all(workDir / "fresh");
    const auto generate = [&target, this](int revision, const std::string& output) {
      return run({"generate", target.front(), target.back(), "r" + std::to_string(revision) + ".json", "-o", output});
    };
    ASSERT_EQ(generate(1, "out").status, 0);
    const std::string filledText = readFile("out/" + filledIn) + "// the user's work\n";
    writeFile("out/" + filledIn, filledText);
    writeFile("out/notes.md", "the user's notes\n");
    const std::string kept =
        "Kept out/" + filledIn + ": it was changed since an earlier run wrote it, and this run has nothing new for it\n";

    const RunResult second = generate(2, "out");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, kept);
    ASSERT_EQ(generate(2, "fresh").status, 0);
    std::map<std::string, std::string> expected = textsBelow(workDir / "fresh");
    EXPECT_THAT(expected[added], HasSubstr(addedText));
    expected[filledIn] = filledText;
    expected["notes.md"] = "the user's notes\n";
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_EQ(left, expected) << testing::PrintToString(differingPaths(left, expected));

    if (changedByThird != filledIn && !changedByThird.empty()) {
      writeFile("out/" + changedByThird, readFile("out/" + changedByThird) + "// the user's work\n");
    }
    const std::map<std::string, std::string> before = textsBelow(workDir / "out");
    const RunResult third = generate(3, "out");
    if (changedByThird.empty()) {
      EXPECT_EQ(third.status, 0);
      EXPECT_EQ(third.err, kept);
      EXPECT_EQ(readFile("out/" + filledIn), filledText);
      continue;
    }
    EXPECT_EQ(third.status, 1);
    EXPECT_EQ(third.err, "Not overwriting out/" + changedByThird +
                             ": an earlier run wrote it and it was changed since\n"
                             "Nothing was written. Keep the changes elsewhere and delete these files to have them "
                             "written anew, or run again with --overwrite-changed to replace them.\n");
    const std::map<std::string, std::string> untouched = textsBelow(workDir / "out");
    EXPECT_EQ(untouched, before) << testing::PrintToString(differingPaths(untouched, before));
  }
}

namespace {

// The README's command lines for regenerating on a branch of generated commits (the sh block
// holding "git -C"), split at its comment line: those run once, and those run for each new
// revision.
std::vector<std::vector<std::string>> readmeRegenerationSteps() {
  std::ifstream in(std::filesystem::path(ZARVANE_SOURCE_DIR) / "README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), {}};
  const std::size_t git = readme.find("git -C ");
  const std::size_t start = readme.rfind("```sh\n", git);
  const std::size_t end = readme.find("```", git);
  if (git == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  std::vector<std::vector<std::string>> steps(1);
  std::istringstream block(readme.substr(start + 6, end - start - 6));
  for (std::string line; std::getline(block, line);) {
    if (line.starts_with("#")) {
      steps.emplace_back();
    } else if (!line.empty()) {
      steps.back().push_back(line);
    }
  }
  return steps;
}

}  // namespace

// A file in place of a generated one is compared with its record a block at a time: one of
// 256 MB (sparse, so cheap to make, but read through all the same) costs a regeneration that
// has nothing new for it, and keeps it, far less memory than its size.
TEST_F(RegenerationKeptRun, ALargeFileInPlaceOfAGeneratedOneIsNotHeldWhole) {
  writeFile("api.json", petStoreRevision(1));
  const std::string large = "out/src/modules/pets/routes.ts";
  ASSERT_EQ(run({"generate", "server", "express", "api.json", "-o", "out"}).status, 0);
  std::filesystem::resize_file(workDir / large, std::uintmax_t{256} << 20);
  const RunResult result = runMeasuringMemory({"generate", "server", "express", "api.json", "-o", "out"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "Kept " + large + ": it was changed since an earlier run wrote it, and this run has nothing new for it\n");
  EXPECT_EQ(std::filesystem::file_size(workDir / large), std::uintmax_t{256} << 20);
  EXPECT_GT(result.peakKilobytes, 0);
  EXPECT_LT(result.peakKilobytes, 100 * 1024);
}

// The README's way of taking a new revision's operations while keeping the handlers filled in,
// run as written (with /tmp/ in a scratch folder): the handler of listPets is filled in on the
// work branch, the next revision adds an operation to the same module, and after the merge the
// module holds both, every command ending with status 0.
TEST_F(RegenerationKeptRun, TheReadmesBranchOfGeneratedCommitsMergesTheNewOperationsIntoTheFilledInFiles) {
  const std::vector<std::vector<std::string>> steps = readmeRegenerationSteps();
  ASSERT_EQ(steps.size(), 2u);
  for (const char* variable : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"}) setenv(variable, "User", 1);
  for (const char* variable : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"}) setenv(variable, "user@example.com", 1);
  std::filesystem::create_directories(workDir / "examples");
  std::filesystem::create_directories(workDir / "tmp");
  const std::string description = readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore.yaml");
  writeFile("examples/petstore.yaml", description);
  const auto runSteps = [this](const std::vector<std::string>& lines) {
    for (std::string line : lines) {
      SCOPED_TRACE(line);
      const std::string scratch = (workDir / "tmp").string() + "/";
      for (std::size_t at = line.find("/tmp/"); at != std::string::npos; at = line.find("/tmp/", at + scratch.size())) {
        line.replace(at, 5, scratch);
      }
      if (line.starts_with("zarvane ")) line.replace(0, 7, ZARVANE_BINARY);
      EXPECT_EQ(std::system(("cd '" + workDir.string() + "' && " + line + " >/dev/null").c_str()), 0);
    }
  };
  runSteps(steps[0]);
  const std::string routes = "tmp/petstore-server/src/modules/pets/routes.ts";
  std::string filledIn = readFile(routes);
  const std::string handler = "res.json({ status: 'ok', id: '/pets' });";
  ASSERT_NE(filledIn.find(handler), std::string::npos);
  filledIn.replace(filledIn.find(handler), handler.size(), "res.json([{ id: 1, name: 'Rex' }]);");
  writeFile(routes, filledIn);
  ASSERT_EQ(std::system(("git -C '" + (workDir / "tmp/petstore-server").string() +
                         "' commit --quiet --all --message='Filled in' >/dev/null")
                            .c_str()),
            0);
  std::string revision = description;
  revision.insert(revision.find("\ncomponents:\n") + 1,
                  "    delete:\n      operationId: deletePet\n      tags: [pets]\n      responses:\n"
                  "        '204':\n          description: Deleted.\n");
  writeFile("examples/petstore.yaml", revision);
  runSteps(steps[1]);
  const std::string merged = readFile(routes);
  EXPECT_THAT(merged, HasSubstr("res.json([{ id: 1, name: 'Rex' }]);"));
  EXPECT_THAT(merged, HasSubstr("app.delete('/pets/:pet_id'"));
}
