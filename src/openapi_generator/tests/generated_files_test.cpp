#include "openapi_generator/src/generated_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"

namespace zarvane::openapi_generator {
namespace {

// A record reads back as it was written, and so does one whose line ends a checkout made CR LF,
// or CR.
TEST(GeneratedFiles, ARecordReadsBackWhateverItsLineEnds) {
  const GeneratedFiles files{{"src/a b.ts", 1}, {"src/index.ts", 0xfedcba9876543210}, {"README", 42}};
  const std::string record = formatGeneratedFiles(files);
  EXPECT_EQ(parseGeneratedFiles(record), files);
  for (const std::string lineEnd : {"\r\n", "\r"}) {
    std::string text;
    for (const char character : record) text += character == '\n' ? lineEnd : std::string(1, character);
    EXPECT_EQ(parseGeneratedFiles(text), files) << text;
  }
  // Mixed, as a hand's edit may leave them.
  std::string mixed = record;
  mixed.insert(mixed.find('\n'), "\r");
  EXPECT_EQ(parseGeneratedFiles(mixed), files);
  EXPECT_EQ(parseGeneratedFiles("zarvane generated files\n"), GeneratedFiles{});
  // The longest path a file system call takes.
  const GeneratedFiles longest{{std::string(PATH_MAX - 1, 'a'), 7}};
  EXPECT_EQ(parseGeneratedFiles(formatGeneratedFiles(longest)), longest);
}

// Whether text, handed over in the pieces that cutting it at each of cuts makes, holds the text
// recorded.
bool holdsInPieces(std::string_view text, const std::vector<std::size_t>& cuts, std::uint64_t recorded) {
  RecordedTextCheck check;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    check.add(text.substr(from, cut - from));
    from = cut;
  }
  check.add(text.substr(from));
  return check.holds(recorded);
}

// A file holds the text recorded as written, or checked out with CR LF line ends, wholly or
// in part; any other change of its bytes, line ends too, makes it another text. So however it
// comes in pieces: cut anywhere, between a CR and its LF too, or in one.
TEST(GeneratedFiles, AFileHoldsTheRecordedTextWhateverItsCheckoutsLineEnds) {
  const std::string written = "a\nb\n\nc";
  struct Case {
    std::string held;
    std::uint64_t recorded;
    bool holds;
  };
  std::vector<Case> cases;
  for (const std::string& held : {written, std::string("a\r\nb\r\n\r\nc"), std::string("a\r\nb\n\r\nc")}) {
    cases.push_back({held, textHash(written), true});
  }
  for (const std::string& held : {std::string("a\rb\r\rc"), std::string("a\r\r\nb\n\nc"), std::string("a\nb\n\nc\n"),
                                 std::string("a\nb\nc"), std::string(""), std::string("a\nb\n\nc\r")}) {
    cases.push_back({held, textHash(written), false});
  }
  cases.push_back({"x\r\ny", textHash("x\r\ny"), true});
  cases.push_back({"x\ny", textHash("x\r\ny"), false});
  cases.push_back({"x\r", textHash("x\r"), true});
  cases.push_back({"x\r\r", textHash("x\r\r"), true});
  for (const auto& [held, recorded, holds] : cases) {
    SCOPED_TRACE(held);
    EXPECT_EQ(holdsInPieces(held, {}, recorded), holds);
    for (std::size_t cut = 0; cut <= held.size(); ++cut) EXPECT_EQ(holdsInPieces(held, {cut}, recorded), holds) << cut;
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < held.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(holdsInPieces(held, everyByte, recorded), holds);
  }
}

// Read in part, a record would pass the files it leaves out for files no run wrote: one that
// is not whole says why.
TEST(GeneratedFiles, ARecordThatIsNotWholeSaysWhy) {
  const std::string header = "zarvane generated files\n";
  const std::string line = "00000000000000ff src/a.ts\n";
  struct Case {
    std::string text, why;
  };
  for (const auto& [text, why] : std::vector<Case>{
           {"", "it is empty"},
           {"src/a.ts\n", "it does not begin \"zarvane generated files\""},
           {"zarvane generated files, more\n" + line, "it does not begin \"zarvane generated files\""},
           {header + line + line.substr(0, 20), "line 3 has no line end"},
           {header.substr(0, 10), "line 1 has no line end"},
           {header + line + "\n", "line 3 is not a hash and a path"},
           {header + "00000000000000ff\n", "line 2 is not a hash and a path"},
           {header + "00000000000000ff \n", "line 2 is not a hash and a path"},
           {header + "0000000000000xff src/a.ts\n", "line 2 is not a hash and a path"},
           {header + "-000000000000fff src/a.ts\n", "line 2 is not a hash and a path"},
           {header + "00000000000000ff\tsrc/a.ts\n", "line 2 is not a hash and a path"},
           // No path is longer than a file system call takes: the line is refused before it is read as one.
           {header + line + "00000000000000ff " + std::string(PATH_MAX, 'a') + "\n",
            "line 3 is longer than any path a file system takes (over 4112 bytes)"},
           {header + std::string(3 << 20, 'a'), "line 2 is longer than any path a file system takes (over 4112 bytes)"}}) {
    SCOPED_TRACE(text);
    try {
      parseGeneratedFiles(text);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), why);
    }
  }
}

TEST(GeneratedFiles, NoRecordIsAnEmptyOne) {
  MemoryFileSystem files;
  EXPECT_EQ(readGeneratedFilesRecord(files, "out/.zarvane-generated"), GeneratedFiles{});
  files.write("out/.zarvane-generated", "not a record\n");
  try {
    readGeneratedFilesRecord(files, "out/.zarvane-generated");
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot read the record of generated files out/.zarvane-generated: it does not begin \"zarvane generated "
              "files\"\nNothing was written. Put the record back as an earlier run wrote it, or delete it: a run "
              "without one replaces every file it writes and removes none.");
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator
