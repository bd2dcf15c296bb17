// What a careless or hostile command line must not do: overwrite the document it reads, read
// a device forever, write through a link out of the output folder, break a report with a file
// name that is not UTF-8, or leave a staging folder or a temporary file behind.
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/src/run_leftovers.h"
#include "foundation/src/staged_moves.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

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

// 3,000 operations, each under its own tag: the documentation site has some 6,000 files.
std::string manyPagesDescription() {
  std::string document = "openapi: 3.1.0\ninfo: {title: Big, version: '1'}\npaths:\n";
  for (int path = 0; path < 3000; ++path) {
    document += "  /p" + std::to_string(path) + ":\n    get:\n      operationId: get" + std::to_string(path) +
                "\n      tags: [t" + std::to_string(path) + "]\n      responses: {'200': {description: ok}}\n";
  }
  return document;
}

// The number of files under folder, none when it does not exist (or goes while it is counted).
std::size_t filesUnder(const std::filesystem::path& folder) {
  std::error_code gone;
  std::size_t files = 0;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, gone);
       !gone && entry != std::filesystem::recursive_directory_iterator(); entry.increment(gone)) {
    if (entry->is_regular_file(gone)) ++files;
  }
  return files;
}

// The names in folder that a run leaves behind while it works.
std::vector<std::string> runLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (zarvane::leftoverOwner(name)) found.push_back(name);
  }
  return found;
}

// A file system of its own at folder while it lives, with room for few files: at most inodes
// files and folders, its own root among them.
class SmallFileSystem {
 public:
  SmallFileSystem(std::filesystem::path folder, int inodes) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::string options = "size=16m,nr_inodes=" + std::to_string(inodes);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) error_ = std::strerror(errno);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  ~SmallFileSystem() {
    if (error_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  // Why it could not be mounted; empty once it is.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path folder_;
  std::string error_;
};

}  // namespace

using ReliabilityRun = ZarvaneRun;

TEST_F(ReliabilityRun, AnOutputThatIsTheInputFileIsRefused) {
  writeFile("pets.yaml", petsYaml);
  std::filesystem::create_symlink("pets.yaml", workDir / "link.yaml");
  std::filesystem::create_symlink("pets.yaml", workDir / "alias.json");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"format", "pets.yaml", "--output", "alias.json"},
           {"format", "link.yaml", "--output", "./pets.yaml"},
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

// An output that is the user's own link to a file not made yet has the file made where the link
// leads, as the system makes it when the link is opened, for every command that writes one file:
// the link stays, and leads to what the same run writes to a plain file. A relative link leads
// from the folder holding it, a link to a link is followed in turn. A link whose folder is
// missing fails, naming where it leads, and leaves everything as it was.
TEST_F(ReliabilityRun, AnOutputThatIsTheUsersLinkToAFileNotMadeYetIsMadeWhereItLeads) {
  namespace fs = std::filesystem;
  // One value only, so that every run of generate data writes the same.
  std::string pets = petsYaml;
  pets.replace(pets.find("{name: {type: string}}"), 22, "{name: {const: rex}}, required: [name]");
  writeFile("pets.yaml", pets);
  const std::vector<std::vector<std::string>> commands{
      {"format", "pets.yaml", "--output"},
      {"i18n", "pets.yaml", "--output"},
      {"generate", "data", "pets.yaml", "-p", "/components/schemas/Pet", "-o"}};
  struct Link {
    std::string what;
    std::string output;
    // The links to make, each below the working folder, with what it holds.
    std::vector<std::pair<std::string, std::string>> links;
  };
  const std::vector<Link> links{
      {"relative", "out/a.json", {{"out/a.json", "../real/a.json"}}},
      {"absolute", "out/a.json", {{"out/a.json", (workDir / "real/a.json").string()}}},
      {"a link to a link", "out/a.json", {{"out/a.json", "b.json"}, {"out/b.json", "../real/deeper/../a.json"}}},
      {"reached through a linked folder", "way/a.json", {{"out/a.json", "../real/a.json"}, {"way", "out"}}},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> arguments = command;
    arguments.push_back("plain.json");
    ASSERT_EQ(run(arguments).status, 0);
    const std::string expected = readFile("plain.json");
    for (const Link& link : links) {
      SCOPED_TRACE(link.what);
      for (const char* folder : {"out", "real", "way"}) fs::remove_all(workDir / folder);
      fs::create_directories(workDir / "out");
      fs::create_directories(workDir / "real/deeper");
      for (const auto& [name, leadsTo] : link.links) fs::create_symlink(leadsTo, workDir / name);
      arguments.back() = link.output;
      const RunResult result = run(arguments);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(readFile("real/a.json"), expected);
      for (const auto& [name, leadsTo] : link.links) {
        EXPECT_TRUE(fs::is_symlink(workDir / name)) << name;
        EXPECT_EQ(fs::read_symlink(workDir / name), leadsTo);
      }
      EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
    }

    SCOPED_TRACE("its folder missing");
    for (const char* folder : {"out", "real", "way"}) fs::remove_all(workDir / folder);
    fs::create_directories(workDir / "out");
    fs::create_symlink("../missing/a.json", workDir / "out/a.json");
    arguments.back() = "out/a.json";
    const RunResult result = run(arguments);
    EXPECT_NE(result.status, 0);
    EXPECT_THAT(result.err, HasSubstr("out/a.json, a link to " + (fs::canonical(workDir) / "missing/a.json").string() +
                                      " (No such file or directory)"));
    EXPECT_EQ(fs::read_symlink(workDir / "out/a.json"), "../missing/a.json");
    EXPECT_FALSE(fs::exists(workDir / "missing"));
    EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
  }
}

// A project's output that is a link to a folder not made yet is not replaced by a folder of the
// run's: the run is refused, naming where the link leads, and the link stays.
TEST_F(ReliabilityRun, AnOutputFolderThatIsALinkToNoFolderIsRefusedAndKept) {
  writeFile("pets.yaml", petsYaml);
  std::filesystem::create_directories(workDir / "real");
  std::filesystem::create_symlink("real/proj", workDir / "proj");
  const RunResult result = run({"generate", "client", "fetch", "pets.yaml", "-o", "proj"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Failed to create folder: proj, a link to " +
                            (std::filesystem::canonical(workDir) / "real/proj").string() + " (File exists)\n");
  EXPECT_EQ(std::filesystem::read_symlink(workDir / "proj"), "real/proj");
  EXPECT_TRUE(std::filesystem::is_empty(workDir / "real"));
  EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
}

// A disk out of room fails a run in plain words, a folder it could not make named as a file is:
// on a file system that runs out of inodes at each point of the making of a project, the run
// fails naming the folder or file it could not make (a folder or file of the run's own, where
// it stages the files, naming the output it was for), and leaves nothing there. One generator
// meets every point until the project finds room, its moves' among them; the others, which make
// their folders the same way, those of the first folders. Runs as root, who alone can mount one.
TEST_F(ReliabilityRun, AFolderThatFindsNoRoomIsNamedInPlainWords) {
  ASSERT_EQ(geteuid(), 0U) << "a small file system can be mounted only by root: run the tests as root";
  writeFile("pets.yaml", petsYaml);
  struct Generator {
    std::string kind, name;
    // The most inodes given, or none for as many as it takes.
    int mostInodes = 0;
  };
  for (const Generator& generator : std::vector<Generator>{{"server", "express"},
                                                           {"client", "fetch", 5},
                                                           {"server", "nestjs", 5},
                                                           {"server", "spring", 5},
                                                           {"doc", "html", 5}}) {
    const auto& [kind, name, mostInodes] = generator;
    SCOPED_TRACE(name);
    std::set<std::string> folders;
    for (int inodes = 1; mostInodes == 0 || inodes <= mostInodes; ++inodes) {
      ASSERT_LT(inodes, 100) << "the project never found room";
      SCOPED_TRACE(inodes);
      const SmallFileSystem disk(workDir / "disk", inodes);
      ASSERT_EQ(disk.error(), "") << "could not mount a file system of " << inodes << " inodes";
      const RunResult result = run({"generate", kind, name, "pets.yaml", "-o", "disk/out"});
      if (result.status == 0) break;
      // After the warnings of a generator, if any.
      const std::string error = result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
      EXPECT_THAT(error, MatchesRegex("Failed to (write file|open file for writing|create folder): "
                                      "disk/out(/[^ ]+)? \\(No space left on device\\)\n"));
      EXPECT_TRUE(std::filesystem::is_empty(workDir / "disk"));
      if (error.starts_with("Failed to create folder: ")) folders.insert(error);
    }
    EXPECT_THAT(folders, Contains("Failed to create folder: disk/out (No space left on device)\n"));
    EXPECT_THAT(folders, Contains("Failed to create folder: disk/out/src (No space left on device)\n"));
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
  const pid_t ended = endedProcess();
  const pid_t mine = getpid();
  for (const std::string& leftover : {zarvane::stagingFolderName(ended, 0), zarvane::stagingFolderName(ended, 2)}) {
    std::filesystem::create_directories(workDir / "out" / leftover / "src");
    // As a run makes it: no one else may enter.
    std::filesystem::permissions(workDir / "out" / leftover, std::filesystem::perms::owner_all);
  }
  // A running process keeps what it has, and so does every other program.
  std::filesystem::create_directories(workDir / "out" / zarvane::stagingFolderName(mine, 0));
  const std::vector<std::string> kept{zarvane::temporaryFileName("pets.yaml", mine, 3), ".notes.tmp-999999-0",
                                      ".pets.yaml.tmp-" + std::to_string(ended) + "-0"};
  for (const std::string& name : kept) writeFile(name, "still being written");
  writeFile(zarvane::temporaryFileName("pets.yaml", ended, 0), "half a document");

  ASSERT_EQ(run({"generate", "server", "express", "pets.yaml", "-o", "out"}).status, 0);
  EXPECT_EQ(runLeftovers(workDir / "out"), std::vector<std::string>{zarvane::stagingFolderName(mine, 0)});
  ASSERT_EQ(run({"format", "pets.yaml"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(workDir / zarvane::temporaryFileName("pets.yaml", ended, 0)));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(workDir / name)) << name;
}

// A run killed while it moved its files into place left its staging folder with the journal
// of the moves (or killed before, without one). The next run into that folder settles it
// before it reads anything, also when it then fails on its document: the folder holds one
// version whole, the new one when the journal says the moves had begun, else the old one.
TEST_F(ReliabilityRun, TheNextRunFinishesTheMovesOfAKilledRun) {
  writeFile("pets.yaml", petsYaml);
  writeFile("broken.yaml", "openapi: 3.1.0\ninfo: [\n");
  const std::vector<std::string> files{"a.txt", "b.txt", "sub/c.txt", "new/d.txt"};
  for (const bool journal : {true, false}) {
    for (const char* document : {"pets.yaml", "broken.yaml"}) {
      SCOPED_TRACE(std::string(document) + (journal ? " after the journal" : " before the journal"));
      std::filesystem::remove_all(workDir / "out");
      const std::filesystem::path staging = workDir / "out" / zarvane::stagingFolderName(endedProcess(), 0);
      std::filesystem::create_directories(staging / "sub");
      std::filesystem::create_directories(staging / "new");
      std::filesystem::permissions(staging, std::filesystem::perms::owner_all);
      std::filesystem::create_directories(workDir / "out" / "sub");
      std::vector<zarvane::StagedMove> moves;
      for (const std::string& file : files) {
        if (file != "new/d.txt") writeFile("out/" + file, "old");
        writeFile("out/" + staging.filename().string() + "/" + file, "new");
        moves.push_back({(staging / file).string(), (workDir / "out" / file).string()});
      }
      if (journal) {
        zarvane::recordStagedMoves(staging, moves);
        // The kill came after the first move.
        std::filesystem::rename(moves.front().from, moves.front().to);
      }
      const RunResult result = run({"generate", "server", "express", document, "-o", "out"});
      EXPECT_EQ(result.status, document == std::string("pets.yaml") ? 0 : 1) << result.out << result.err;
      for (const std::string& file : files) {
        const bool present = std::filesystem::exists(workDir / "out" / file);
        EXPECT_EQ(present ? readFile("out/" + file) : "absent", journal ? "new" : file == "new/d.txt" ? "absent" : "old")
            << file;
      }
      EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
    }
  }
}

// A legal file name of 250 bytes leaves no room for a temporary name that repeats it whole:
// each command writes it all the same, in place and as an output, new and replaced.
TEST_F(ReliabilityRun, AFileWithALongNameIsWrittenInPlaceAndAsAnOutput) {
  const std::string stem(245, 'n');
  writeFile("pets.yaml", petsYaml);
  writeFile(stem + ".yaml", std::string(petsYaml) + "tags: [{name: pets}, {name: accounts}]\n");
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {tags-sorted: error}\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string written;
  };
  for (const Case& command : std::vector<Case>{
           {{"format", stem + ".yaml"}, stem + ".yaml"},
           {{"lint", "--fix", "--config", "lint.yaml", stem + ".yaml"}, stem + ".yaml"},
           {{"format", "--output", stem + ".json", "pets.yaml"}, stem + ".json"},
           {{"generate", "data", "pets.yaml", "-p", "/components/schemas/Pet", "-o", stem + ".json"}, stem + ".json"}}) {
    SCOPED_TRACE(command.arguments.front() + " " + command.arguments[1]);
    for (int time = 0; time < 2; ++time) {
      const std::string before = std::filesystem::exists(workDir / command.written) ? readFile(command.written) : "";
      const RunResult result = run(command.arguments);
      EXPECT_NE(result.status, 2) << result.err;
      EXPECT_THAT(result.out + result.err, Not(HasSubstr("too long")));
      EXPECT_NE(readFile(command.written), "");
      if (time == 0 && command.arguments.front() != "generate") { EXPECT_NE(readFile(command.written), before); }
    }
  }
  const std::string fixed = readFile(stem + ".yaml");
  EXPECT_LT(fixed.find("name: accounts"), fixed.find("name: pets")) << fixed;
  EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
}

// The signal is sent once the staging folder exists: the run stops, removes it and ends by
// the signal, leaving the output folder as it was.
TEST_F(ReliabilityRun, ASignalDuringGenerationRemovesTheStaging) {
  writeFile("big.yaml", manyPagesDescription());
  std::filesystem::create_directories(workDir / "out");
  int interrupted = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const pid_t child = start({"generate", "doc", "html", "big.yaml", "-o", "out"});
    ASSERT_GT(child, 0);
    const std::filesystem::path staging = workDir / "out" / zarvane::stagingFolderName(child, 0);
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

// Once a signal stopped the run, the signals that follow (the second that "timeout" sends, a
// Ctrl-C pressed twice, a SIGQUIT) do not cut the removal of thousands of staged files short:
// sent from the moment the staged files begin to go until the run ends, they leave it ending
// by the first signal, with nothing left behind. A run that ended before a second signal could
// be sent (a loaded machine may let it) is run again, so that each pair meets a clearing.
TEST_F(ReliabilityRun, SignalsThatFollowTheFirstDoNotStopTheClearing) {
  writeFile("big.yaml", manyPagesDescription());
  std::filesystem::create_directories(workDir / "out");
  for (const auto& [first, then] :
       {std::pair{SIGTERM, SIGTERM}, std::pair{SIGINT, SIGINT}, std::pair{SIGTERM, SIGQUIT}}) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(then));
    int sentWhileClearing = 0;
    for (int attempt = 0; attempt < 5 && sentWhileClearing == 0; ++attempt) {
      const pid_t child = start({"generate", "doc", "html", "big.yaml", "-o", "out"});
      ASSERT_GT(child, 0);
      const std::filesystem::path staging = workDir / "out" / zarvane::stagingFolderName(child, 0);
      std::size_t staged = 0;
      while (!hasExited(child) && (staged = filesUnder(staging)) < 1000) {
      }
      kill(child, first);
      while (!hasExited(child) && filesUnder(staging) >= staged) {
      }
      for (; !hasExited(child); ++sentWhileClearing) {
        kill(child, then);
        usleep(200);
      }
      const RunResult result = finish(child);
      EXPECT_GE(staged, 1000U) << "the run ended before it staged enough to clear";
      EXPECT_EQ(result.signal, first) << result.err;
      EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
      EXPECT_TRUE(std::filesystem::is_empty(workDir / "out"));
    }
    EXPECT_GT(sentWhileClearing, 0) << "every run had cleared its staging before a second signal";
  }
}

// A run that stages one file is stopped the same way by two signals sent at once.
TEST_F(ReliabilityRun, TwoSignalsAtOnceLeaveNoStagingOfData) {
  writeFile("wide.yaml",
            "openapi: 3.1.0\ninfo: {title: Wide, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n    Wide:\n"
            "      {type: array, minItems: 20000, uniqueItems: true, items: {type: object, required: [a],\n"
            "       properties: {a: {type: integer, minimum: 0, maximum: 100000000}}}}\n");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const pid_t child = start({"generate", "data", "wide.yaml", "-p", "/components/schemas/Wide", "-n", "3", "-o",
                               "values.json"});
    ASSERT_GT(child, 0);
    while (!hasExited(child) && !std::filesystem::exists(workDir / zarvane::stagingFolderName(child, 0))) {
    }
    kill(child, signal);
    kill(child, signal);
    const RunResult result = finish(child);
    EXPECT_EQ(result.signal, signal) << result.err;
    EXPECT_EQ(runLeftovers(workDir), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(workDir / "values.json"));
  }
}
