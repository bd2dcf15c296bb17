#include "zarvane_run.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>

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

// The staging folder in folder, or none.
std::filesystem::path stagingIn(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".zarvane-staging-")) return entry.path();
  }
  return {};
}

bool stagingExists(const std::filesystem::path& folder) { return !stagingIn(folder).empty(); }

// A site of a page per operation, each operation's component saying which version it is.
std::string versionedDescription(int operations, const std::string& version) {
  std::string text = "openapi: 3.1.0\ninfo: {title: Versions, version: '1'}\npaths:\n";
  for (int index = 0; index < operations; ++index) {
    text += "  /p" + std::to_string(index) + ":\n    get:\n      operationId: get" + std::to_string(index) +
            "\n      description: version " + version + "\n      responses: {'200': {description: ok}}\n";
  }
  return text;
}

// Every file below folder (its staging folders left out) with its text.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder);
       entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    if (entry->path().filename().string().starts_with(".zarvane-staging-")) {
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      std::ifstream in(entry->path(), std::ios::binary);
      files[entry->path().lexically_relative(folder).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
  }
  return files;
}

std::size_t filesCount(const std::filesystem::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->is_regular_file(error)) ++count;
  }
  return count;
}

}  // namespace

using InterruptedGenerationRun = ZarvaneRun;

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
      const pid_t child = start({"generate", "data", "linked.json", "-p", std::string("/components/schemas/") + schema,
                                 "-n", count, "-o", "values.json"});
      ASSERT_GT(child, 0);
      while (!hasExited(child) && !stagingExists(workDir)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      kill(child, signal);
      const auto sent = std::chrono::steady_clock::now();
      const RunResult result = finish(child);
      const auto took = std::chrono::steady_clock::now() - sent;
      EXPECT_EQ(result.signal, signal) << result.err;
      EXPECT_LT(took, std::chrono::milliseconds(500));
      EXPECT_FALSE(stagingExists(workDir));
      EXPECT_FALSE(std::filesystem::exists(workDir / "values.json"));
    }
  }
}

// Over an existing site, every changed file is staged, then the staged files are put on disk
// one by one before any replaces its old version, which on a busy disk takes seconds. The
// signal is sent once every changed file is staged (the staging holds a file per operation,
// and no more come): the run ends within half a second, the site as it was, or wholly new
// where the moves had begun. A run that ended first (a fast disk) wrote the new site whole.
TEST_F(InterruptedGenerationRun, EndsWithinHalfASecondWhileTheStagedFilesGoToDisk) {
  constexpr int kOperations = 400;
  writeFile("site.yaml", "version: '1.0'\ncommands:\n  generate:\n    doc_html:\n      operations: separate\n");
  writeFile("v1.yaml", versionedDescription(kOperations, "one"));
  writeFile("v2.yaml", versionedDescription(kOperations, "two"));
  const auto generate = [this](const char* document, const char* folder) {
    return run({"generate", "doc", "html", document, "-c", "site.yaml", "-o", folder}).status;
  };
  ASSERT_EQ(generate("v2.yaml", "new"), 0);
  const auto changed = filesBelow(workDir / "new");
  ASSERT_EQ(generate("v1.yaml", "out"), 0);
  const auto before = filesBelow(workDir / "out");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const pid_t child = start({"generate", "doc", "html", "v2.yaml", "-c", "site.yaml", "-o", "out"});
    ASSERT_GT(child, 0);
    std::filesystem::path staging;
    for (std::size_t staged = 0, last = 0; !hasExited(child); last = staged) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (staging.empty()) staging = stagingIn(workDir / "out");
      if (!staging.empty()) staged = filesCount(staging);
      if (staged >= kOperations && staged == last) break;
    }
    kill(child, signal);
    const auto sent = std::chrono::steady_clock::now();
    const RunResult result = finish(child);
    const auto took = std::chrono::steady_clock::now() - sent;
    const auto after = filesBelow(workDir / "out");
    EXPECT_FALSE(stagingExists(workDir / "out"));
    if (result.signal == signal) {
      EXPECT_LT(took, std::chrono::milliseconds(500));
      EXPECT_TRUE(after == before || after == changed) << "the site holds a mix of both versions";
    } else {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_TRUE(after == changed) << "a finished run left the site incomplete";
    }
    if (after != before) {
      ASSERT_EQ(generate("v1.yaml", "out"), 0);
    }
  }
}
