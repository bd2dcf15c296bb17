#include "foundation/src/shared_folder_links.h"

#include <gmock/gmock.h>
#include <pwd.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "temporary_directory.h"

namespace zarvane {
namespace {

using SharedFolderLinks = TemporaryDirectoryTest;

namespace fs = std::filesystem;

// Another user's link is refused however the path reaches it: named, on the way, through links
// of the user's own, back through "..", at the end of a chain of links; a link the user owns, or
// one in a folder that is not both sticky and writable by all, is followed. Only root can make
// another user's link, so the test command runs as root.
TEST_F(SharedFolderLinks, AnotherUsersLinkIsRefusedHoweverThePathReachesIt) {
  const passwd* other = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's link can be made only by root: run the tests as root";
  ASSERT_NE(other, nullptr) << "the test gives its link to the user nobody, whom this machine lacks";
  const auto othersLink = [&](const fs::path& leadsTo, const fs::path& link) {
    fs::create_symlink(leadsTo, link);
    ASSERT_EQ(lchown(link.c_str(), other->pw_uid, other->pw_gid), 0);
  };
  for (const auto& [folder, mode] : std::vector<std::pair<std::string, fs::perms>>{
           {"shared", fs::perms::all | fs::perms::sticky_bit},
           {"open", fs::perms::all},
           {"sticky", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                          fs::perms::others_exec | fs::perms::sticky_bit}}) {
    fs::create_directories(path(folder));
    fs::permissions(path(folder), mode);
    fs::create_directories(path(folder + "/real"));
    othersLink("real", path(folder + "/link"));
    othersLink("nowhere", path(folder + "/dangling"));
    fs::create_symlink("link", path(folder + "/mine"));
  }
  fs::create_directory_symlink("shared/link", path("own"));
  fs::create_directory_symlink(path("shared"), path("toShared"));
  struct Case {
    std::string path;
    // The link named, below the test's folder; empty where the path is followed.
    std::string refusedLink;
  };
  for (const auto& [named, refusedLink] : std::vector<Case>{
           {"shared/link", "shared/link"},
           {"shared/link/file.json", "shared/link"},
           {"shared/link/new/file.json", "shared/link"},
           {"shared/dangling", "shared/dangling"},
           {"./shared//link/", "shared/link"},
           {"shared/real/../link/file.json", "shared/link"},
           {"own/file.json", "shared/link"},
           {"toShared/link", "shared/link"},
           {"shared/mine", "shared/link"},
           {"shared/real/file.json", ""},
           {"shared/none/file.json", ""},
           {"open/link/file.json", ""},
           {"open/mine", ""},
           {"sticky/link/file.json", ""},
           {"sticky/dangling", ""}}) {
    for (const std::string& given : {path(named).string(), named}) {
      SCOPED_TRACE(given);
      const std::string working = fs::current_path();
      fs::current_path(directory_);
      std::string refused;
      try {
        refuseOthersLinksInSharedFolders(given);
      } catch (const std::runtime_error& error) {
        refused = error.what();
      }
      fs::current_path(working);
      if (refusedLink.empty()) {
        EXPECT_EQ(refused, "");
      } else {
        EXPECT_THAT(refused, testing::HasSubstr("Refusing to write " + given + ": "));
        EXPECT_THAT(refused, testing::HasSubstr(refusedLink + " is a link of user nobody in the shared folder "));
      }
    }
  }
}

}  // namespace
}  // namespace zarvane
