#include "zarvane_run.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "project_trees.h"

using namespace zarvane;

namespace {

// 1,500 schemas of 30 members, each linked to the next: the parts and checks of the first are
// built a schema at a time. "Wide" asks for 20,000 distinct objects, which take long to draw.
std::string linkedDescription() {
  constexpr int kSchemas = 1500;
  std::string schemas;
  for (int index = 0; index < kSchemas; ++index) {
    std::string properties;
    for (int member = 0; member < 30; ++member) {
      properties += "\"f" + std::to_string(member) + R"(": {"type": "string", "maxLength": 50}, )";
    }
    schemas += "\"S" + std::to_string(index) + R"(": {"type": "object", "required": ["f0"], "properties": {)" +
               properties + R"("link": {"nullable": true, "anyOf": [{"type": "string"}, {"$ref": "#/components/schemas/S)" +
               std::to_string((index + 1) % kSchemas) + "\"}]}}},\n";
  }
  return R"({"openapi": "3.0.3", "info": {"title": "Linked", "version": "1"}, "paths": {}, "components": {"schemas": {)" +
         schemas +
         R"("Wide": {"type": "array", "minItems": 20000, "uniqueItems": true, "items": {"type": "object",
             "required": ["a"], "properties": {"a": {"type": "integer", "minimum": 0, "maximum": 100000000}}}}}}})";
}

// A value of "Top" is an object that must not fit N0, whose anyOf names N1 four times, and
// so on twelve levels down to an integer: the generator draws a value at once, but checking
// it tries every path through the alternatives, some 17 million.
std::string alternativesFanDescription() {
  std::string schemas;
  for (int level = 0; level < 12; ++level) {
    const std::string next = R"({"$ref": "#/components/schemas/N)" + std::to_string(level + 1) + "\"}";
    schemas += "\"N" + std::to_string(level) + R"(": {"anyOf": [)" + next + ", " + next + ", " + next + ", " + next +
               "]},\n";
  }
  return R"({"openapi": "3.1.0", "info": {"title": "Fan", "version": "1"},
    "paths": {"/top": {"get": {"responses": {"200": {"description": "ok",
      "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Top"}}}}}}}},
    "components": {"schemas": {)" +
         schemas + R"("N12": {"type": "integer"},
      "Top": {"type": "object", "required": ["a"], "properties": {"a": {"type": "string"}},
              "not": {"$ref": "#/components/schemas/N0"}}}}})";
}

// Five levels of component schemas, each property of one an object that takes in the next
// one's members through allOf. The site shows the members a property takes in, so the page of
// the operation answering with the first shows 16 to the fourth of them and more (and so does
// the first schema's own): the site builds for seconds, most of it before writing the page.
std::string allOfWideningDescription() {
  constexpr int kLevels = 5;
  constexpr int kWidth = 16;
  std::string schemas;
  for (int level = 0; level < kLevels; ++level) {
    const std::string member =
        level + 1 == kLevels
            ? std::string(R"({"type": "string"})")
            : R"({"type": "object", "allOf": [{"$ref": "#/components/schemas/L)" + std::to_string(level + 1) + "\"}]}";
    std::string properties;
    for (int index = 0; index < kWidth; ++index) {
      if (index > 0) properties += ", ";
      properties += "\"p" + std::to_string(index) + "\": " + member;
    }
    if (level > 0) schemas += ", ";
    schemas += "\"L" + std::to_string(level) + R"(": {"type": "object", "properties": {)" + properties + "}}";
  }
  return R"({"openapi": "3.0.3", "info": {"title": "Widening", "version": "1"},
    "paths": {"/fan": {"get": {"responses": {"200": {"description": "ok",
      "content": {"application/json": {"schema": {"$ref": "#/components/schemas/L0"}}}}}}}},
    "components": {"schemas": {)" +
         schemas + "}}}";
}

