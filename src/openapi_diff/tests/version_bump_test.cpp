/*
 * Checks how a version number is raised to match a change, from the bare numbers up to a file on
 * disk. The first test raises a parsed version in place, and the next ones give a source version,
 * a change and a destination version as text and expect either the raised version or the
 * destination as it was. The fixture's tests then write a destination document to a temporary
 * directory, compare it with a source read from a string and look at the bytes left in the file.
 * Those tests also hold that a refused update reports the place of the version and leaves the file
 * as it was.
 */
#include "openapi_diff/src/version_bump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "semver/src/version.h"

namespace zarvane::openapi_diff {
namespace {

using enum VersionChange;

// Raising a number sets the lower ones to zero and leaves the pre-release and build text as it is:
// a minor change turns 1.2.3-beta into 1.3.0-beta.
TEST(VersionBump, RaisesOnlyTheNumbers) {
  for (auto [version, change, expected] : std::initializer_list<std::tuple<std::string_view, VersionChange, std::string_view>>{
           {"1.2.3-rc.1+build.7", Patch, "1.2.4-rc.1+build.7"},
           {"1.2.3-beta", Minor, "1.3.0-beta"},
           {"1.2.3-alpha.2", Major, "2.0.0-alpha.2"},
           {"1.2.3-rc.1", None, "1.2.3-rc.1"},
       }) {
    SCOPED_TRACE(version);
    semver::Version bumped = semver::Version::fromString(version);
    bumpVersion(bumped, change);
    EXPECT_EQ(bumped.toString(), expected);
  }
}

// The source's numbers are raised by the change and compared with the destination's numbers,
// suffixes left out. If the destination reaches them, its text is the answer; otherwise the raised
// numbers are, with the destination's own suffix. From 1.3.0-rc.1 a minor change gives 1.4.0,
// which 1.2.9 does not reach, so the result is 1.4.0 without a pre-release. From 1.2.3 a patch
// gives 1.2.4, and 1.2.4-rc.9 is kept, although semantic versioning orders it before 1.2.4.
TEST(VersionBump, RaisesTheSourceWhenThatPassesTheDestination) {
  struct Case {
    std::string_view source;
    VersionChange change;
    std::string_view destination;
    std::string_view expected;
  };
  for (auto [source, change, destination, expected] : std::initializer_list<Case>{
           {"1.2.3", Patch, "1.2.3", "1.2.4"},
           {"1.2.3", Minor, "1.2.3", "1.3.0"},
           {"1.2.3", Major, "1.2.3", "2.0.0"},
           {"1.2.3", None, "1.2.3", "1.2.3"},
           // The author raised it already: kept character for character.
           {"1.2.3", Minor, "2.0.0", "2.0.0"},
           {"1.2.3", Patch, "1.2.4", "1.2.4"},
           // A pre-release both share has its numbers raised and keeps its identifiers,
           // even where they already are of the change's level.
           {"1.2.3-rc.1", Patch, "1.2.3-rc.1", "1.2.4-rc.1"},
           {"1.5.0-rc.1", Minor, "1.5.0-rc.1", "1.6.0-rc.1"},
           {"2.0.0-rc.1", Major, "2.0.0-rc.1", "3.0.0-rc.1"},
           {"1.0.0-alpha", Major, "1.0.0-alpha", "2.0.0-alpha"},
           {"1.0.0-0.3.7", Minor, "1.0.0-0.3.7", "1.1.0-0.3.7"},
           // A pre-release moved on alone holds no change: its numbers are OLD's.
           {"1.2.3-rc.1", Patch, "1.2.3-rc.2", "1.2.4-rc.2"},
           {"2.0.0-beta.1", Major, "2.0.0-rc.1", "3.0.0-rc.1"},
           {"1.2.3", Patch, "1.2.3-SNAPSHOT", "1.2.4-SNAPSHOT"},
           // A release stays one, the release of OLD's pre-release included.
           {"1.2.3-rc.1", Patch, "1.2.3", "1.2.4"},
           {"2.0.0-rc.1", Major, "2.0.0", "3.0.0"},
           {"1.3.0-rc.1", Minor, "1.2.9", "1.4.0"},
           {"1.2.3-rc.1", Minor, "1.2.3", "1.3.0"},
           {"2.0.0-beta", Major, "1.9.0", "3.0.0"},
           {"1.2.3-beta", Major, "1.2.3", "2.0.0"},
           // The destination's build metadata stays on a raised version; the source's does not.
           {"1.2.3", Minor, "1.2.3+build.5", "1.3.0+build.5"},
           {"1.2.3+build.4", Minor, "1.2.3-rc.1+build.5", "1.3.0-rc.1+build.5"},
           {"1.2.3-rc.1+build.4", Patch, "1.2.3-rc.1", "1.2.4-rc.1"},
           {"1.2.3-rc.1", Patch, "1.2.3+build.5", "1.2.4+build.5"},
           // A destination whose numbers reach the raised ones keeps its text, whatever
           // pre-release either side has.
           {"1.2.3", Patch, "1.2.4-rc.9", "1.2.4-rc.9"},
           {"1.2.3", Patch, "1.2.4+x", "1.2.4+x"},
           {"1.2.3-rc.1", Patch, "1.2.4", "1.2.4"},
           {"1.2.3-rc.1", Patch, "1.2.4-alpha", "1.2.4-alpha"},
           {"1.2.3-rc.1", Patch, "1.2.4-beta", "1.2.4-beta"},
           {"1.2.3-rc.1", Patch, "1.3.0", "1.3.0"},
           {"2.0.0-rc.1", Major, "3.0.0-alpha.1", "3.0.0-alpha.1"},
           {"1.5.0-beta", Minor, "1.7.2-rc.1", "1.7.2-rc.1"},
       }) {
    // Many rows share a source, so the trace gives the destination too.
    SCOPED_TRACE(std::string(source) + " " + std::string(destination));
    EXPECT_EQ(bumpVersionIfNeeded(std::string(source), change, std::string(destination)), expected);
  }
}

TEST(VersionBump, RefusesToRaiseANumberPast64Bits) {
  // The largest unsigned 64-bit value, so adding one to it would wrap to zero.
  constexpr const char* most = "18446744073709551615";
  for (const auto& [version, change] : std::initializer_list<std::pair<std::string, VersionChange>>{
           {std::string("1.2.") + most, VersionChange::Patch},
           {std::string("1.") + most + ".0", VersionChange::Minor},
           {std::string(most) + ".0.0", VersionChange::Major}}) {
    SCOPED_TRACE(version);
    // The destination 0.0.1 is below every source here, so it cannot already satisfy the change
    // and the raise has to be worked out.
    EXPECT_THROW(bumpVersionIfNeeded(version, change, "0.0.1"), std::invalid_argument);
  }
  // A major change resets the minor and patch numbers instead of raising them, so both may be at
  // the limit: 1 becomes 2 and the rest become zero.
  EXPECT_EQ(bumpVersionIfNeeded(std::string("1.") + most + "." + most, VersionChange::Major, "0.0.1"), "2.0.0");
}

// Either side may be the invalid one. The destinations fail by a leading v, a missing third number
// and a leading zero.
TEST(VersionBump, RejectsVersionsThatAreNotSemantic) {
  for (auto [source, destination] : std::initializer_list<std::pair<std::string, std::string>>{
           {"1.2.3", "v1.2.3"}, {"1.2.3", "1.2"}, {"1.2", "1.2.3"}, {"1.2.3", "01.2.3"}}) {
    SCOPED_TRACE(source + " " + destination);
    EXPECT_THROW(bumpVersionIfNeeded(source, Patch, destination), std::invalid_argument);
  }
}

// Reads in binary, so line endings and a byte order mark reach the comparison unchanged. A file
// that cannot be opened gives an empty string, not an error.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A destination file and the source read from text, as the diff command has them.
class DestinationVersion : public ::testing::Test {
 protected:
  // The test's name is part of the directory's name, which keeps the tests of one run out of each
  // other's files.
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() /
                ("version_bump_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // Writes the destination, compares it with a source at sourceVersion and gives whether
  // the file was rewritten.
  bool update(const std::string& name, const std::string& text, ChangeSeverity worst,
              const std::string& sourceVersion = "1.2.3") {
    file = directory / name;
    // The stream is a temporary, flushed and closed at the end of this statement. Held in a named
    // variable, it could still have text buffered when the file is read below.
    std::ofstream(file, std::ios::binary) << text;
    // Read from a string, the source has no file name, which is why an error about its version
    // gives just a line and column.
    const auto source = openapi::checkedReadFromString(
        "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"t\", \"version\": \"" + sourceVersion + "\"}, \"paths\": {}}",
        FileFormat::JSON);
    const auto destination = openapi::checkedReadFromFile(file);
    return updateDestinationVersion(worst, *source, *destination, file);
  }

  std::filesystem::path directory;
  // Set by each update call, so after several calls it names the last file written.
  std::filesystem::path file;
};

// A non-breaking change is a minor raise here, 1.2.3 to 1.3.0. The inputs are chosen to mislead a
// search or an offset: in api.json the title is also 1.2.3 and must stay, and in quoted.yaml two
// letters of two bytes each come before the version on its line, so its byte offset is two more
// than its offset in characters.
TEST_F(DestinationVersion, RewritesOnlyTheVersionText) {
  struct Case {
    std::string name;
    std::string before;
    std::string after;
  };
  for (const auto& [name, before, after] : std::initializer_list<Case>{
           {"plain.yaml",
            "openapi: 3.1.0   # kept\ninfo:\n  title: \"Caf\xC3\xA9\"\n  version: 1.2.3 # the release\npaths: {}\n",
            "openapi: 3.1.0   # kept\ninfo:\n  title: \"Caf\xC3\xA9\"\n  version: 1.3.0 # the release\npaths: {}\n"},
           {"quoted.yaml", "openapi: 3.1.0\ninfo: {title: \xC3\xA9t\xC3\xA9, version: '1.2.3'}\npaths: {}\n",
            "openapi: 3.1.0\ninfo: {title: \xC3\xA9t\xC3\xA9, version: '1.3.0'}\npaths: {}\n"},
           {"api.json", "{\"openapi\":\"3.1.0\",\n \"info\":{\"version\": \"1.2.3\",\"title\":\"1.2.3\"},\"paths\":{}}",
            "{\"openapi\":\"3.1.0\",\n \"info\":{\"version\": \"1.3.0\",\"title\":\"1.2.3\"},\"paths\":{}}"},
           // The readers count columns from after a byte order mark.
           {"bom.json", "\xEF\xBB\xBF{\"openapi\":\"3.1.0\",\"info\":{\"title\":\"t\",\"version\":\"1.2.3\"},\"paths\":{}}",
            "\xEF\xBB\xBF{\"openapi\":\"3.1.0\",\"info\":{\"title\":\"t\",\"version\":\"1.3.0\"},\"paths\":{}}"},
           {"bom.yaml", "\xEF\xBB\xBF{openapi: 3.1.0, info: {title: t, version: 1.2.3}, paths: {}}\n",
            "\xEF\xBB\xBF{openapi: 3.1.0, info: {title: t, version: 1.3.0}, paths: {}}\n"},
       }) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(update(name, before, ChangeSeverity::NonBreaking));
    EXPECT_EQ(fileText(file), after);
  }
}

TEST_F(DestinationVersion, LeavesTheFileAloneWhenTheVersionStays) {
  // A breaking change from the default source 1.2.3 asks for 2.0.0, which this destination already
  // has, so nothing is rewritten.
  const std::string text = "openapi: 3.1.0\ninfo: {title: t, version: 2.0.0}\npaths: {}\n";
  EXPECT_FALSE(update("raised.yaml", text, ChangeSeverity::Breaking));
  EXPECT_FALSE(update("nothing.yaml", text, ChangeSeverity::None));
  EXPECT_EQ(fileText(file), text);
}

// The place in a message is that of the version's value, opening quote included: column 27 is the
// quote before 1.2. With no version to point at, it is the info mapping, whose brace is at column
// 7.
TEST_F(DestinationVersion, AMissingOrInvalidVersionIsRefusedNamingItsFileAndLeavesTheFileAlone) {
  struct Case {
    std::string name;
    std::string text;
    std::string sourceVersion;
    std::string message;  // after the file's name
  };
  const std::string valid = "openapi: 3.1.0\ninfo: {title: t, version: 1.2.3}\npaths: {}\n";
  for (const auto& [name, text, sourceVersion, message] : std::initializer_list<Case>{
           {"short.yaml", "openapi: 3.1.0\ninfo: {title: t, version: \"1.2\"}\npaths: {}\n", "1.2.3",
            " at line 2, column 27: '1.2' is not a semantic version (MAJOR.MINOR.PATCH, optionally followed by "
            "-pre-release and +build identifiers)"},
           {"none.yaml", "openapi: 3.1.0\ninfo: {title: t}\npaths: {}\n", "1.2.3",
            " at line 2, column 7: the document has no info.version to raise"},
       }) {
    SCOPED_TRACE(name);
    // Caught by hand because the whole message is compared. std::invalid_argument, which
    // bumpVersionIfNeeded throws, is not a std::runtime_error, so it would pass this handler by
    // and fail the test.
    try {
      update(name, text, ChangeSeverity::Breaking, sourceVersion);
      ADD_FAILURE();
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot raise the version in " + file.string() + message);
    }
    EXPECT_EQ(fileText(file), text);
  }
  // The source's version is checked as well, and named by the source: here read from no file.
  try {
    // The destination is valid here, so the refusal can come from the source alone. Column 56 is
    // the opening quote of the version in the JSON line that update builds.
    update("source.yaml", valid, ChangeSeverity::Breaking, "release-1");
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot raise the version at line 1, column 56: 'release-1' is not a semantic version (MAJOR.MINOR.PATCH, "
              "optionally followed by -pre-release and +build identifiers)");
  }
  EXPECT_EQ(fileText(file), valid);
}

TEST_F(DestinationVersion, AVersionWrittenWithEscapesIsRefusedWithItsPlace) {
  const std::string text = "{\"openapi\": \"3.1.0\",\n\"info\": {\"title\": \"t\", \"version\": \"1.2.\\u0033\"},\n\"paths\": {}}";
  try {
    update("escaped.json", text, ChangeSeverity::Breaking);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot rewrite the version 1.2.3 in " + (directory / "escaped.json").string() +
                                             " at line 2, column 35: it is not written as a plain or quoted text");
  }
  EXPECT_EQ(fileText(file), text);
}

}  // namespace
}  // namespace zarvane::openapi_diff
