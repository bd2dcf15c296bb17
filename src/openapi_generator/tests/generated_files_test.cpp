#include "openapi_generator/src/generated_files.h"

#include <gtest/gtest.h>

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
}

// A file holds the text recorded as written, or checked out with CR LF line ends, wholly or
// in part; any other change of its bytes, line ends too, makes it another text.
TEST(GeneratedFiles, AFileHoldsTheRecordedTextWhateverItsCheckoutsLineEnds) {
  const std::string written = "a\nb\n\nc";
  const std::uint64_t recorded = textHash(written);
  for (const std::string& held : {written, std::string("a\r\nb\r\n\r\nc"), std::string("a\r\nb\n\r\nc")}) {
    EXPECT_TRUE(holdsRecordedText(held, recorded)) << held;
  }
  for (const std::string& held : {std::string("a\rb\r\rc"), std::string("a\r\r\nb\n\nc"), std::string("a\nb\n\nc\n"),
                                 std::string("a\nb\nc"), std::string("")}) {
    EXPECT_FALSE(holdsRecordedText(held, recorded)) << held;
  }
  EXPECT_TRUE(holdsRecordedText("x\r\ny", textHash("x\r\ny")));
  EXPECT_FALSE(holdsRecordedText("x\ny", textHash("x\r\ny")));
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
           {header + "00000000000000ff\tsrc/a.ts\n", "line 2 is not a hash and a path"}}) {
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