// A release whose operations (each answering with a schema of its own) share no name with
// another release's: a site regenerated over the other's takes away the pages and components
// of all of them, four files an operation, and adds as many.
std::string itemsRelease(int release, int operations) {
  std::string paths;
  std::string schemas;
  for (int index = 0; index < operations; ++index) {
    const std::string name = "R" + std::to_string(release) + "Item" + std::to_string(index);
    if (index > 0) {
      paths += ", ";
      schemas += ", ";
    }
    paths += "\"/" + name + R"(": {"get": {"operationId": "get)" + name + R"(", "tags": ["tag)" +
             std::to_string(index / 25) + R"("], "responses": {"200": {"description": "ok",
        "content": {"application/json": {"schema": {"$ref": "#/components/schemas/)" + name + "\"}}}}}}}";
    schemas += "\"" + name + R"(": {"type": "object", "properties": {"id": {"type": "integer"}}})";
  }
  return R"({"openapi": "3.0.3", "info": {"title": "Items", "version": ")" + std::to_string(release) +
         R"("}, "paths": {)" + paths + R"(}, "components": {"schemas": {)" + schemas + "}}}";
}

// Whether a staging folder in folder holds the journal of its moves: from then on the run
// finishes them, whatever comes.
bool movesRecorded(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->path().filename().string().starts_with(".zarvane-staging-")) continue;
    if (std::filesystem::exists(entry->path() / "moves", error) ||
        std::filesystem::exists(entry->path() / "moves.part", error)) {
      return true;
    }
  }
  return false;
}

bool stagingExists(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".zarvane-staging-")) return true;
  }
  return false;
}

// The names in folder of what a run removes before it ends: staging folders and temporary files.
std::vector<std::string> runLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".zarvane-staging-") || name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

}  // namespace

// Runs zarvane, sends the signal once its output is staged (beside the output, or inside it
// when it exists) and `settle` has passed, and expects the run to end by that signal within
// `limit`, leaving no staging folder behind and the output (the last argument) as it was.
class InterruptedGenerationRun : public ZarvaneRun {
 protected:
  void expectEndsOnceStaged(const std::vector<std::string>& arguments, int signal, std::chrono::milliseconds settle,
                            std::chrono::milliseconds limit) const {
    const std::filesystem::path output = workDir / arguments.back();
    const bool outputExisted = std::filesystem::exists(output);
    const std::map<std::string, std::string> outputTexts = textsBelow(output);
    const auto staged = [&] { return stagingExists(workDir) || stagingExists(output); };
    const pid_t child = start(arguments);
    ASSERT_GT(child, 0);
    while (!hasExited(child) && !staged()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(settle);
    kill(child, signal);
    const auto sent = std::chrono::steady_clock::now();
    const RunResult result = finish(child);
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(result.signal, signal) << result.err;
    EXPECT_LT(took, limit);
    EXPECT_FALSE(staged());
    EXPECT_EQ(std::filesystem::exists(output), outputExisted);
    EXPECT_EQ(textsBelow(output), outputTexts);
  }

  struct Timing {
    std::chrono::nanoseconds staged;  // when the staging folder appeared
    std::chrono::nanoseconds ended;
  };

  // An undisturbed run, which must succeed, staging its output in stagingFolder.
  Timing timedRun(const std::vector<std::string>& arguments, const std::filesystem::path& stagingFolder) const {
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = start(arguments);
    while (!hasExited(child) && !stagingExists(stagingFolder)) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const auto staged = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(finish(child).status, 0);
    return {staged, std::chrono::steady_clock::now() - began};
  }

  // Runs `arguments` after prepare() at `moments` moments spread evenly from `first` to before
  // `last`, sending SIGTERM and SIGINT in turn. Each run must end by the signal or succeed (the
  // signal came too late) and leave nothing of its own in stagingFolder; check() judges the rest.
  void signalAtMoments(std::chrono::nanoseconds first, std::chrono::nanoseconds last, int moments,
                       const std::vector<std::string>& arguments, const std::filesystem::path& stagingFolder,
                       const std::function<void()>& prepare, const std::function<void()>& check) const {
    for (int moment = 0; moment < moments; ++moment) {
      const int signal = moment % 2 == 0 ? SIGTERM : SIGINT;
      const auto after = first + (last - first) * moment / moments;
      SCOPED_TRACE(std::to_string(signal) + " after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(after).count()) + " us");
      prepare();
      const pid_t child = start(arguments);
      ASSERT_GT(child, 0);
      std::this_thread::sleep_for(after);
      kill(child, signal);
      const RunResult result = finish(child);
      EXPECT_TRUE(result.signal == signal || result.status == 0) << result.status << " " << result.err;
      EXPECT_EQ(runLeftovers(stagingFolder), std::vector<std::string>{});
      check();
    }
  }
};

// The output is staged from the moment the run opens it, before its first value: from then
// on a signal is heeded where the work stands, not at the next write. Sent as the staging
// appears, it lands while the first linked value is drawn and checked (the checks of the
// schemas it reaches compiled as it reaches them), or while the wide value is drawn.
TEST_F(InterruptedGenerationRun, EndsWithinHalfASecondWhileChecksCompileAndValuesAreDrawn) {
  writeFile("linked.json", linkedDescription());
  // Small values of S0 come quickly, so it is asked for many: the run must still be drawing
  // when the signal comes, however fast the machine.
  for (const auto& [schema, count] : {std::pair{"S0", "100000"}, std::pair{"Wide", "3"}}) {
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(schema) + " " + std::to_string(signal));
      expectEndsOnceStaged({"generate", "data", "linked.json", "-p", std::string("/components/schemas/") + schema, "-n",
                            count, "-o", "values.json"},
                           signal, std::chrono::milliseconds(0), std::chrono::milliseconds(500));
    }
  }
}

// The check of a value runs as long as its schema makes it: a signal that comes meanwhile ends
// the run within a second all the same, in a value's check and in an example's, and what was
// staged is removed.
TEST_F(InterruptedGenerationRun, EndsWithinASecondWhileAValueIsChecked) {
  writeFile("fan.json", alternativesFanDescription());
  for (const auto& arguments : {std::vector<std::string>{"generate", "data", "fan.json", "-p", "/components/schemas/Top",
                                                         "-o", "values.json"},
                                std::vector<std::string>{"generate", "doc", "html", "fan.json", "-o", "site"}}) {
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(arguments[1] + " " + std::to_string(signal));
      // Drawing the value takes milliseconds; after the pause its check is under way.
      expectEndsOnceStaged(arguments, signal, std::chrono::milliseconds(300), std::chrono::milliseconds(1000));
    }
  }
}

// A page of the site is built for a while before it is written (its members expanded, written
// as attributes, rendered, then freed): a signal that comes meanwhile ends the run within a
// second wherever the page stands, and the site folder keeps what it held.
TEST_F(InterruptedGenerationRun, EndsWithinASecondWhileASitePageIsBuilt) {
  writeFile("widening.json", allOfWideningDescription());
  std::filesystem::create_directory(workDir / "site");
  writeFile("site/index.html", "the earlier site\n");
  for (const auto& [signal, settle] : {std::pair{SIGTERM, 200}, std::pair{SIGHUP, 800}, std::pair{SIGINT, 1500}}) {
    SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(settle) + " ms");
    expectEndsOnceStaged({"generate", "doc", "html", "widening.json", "-o", "site"}, signal,
                         std::chrono::milliseconds(settle), std::chrono::milliseconds(1000));
  }
}

// A signal at any moment of a short run from shortly before its staging begins, through its
// writing and its moves: the run ends by the signal (or has ended before it), leaving no
// staging folder or temporary file, and the output holds either what it held or every new
// value, never a mix.
TEST_F(InterruptedGenerationRun, LeavesNothingStagedWhenSignalledAtAnyMoment) {
  writeFile("pets.json", R"({"openapi": "3.0.3", "info": {"title": "Pets", "version": "1"}, "paths": {},
    "components": {"schemas": {"Pet": {"type": "object", "required": ["id", "name", "mail"], "properties": {
      "id": {"type": "integer"}, "name": {"type": "string"}, "mail": {"type": "string", "format": "email"}}}}}})");
  constexpr int kValues = 50;
  const auto arguments = [](const std::string& output) {
    return std::vector<std::string>{"generate", "data",  "pets.json", "-p", "/components/schemas/Pet",
                                    "-n",       std::to_string(kValues), "-o", output};
  };
  // An undisturbed run tells when the staging begins and when the run ends.
  const Timing timing = timedRun(arguments("whole.json"), workDir);
  const std::string earlier = "the earlier values\n";
  signalAtMoments(
      timing.staged * 3 / 4, timing.ended, 12, arguments("values.json"), workDir,
      [&] { writeFile("values.json", earlier); },
      [&] {
        if (const std::string written = readFile("values.json"); written != earlier) {
          // The moves had begun, or the run had ended: every value is there.
          EXPECT_EQ(jv::readString(written, FileFormat::JSON)->root()->size(), static_cast<std::size_t>(kValues));
        }
      });
}

