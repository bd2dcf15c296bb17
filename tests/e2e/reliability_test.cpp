// What a careless or hostile command line must not do: overwrite the document it reads, read
// a device forever, write through a link out of the output folder, break a report with a file
// name that is not UTF-8, or leave a staging folder or a temporary file behind.
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info: {title: Pets, version: '1'}\n"
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      operationId: listPets\n"
    "      responses:\n"
    "        '200':\n"
    "          description: ok\n"
    "          content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}\n"
    "components: {schemas: {Pet: {type: object, properties: {name: {type: string}}}}}\n";

// The number of a process that has ended: nothing runs under it now.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// The names in folder that a run leaves behind while it works.
std::vector<std::string> runLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".zarvane-staging-") || name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

}  // namespace

using ReliabilityRun = ZarvaneRun;

TEST_F(ReliabilityRun, AnOutputThatIsTheInputFileIsRefused) {
  writeFile("pets.yaml", petsYaml);
  std::filesystem::create_symlink("pets.yaml", workDir / "link.yaml");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"generate", "data", "pets.yaml", "-p", "/components/schemas/Pet", "-o", "pets.yaml"},
           {"generate", "data", "pets.yaml", "-p", "/components/schemas/Pet", "-o", "./link.yaml"},
           {"i18n", "pets.yaml", "--output", "pets.yaml"},
           {"i18n", "link.yaml", "--output", "pets.yaml"}}) {
    SCOPED_TRACE(arguments.back());
    const RunResult result = run(arguments);
    EXPECT_THAT(result.out + result.err, HasSubstr("it is the input file"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("pets.yaml"), petsYaml);
  }
}

// A device would be read forever; the run names it and ends instead.
TEST_F(ReliabilityRun, OnlyFilesAndPipesAreRead) {
  std::filesystem::create_symlink("/dev/zero", workDir / "zero.json");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"lint", "zero.json"},
           {"format", "zero.json"},
           {"i18n", "zero.json"},
           {"diff", "zero.json", "zero.json"},
           {"generate", "data", "zero.json", "-p", "/a", "-o", "out.json"}}) {
    SCOPED_TRACE(arguments.front());
    const RunResult result = run(arguments);
    EXPECT_THAT(result.out + result.err, HasSubstr("Cannot open file: zero.json (a character device, not a file or a pipe)"));
    EXPECT_NE(result.status, 0);
  }
}

TEST_F(ReliabilityRun, ALinkInsideTheOutputFolderLeadingOutOfItIsRefused) {
  writeFile("pets.yaml", petsYaml);
  std::filesystem::create_directories(root / "elsewhere");
  std::filesystem::create_directories(workDir / "out");
  std::filesystem::create_directory_symlink(root / "elsewhere", workDir / "out" / "src");
  const RunResult result = run({"generate", "server", "express", "pets.yaml", "-o", "out"});
  EXPECT_THAT(result.out + result.err,
              HasSubstr("out/src is a link that leads outside the output folder out"));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(std::filesystem::is_empty(root / "elsewhere"));
  EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});

  // A link that stays inside the folder is followed as before.
  std::filesystem::remove(workDir / "out" / "src");
  std::filesystem::create_directories(workDir / "out" / "sources");
  std::filesystem::create_directory_symlink("sources", workDir / "out" / "src");
  EXPECT_EQ(run({"generate", "server", "express", "pets.yaml", "-o", "out"}).status, 0);
  EXPECT_FALSE(std::filesystem::is_empty(workDir / "out" / "sources"));
}

TEST_F(ReliabilityRun, ReportsWriteAFileNameThatIsNotUtf8WithTheReplacementCharacter) {
  const std::string name = "caf\xE9.yaml";
  writeFile(name, "openapi: 3.1.0\ninfo: {title: Pets, version: '1'}\npaths: {/a: {get: {responses: {}}}}\n");
  for (const char* formatter : {"json", "checkstyle", "junit"}) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"lint", "--formatter", formatter, name});
    EXPECT_THAT(result.out, HasSubstr("caf\xEF\xBF\xBD.yaml"));
    EXPECT_EQ(result.out.find("caf\xE9"), std::string::npos) << "the stray byte reached the report";
  }
}

TEST_F(ReliabilityRun, LeftoversOfKilledRunsAreRemovedByTheNextRun) {
  writeFile("pets.yaml", petsYaml);
  const std::string ended = std::to_string(endedProcess());
  const std::string mine = std::to_string(getpid());
  for (const std::string& leftover : {".zarvane-staging-" + ended, ".zarvane-staging-" + ended + "-2"}) {
    std::filesystem::create_directories(workDir / "out" / leftover / "src");
  }
  // A running process keeps what it has.
  std::filesystem::create_directories(workDir / "out" / (".zarvane-staging-" + mine));
  writeFile(".pets.yaml.tmp-" + ended + "-0", "half a document");
  writeFile(".pets.yaml.tmp-" + mine + "-3", "still being written");

  ASSERT_EQ(run({"generate", "server", "express", "pets.yaml", "-o", "out"}).status, 0);
  EXPECT_EQ(runLeftovers(workDir / "out"), std::vector<std::string>{".zarvane-staging-" + mine});
  ASSERT_EQ(run({"format", "pets.yaml"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(workDir / (".pets.yaml.tmp-" + ended + "-0")));
  EXPECT_TRUE(std::filesystem::exists(workDir / (".pets.yaml.tmp-" + mine + "-3")));
}

// The signal is sent once the staging folder exists: the run stops, removes it and ends by
// the signal, leaving the output folder as it was.
TEST_F(ReliabilityRun, ASignalDuringGenerationRemovesTheStaging) {
  std::string document = "openapi: 3.1.0\ninfo: {title: Big, version: '1'}\npaths:\n";
  for (int path = 0; path < 3000; ++path) {
    document += "  /p" + std::to_string(path) + ":\n    get:\n      operationId: get" + std::to_string(path) +
                "\n      tags: [t" + std::to_string(path) + "]\n      responses: {'200': {description: ok}}\n";
  }
  writeFile("big.yaml", document);
  std::filesystem::create_directories(workDir / "out");
  int interrupted = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const pid_t child = start({"generate", "doc", "html", "big.yaml", "-o", "out"});
    ASSERT_GT(child, 0);
    const std::filesystem::path staging = workDir / "out" / (".zarvane-staging-" + std::to_string(child));
    while (!hasExited(child) && !std::filesystem::exists(staging)) {
    }
    kill(child, signal);
    const RunResult result = finish(child);
    if (result.signal == signal) ++interrupted;
    EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
    std::filesystem::remove_all(workDir / "out");
    std::filesystem::create_directories(workDir / "out");
  }
  EXPECT_GT(interrupted, 0) << "no run was caught while staging";
}
