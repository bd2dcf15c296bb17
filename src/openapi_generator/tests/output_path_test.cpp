/*
 * Checks the path rules that keep generated files below the output folder. Relative names are
 * joined to a root or refused, a matching predicate tells whether a finished path lies under a
 * root, and two functions tidy the root as the user spelt it. Most of this works on the text of
 * the path alone; only the last of these functions looks at the disk, so its test runs in a
 * temporary directory.
 */
#include "openapi_generator/src/output_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/src/literals.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane::openapi_generator {
namespace {

using namespace std::string_literals;

// Only whole segments of dots count as such, so "..a" and "b.." are ordinary names, and a
// backslash is an ordinary character. The root itself may begin with "..", since the rules apply
// to the name joined to it. Each joined path must also satisfy the predicate, which keeps the two
// functions in agreement.
TEST(OutputPath, JoinsNamesThatStayUnderTheRoot) {
  struct Case {
    std::string root, relative, joined;
  };
  for (const auto& [root, relative, joined] : std::vector<Case>{{"out", "src/index.ts", "out/src/index.ts"},
                                                               {"out/", "a.ts", "out/a.ts"},
                                                               {"", "a.ts", "a.ts"},
                                                               {"/", "a.ts", "/a.ts"},
                                                               {"../gen", "..a/b..", "../gen/..a/b.."},
                                                               {"out", "a\\..\\b", "out/a\\..\\b"}}) {
    EXPECT_EQ(joinOutputPath(root, relative), joined);
    EXPECT_TRUE(isUnderOutputRoot(root, joined)) << joined;
  }
}

TEST(OutputPath, RefusesHostileNames) {
  // The s suffix keeps the full length of the last name. As a plain literal it would end at the
  // NUL and be tested as "nul". Names such as "src/.." and "a//b" are refused for their dot or
  // empty segment even though they would not leave the folder.
  for (const std::string& hostile : std::vector<std::string>{"", "..", "../x", "a/../../x", "src/..", "/etc/passwd",
                                                             "a//b", "a/", "./a", "a/./b", "nul\0byte.ts"s}) {
    SCOPED_TRACE(hostile);
    try {
      joinOutputPath("out", hostile);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      // The text from what() ends at its first NUL, so this holds for the last name only if the
      // literal writes that byte escaped.
      EXPECT_EQ(error.what(), "Refusing to write outside the output folder: " + toJsonLiteral(hostile));
    }
    EXPECT_FALSE(isUnderOutputRoot("out", "out/" + hostile));
  }
}

// However the user spells the folder, the generators join their names to it as to its plain name.
TEST(OutputPath, AnOutputRootIsSpeltWithoutRepeatedOrTrailingSlashesOrDotSegments) {
  struct Case {
    std::string given, root;
  };
  // Only "." segments and surplus slashes go: ".." stays, because dropping it as text could change
  // the folder meant where a link is involved. A leading "./" stays as well, and an empty root
  // stays empty instead of becoming "." or "/".
  for (const auto& [given, root] : std::vector<Case>{{"out", "out"},
                                                    {"out/", "out"},
                                                    {"out//", "out"},
                                                    {"a//b///", "a/b"},
                                                    {".//out", "./out"},
                                                    {"/", "/"},
                                                    {"//", "/"},
                                                    {"/tmp//proj/", "/tmp/proj"},
                                                    {"out/.", "out"},
                                                    {"out/.//", "out"},
                                                    {"a/././b/.", "a/b"},
                                                    {"./out/.", "./out"},
                                                    {".", "."},
                                                    {"./", "."},
                                                    {"/.", "/"},
                                                    {"a/../b/.x", "a/../b/.x"},
                                                    {"", ""}}) {
    EXPECT_EQ(outputRoot(given), root) << given;
    if (!root.empty() && root != "/") {
      EXPECT_TRUE(isUnderOutputRoot(root, joinOutputPath(root, "src/a.ts"))) << given;
    }
  }
}

// A ".." steps back out of a folder the run would make, which holds no link; out of one that is
// there, a link or not, it is left to the kernel to follow.
using ReachedOutputRoot = TemporaryDirectoryTest;

// In "there/new/../../out" the first ".." cancels "new", which does not exist, and the second
// stays because "there" does, giving "there/../out". Through the link, "link/new/../out" likewise
// loses only "new".
TEST_F(ReachedOutputRoot, StepsBackOutOfFoldersNotMadeYetOnly) {
  std::filesystem::create_directories(path("there"));
  std::filesystem::create_directory_symlink(path("there"), path("link"));
  const std::string base = directory_.string();
  for (const auto& [given, reached] : std::vector<std::pair<std::string, std::string>>{
           {"new/../out", "out"},
           {"new/deeper/../../out", "out"},
           {"new/deeper/../out", "new/out"},
           {"there/new/../../out", "there/../out"},
           {"link/../out", "link/../out"},
           {"link/new/../out", "link/out"},
           {"new/..", "."},
           {"out", "out"}}) {
    // A "." in the table stands for the base folder itself, which is expected without a trailing
    // slash or dot.
    EXPECT_EQ(reachedOutputRoot(base + "/" + given), reached == "." ? base : base + "/" + reached) << given;
  }
  EXPECT_EQ(reachedOutputRoot(""), "");
  EXPECT_EQ(reachedOutputRoot("/"), "/");
}

// A bare prefix is not enough: "outside/a" begins with "out" but has no slash after it. The root
// counts as under itself, and an empty root does not take in absolute paths.
TEST(OutputPath, APathIsUnderTheRootOnlyAtASeparator) {
  EXPECT_TRUE(isUnderOutputRoot("out", "out"));
  EXPECT_TRUE(isUnderOutputRoot("out/", "out/a"));
  EXPECT_FALSE(isUnderOutputRoot("out", "outside/a"));
  EXPECT_FALSE(isUnderOutputRoot("out", "/abs/a"));
  EXPECT_FALSE(isUnderOutputRoot("", "/abs/a"));
}

}  // namespace
}  // namespace zarvane::openapi_generator
