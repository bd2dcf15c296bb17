/*
 * Runs the credits and license commands end to end and checks standard output, error output and
 * exit status. The expected texts are written out here, so a change to the set of bundled
 * libraries or to their licence files has to be followed in these tests. The count in the first
 * test and the name list in the second describe the same set and must stay in step.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using CreditsLicenseRun = ZarvaneRun;

namespace {

// Opens both the credits and the --list output. Its final newline also serves as the "\n" before
// the first "- " entry, so that entry is counted like the others.
constexpr const char* heading = "Zarvane uses the following open-source libraries:\n\n";

// Resumes one character past each match's start, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST_F(CreditsLicenseRun, CreditsNamesEveryLibraryWithAddressAndDescription) {
  const RunResult result = run({"credits"});
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, StartsWith(heading));
  // One match for each of the eleven names in the list that the next test expects.
  EXPECT_EQ(countOf(result.out, "\n- "), 11u);
  EXPECT_THAT(result.out,
              HasSubstr("\n- CLI11 (https://github.com/CLIUtils/CLI11)\n    Command line parser for C++11 and beyond.\n\n"));
  EXPECT_THAT(result.out, HasSubstr("\n- Boost (URL, Regex) (https://www.boost.org)\n"));
  EXPECT_THAT(result.out, EndsWith("\n- libyaml (https://pyyaml.org/wiki/LibYAML)\n"
                                   "    A C library for parsing and emitting YAML.\n\n"));
}

TEST_F(CreditsLicenseRun, ListWrapsNamesAtEightyColumns) {
  // The first line is 69 characters long with its trailing space; "nlohmann-json," would bring it
  // to 83, so it moves to the next line. The space before the break is part of the expected text.
  const std::string list = std::string(heading) +
                           "Boost (URL, Regex), CLI11, {fmt}, GoogleTest, HunSpell, LibBF, MD4C, \n"
                           "nlohmann-json, utfcpp, yajl, libyaml\n\n";
  // The second form also names a library: --list wins, and the output stays the full list.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"license", "--list"}, {"license", "--library", "CLI11", "--list"}}) {
    SCOPED_TRACE(arguments.size());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, list);
    EXPECT_EQ(result.status, 0);
  }
}

TEST_F(CreditsLicenseRun, LibraryPrintsItsLicenceUnindented) {
  const RunResult result = run({"license", "--library", "CLI11"});
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, StartsWith("\nCLI11 2.1.2 Copyright (c) 2017-2020 University of Cincinnati"));
  // Nested list items keep the licence's own indentation beyond the stored eight spaces.
  EXPECT_THAT(result.out, HasSubstr("\n1. Redistributions of source code must retain the above copyright\n"
                                    "   notice, this list of conditions and the following disclaimer.\n"));
  // The line of four spaces belongs to the expected output, so stripping trailing blanks from it
  // would fail here.
  EXPECT_THAT(result.out, EndsWith("SUCH DAMAGE.\n    \n\n"));
}

TEST_F(CreditsLicenseRun, BoostLicenceNamesTheAuthorsOfEveryBoostLibraryUsed) {
  // The name holds a comma and spaces and goes in as a single argument, spelled just as --list
  // prints it.
  const RunResult result = run({"license", "--library", "Boost (URL, Regex)"});
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, HasSubstr("Vinnie Falco"));
  EXPECT_THAT(result.out, HasSubstr("John Maddock"));
  EXPECT_THAT(result.out, HasSubstr("Boost Software License - Version 1.0"));
}

TEST_F(CreditsLicenseRun, HunSpellPrintsBothPartsOfItsLicence) {
  const RunResult result = run({"license", "--library", "HunSpell"});
  EXPECT_EQ(result.status, 0);
  const std::size_t first = result.out.find("1. Definitions.");
  const std::size_t second = result.out.find("4. Inability to Comply Due to Statute or Regulation.");
  // Both must be found before their order is compared: npos is the largest size_t, so a missing
  // second part would still pass the EXPECT_LT.
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_THAT(result.out, HasSubstr("EXHIBIT A"));
}

TEST_F(CreditsLicenseRun, LibraryNamesAreMatchedWithLetterCase) {
  // The first two differ from listed names in case alone; "ada" is not in the list in any case.
  for (const char* name : {"hunspell", "cli11", "ada"}) {
    SCOPED_TRACE(name);
    const RunResult result = run({"license", "--library", name});
    EXPECT_EQ(result.err, std::string("No library with name ") + name + " found.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(CreditsLicenseRun, WithoutArgumentsPrintsTheProgramsOwnTerms) {
  const RunResult result = run({"license"});
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, StartsWith("\nZarvane\nCopyright (c) 2026 The Zarvane authors.\n"));
}