// Regenerating a project over the previous release's, a signal at any moment from shortly
// before the staging begins until the run has ended leaves the project byte for byte and
// folder for folder as it was, or as an undisturbed run makes it: never the new modules'
// folders without their files.
TEST_F(InterruptedGenerationRun, LeavesAnEarlierProjectAsItWasOrWholeWhenSignalledAtAnyMoment) {
  writeFile("v1.json", petsRelease(1));
  writeFile("v2.json", petsRelease(2));
  const auto copyOfEarlier = [this](const std::string& output) {
    std::filesystem::remove_all(workDir / output);
    std::filesystem::copy(workDir / "earlier", workDir / output, std::filesystem::copy_options::recursive);
  };
  for (const std::string target : {"express", "nestjs", "spring"}) {
    SCOPED_TRACE(target);
    std::filesystem::remove_all(workDir / "earlier");
    ASSERT_EQ(run({"generate", "server", target, "v1.json", "-o", "earlier"}).status, 0);
    const std::map<std::string, std::string> earlier = textsBelow(workDir / "earlier");
    const auto regenerate = [&target](const std::string& output) {
      return std::vector<std::string>{"generate", "server", target, "v2.json", "-o", output};
    };
    // An undisturbed run tells what the new project is, when the staging begins and when the
    // run ends.
    copyOfEarlier("whole");
    const Timing timing = timedRun(regenerate("whole"), workDir / "whole");
    const std::map<std::string, std::string> whole = textsBelow(workDir / "whole");
    ASSERT_NE(whole, earlier);
    signalAtMoments(
        timing.staged * 3 / 4, timing.ended * 11 / 10, 12, regenerate("out"), workDir / "out",
        [&] { copyOfEarlier("out"); },
        [&] {
          const std::map<std::string, std::string> left = textsBelow(workDir / "out");
          EXPECT_TRUE(left == earlier || left == whole)
              << "differs from the earlier project at " << testing::PrintToString(differingPaths(left, earlier))
              << " and from the new one at " << testing::PrintToString(differingPaths(left, whole));
        });
  }
}

// A site regenerated over an older one takes away hundreds of the older one's files and
// replaces others. A signal that comes as the moves begin ends the run within a second, its
// moves finished and its staging folder removed, the site whole. A run started with SIGINT and
// SIGHUP ignored (a script's background job, a run under nohup) keeps ignoring them: sent
// again and again while it stages, moves and clears its files, they do not stop it.
TEST_F(InterruptedGenerationRun, FinishesItsMovesWithinASecondOfASignalAndKeepsIgnoringIgnoredOnes) {
  writeFile("v1.json", itemsRelease(1, 60));
  writeFile("v2.json", itemsRelease(2, 60));
  ASSERT_EQ(run({"generate", "doc", "html", "v1.json", "-o", "earlier"}).status, 0);
  const auto copyOfEarlier = [this](const std::string& output) {
    std::filesystem::remove_all(workDir / output);
    std::filesystem::copy(workDir / "earlier", workDir / output, std::filesystem::copy_options::recursive);
  };
  const std::vector<std::string> regenerate{"generate", "doc", "html", "v2.json", "-o", "out"};
  const auto expectWhole = [&](const std::map<std::string, std::string>& whole) {
    EXPECT_EQ(runLeftovers(workDir / "out"), std::vector<std::string>{});
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_TRUE(left == whole) << testing::PrintToString(differingPaths(left, whole));
  };

  copyOfEarlier("out");
  const std::vector<int> ignored{SIGINT, SIGHUP};
  std::vector<struct sigaction> saved(ignored.size());
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (std::size_t index = 0; index < ignored.size(); ++index) sigaction(ignored[index], &ignore, &saved[index]);
  const pid_t ignoring = start(regenerate);
  for (std::size_t index = 0; index < ignored.size(); ++index) sigaction(ignored[index], &saved[index], nullptr);
  ASSERT_GT(ignoring, 0);
  int sent = 0;
  for (; !hasExited(ignoring); ++sent) {
    for (const int signal : ignored) kill(ignoring, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const RunResult undisturbed = finish(ignoring);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.signal << " " << undisturbed.err;
  EXPECT_GT(sent, 10);
  const std::map<std::string, std::string> whole = textsBelow(workDir / "out");
  ASSERT_NE(whole, textsBelow(workDir / "earlier"));
  expectWhole(whole);

  // The moves last milliseconds: on a busy machine a run may end before this poll sees its
  // journal, or before the signal reaches it. Such a run is whole and is tried again.
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 20) << "no run was signalled while it moved its files";
    copyOfEarlier("out");
    const pid_t child = start(regenerate);
    ASSERT_GT(child, 0);
    bool moving = false;
    while (!hasExited(child) && !(moving = movesRecorded(workDir / "out"))) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (moving) kill(child, SIGTERM);
    const auto signalled = std::chrono::steady_clock::now();
    const RunResult result = finish(child);
    expectWhole(whole);
    if (result.status == 0) continue;
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
    EXPECT_EQ(result.signal, SIGTERM) << result.err;
    break;
  }
}
