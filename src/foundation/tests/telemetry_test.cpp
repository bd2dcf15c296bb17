/*
 * Records spans into a trace file and reads them back to check names, parents and which spans were
 * written at all. Most tests call init, open and close spans, then shutDown, and only then parse
 * the file. The trace is shared by the whole process, so the fixture ends it after each test.
 */
#include "foundation/src/telemetry.h"

#include <sys/stat.h>

#include <map>
#include <sstream>
#include <vector>

#include "foundation/tests/temporary_directory.h"

namespace zarvane::telemetry {
namespace {

namespace fs = std::filesystem;

struct SpanRecord {
  std::map<std::string, std::string> fields;
  // Uses at(), so a field missing from the trace throws instead of reading as empty.
  const std::string& operator[](const std::string& key) const { return fields.at(key); }
};

// A line holding only "{" starts a span, and lines before the first one are skipped. In a field
// line the key begins at the third column and loses its padding before the colon; the value begins
// two places after the colon. "  name   : read" thus gives "name" and "read".
std::vector<SpanRecord> parseTrace(const std::string& text) {
  std::vector<SpanRecord> spans;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "{") {
      spans.emplace_back();
    } else if (const auto colon = line.find(':'); colon != std::string::npos && !spans.empty()) {
      auto key = line.substr(2, colon - 2);
      key.erase(key.find_last_not_of(' ') + 1);
      spans.back().fields[key] = line.substr(colon + 2);
    }
  }
  return spans;
}

class Telemetry : public TemporaryDirectoryTest {
 protected:
  // Ends the trace even when an ASSERT left the test early. After a test that ended it already
  // this is a second call, which shutDown must bear.
  void TearDown() override {
    shutDown();
    TemporaryDirectoryTest::TearDown();
  }
  fs::path traceFile() const { return path(".zarvane.telemetry"); }
};

TEST_F(Telemetry, WritesChildrenBeforeParentsWithTheirParentIds) {
  init(traceFile().string());
  {
    auto command = getSpanScope("cli_command_lint");
    {
      auto read = getSpanScope("read");
      // The innermost open scope becomes the parent, here "read". Spans are written as they end,
      // so the deepest comes first in the file.
      startSpan("jvReadFile")->end();
    }
    // The "read" scope has closed by now, so the parent is the command again.
    auto check = startSpan("check");
    check->end();
  }
  shutDown();

  const auto spans = parseTrace(contents(traceFile()));
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0]["name"], "jvReadFile");
  EXPECT_EQ(spans[1]["name"], "read");
  EXPECT_EQ(spans[2]["name"], "check");
  EXPECT_EQ(spans[3]["name"], "cli_command_lint");
  EXPECT_EQ(spans[0]["parent_span_id"], spans[1]["span_id"]);
  EXPECT_EQ(spans[1]["parent_span_id"], spans[3]["span_id"]);
  EXPECT_EQ(spans[2]["parent_span_id"], spans[3]["span_id"]);
  EXPECT_EQ(spans[3]["parent_span_id"], "0000000000000000");
  for (const auto& span : spans) {
    EXPECT_EQ(span["trace_id"], spans[3]["trace_id"]);
    EXPECT_EQ(span["trace_id"].size(), 32u);
    EXPECT_EQ(span["scope"], "zarvane");
  }
  EXPECT_NE(spans[0]["span_id"], spans[2]["span_id"]);
}

TEST_F(Telemetry, SpanIsWrittenWhenItsLastHolderLetsGo) {
  init(traceFile().string());
  auto span = startSpan("held");
  {
    auto scope = getSpanScope("outer");
    // Dropping this copy does not end the span, as the outer variable still holds it. It is still
    // held at shutDown, so only "outer" reaches the file.
    auto copy = span;
  }
  shutDown();
  const auto spans = parseTrace(contents(traceFile()));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0]["name"], "outer");
}

TEST_F(Telemetry, ScopeOutlivingALaterOneLeavesNoDanglingParent) {
  init(traceFile().string());
  {
    auto first = std::make_unique<SpanScope>("first");
    auto second = std::make_unique<SpanScope>("second");
    // The scopes close in the wrong order on purpose. If closing the second simply restored the
    // scope before it, "root" would get the ended "first" as its parent.
    first.reset();
    second.reset();
    startSpan("root")->end();
  }
  shutDown();
  const auto spans = parseTrace(contents(traceFile()));
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[2]["name"], "root");
  EXPECT_EQ(spans[2]["parent_span_id"], "0000000000000000");
}

TEST_F(Telemetry, ScopeLeftOpenAcrossARestartParentsNothing) {
  init(traceFile().string());
  auto stale = getSpanScope("stale");
  shutDown();
  init(traceFile().string());
  // The returned span is not kept, so it ends at once. The stale scope is still open but belongs
  // to the earlier trace, so it must not become the parent.
  startSpan("fresh");
  shutDown();
  const auto spans = parseTrace(contents(traceFile()));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0]["parent_span_id"], "0000000000000000");
}

TEST_F(Telemetry, SecondRunReplacesTheFirstTrace) {
  init(traceFile().string());
  startSpan("first");
  shutDown();
  setenv("OTEL_SERVICE_NAME", "svc", 1);
  init(traceFile().string());
  // The service name is taken during init: the span started after this still carries "svc".
  // Unsetting it also keeps it from later tests.
  unsetenv("OTEL_SERVICE_NAME");
  startSpan("second");
  shutDown();
  const auto spans = parseTrace(contents(traceFile()));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0]["name"], "second");
  EXPECT_EQ(spans[0]["service.name"], "svc");
}

TEST_F(Telemetry, SpansOutsideATraceRecordNothing) {
  startSpan("before")->end();
  auto early = startSpan("early");
  init(traceFile().string());
  // This span began before init, so ending it while a trace is open still writes nothing.
  early.reset();
  shutDown();
  startSpan("after");
  auto scope = getSpanScope("after scope");
  EXPECT_EQ(contents(traceFile()), "");
}

// A checkout may carry a link, a pipe or a hard link under the trace's name;
// opening the trace must neither empty what it points to nor block nor fail.
TEST_F(Telemetry, LeavesNonRegularTraceFilesUntouched) {
  const auto precious = path("precious.txt");
  store(precious, "keep me");

  fs::create_symlink(precious, traceFile());
  init(traceFile().string());
  startSpan("linked");
  shutDown();
  EXPECT_EQ(contents(precious), "keep me");
  // Removes the link itself, not the file it points to, which the next case needs.
  fs::remove(traceFile());

  // A hard link is a regular file by type, so looking at the type alone would not tell it apart.
  fs::create_hard_link(precious, traceFile());
  init(traceFile().string());
  startSpan("hard linked");
  shutDown();
  EXPECT_EQ(contents(precious), "keep me");
  fs::remove(traceFile());

  // Nobody reads this pipe, so an ordinary blocking open for writing would hang the test.
  ASSERT_EQ(mkfifo(traceFile().c_str(), 0600), 0);
  init(traceFile().string());
  startSpan("piped");
  shutDown();
  EXPECT_TRUE(fs::is_fifo(traceFile()));
}

TEST_F(Telemetry, UnwritableTraceDoesNotFailTheRun) {
  // The folder does not exist, so the file cannot be opened. Spans must still be usable objects,
  // as end() is called on one below, and the folder must not be created.
  init(path("missing/.zarvane.telemetry").string());
  auto scope = getSpanScope("command");
  startSpan("phase")->end();
  shutDown();
  EXPECT_FALSE(fs::exists(path("missing")));
}

}  // namespace
}  // namespace zarvane::telemetry
