#include "foundation/src/shared_folder_links.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/src/atomic_file.h"
#include "foundation/src/local_file_system.h"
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

// Once a writer found a file's folder, what it writes there goes into that folder whatever its
// name leads to afterwards: a folder on the way swapped for a link to a victim's folder (as
// someone who owns the folder, or its folder, may do at any moment) leaves the victim as it was,
// the file landing in the folder found, now under its other name; a link put at the file's own
// name is replaced by the file. So for a file written whole, a replacement, a folder made, and
// a staged file moved into place after its moves were readied.
TEST_F(SharedFolderLinks, ANameSwappedForALinkAfterItWasFoundLeadsNowhere) {
  const auto swapForLink = [&] {
    fs::rename(path("out"), path("moved"));
    fs::create_directory_symlink(path("victim"), path("out"));
  };
  const auto reset = [&] {
    for (const char* name : {"out", "moved", "victim", "staged"}) fs::remove_all(path(name));
    fs::create_directories(path("out/sub"));
    fs::create_directories(path("victim/sub"));
    fs::create_directories(path("staged"));
  };

  reset();
  FolderHandles folders;
  writeNewFile(folders, path("out/sub/a.txt").string(), "first");
  swapForLink();
  writeNewFile(folders, path("out/sub/b.txt").string(), "second");
  EXPECT_EQ(contents(path("moved/sub/b.txt")), "second");
  EXPECT_TRUE(fs::is_empty(path("victim/sub")));

  reset();
  {
    FileReplacement replacement(path("out/sub/a.txt"));
    replacement.write("replaced");
    swapForLink();
    fs::create_symlink(path("victim/sub/a.txt"), path("moved/sub/a.txt"));
    replacement.commit();
  }
  EXPECT_EQ(contents(path("moved/sub/a.txt")), "replaced");
  EXPECT_FALSE(fs::is_symlink(path("moved/sub/a.txt")));
  EXPECT_TRUE(fs::is_empty(path("victim/sub")));

  reset();
  LocalFileSystem disk;
  store(path("staged/a.txt"), "moved");
  std::vector<StagedMove> moves{{path("staged/a.txt").string(), path("out/sub/a.txt").string()}};
  disk.prepareMoves(moves);
  EXPECT_EQ(disk.mkdirp(path("out/sub/deeper/c.txt").string()),
            std::vector<std::string>{path("out/sub/deeper").string()});
  swapForLink();
  EXPECT_EQ(disk.mkdirp(path("out/sub/deeper/further/c.txt").string()),
            std::vector<std::string>{path("out/sub/deeper/further").string()});
  disk.rename(moves.front().from, moves.front().to);
  disk.syncMoves(moves);
  EXPECT_EQ(contents(path("moved/sub/a.txt")), "moved");
  EXPECT_TRUE(fs::is_directory(path("moved/sub/deeper/further")));
  EXPECT_TRUE(fs::is_empty(path("victim/sub")));

  // A pipe the moves were readied to write into in place, then swapped for a link to a victim's
  // file, or its folder swapped for a link to the victim's folder: the file written lands in the
  // folder found, in the link's place, and the victim's file stays.
  for (const bool folderSwapped : {false, true}) {
    SCOPED_TRACE(folderSwapped ? "the folder swapped" : "the pipe swapped");
    reset();
    store(path("victim/sub/a.txt"), "the victim's");
    ASSERT_EQ(::mkfifo(path("out/sub/a.txt").c_str(), 0600), 0);
    store(path("staged/a.txt"), "written");
    moves = {{path("staged/a.txt").string(), path("out/sub/a.txt").string()}};
    disk.prepareMoves(moves);
    ASSERT_TRUE(moves.front().inPlace);
    if (folderSwapped) swapForLink();
    const fs::path pipe = folderSwapped ? path("moved/sub/a.txt") : path("out/sub/a.txt");
    fs::remove(pipe);
    if (!folderSwapped) fs::create_symlink(path("victim/sub/a.txt"), pipe);
    disk.write(moves.front().to, "written");
    EXPECT_EQ(contents(pipe), "written");
    EXPECT_FALSE(fs::is_symlink(pipe));
    EXPECT_EQ(contents(path("victim/sub/a.txt")), "the victim's");
  }
}

// A folder the run made, swapped for a link (or another folder) by whoever may write to the
// folder holding it, is never walked through once it was let go of: every walk that meets its
// name again, the writer's own or a fresh one (as a replacement's), refuses, naming it, and the
// victim stays as it was. The run's own staging folder is reached and removed through what it
// holds, after the folder on the way to it was renamed. Once the writer is gone, its folders
// are no longer told apart.
TEST_F(SharedFolderLinks, AFolderTheRunMadeIsThatFolderOrNothing) {
  fs::create_directories(path("out"));
  fs::create_directories(path("victim"));
  {
    LocalFileSystem disk;
    EXPECT_EQ(disk.mkdirp(path("out/made/a.txt").string()), std::vector<std::string>{path("out/made").string()});
    disk.writeFresh(path("out/made/a.txt").string(), "first");
    fs::rename(path("out/made"), path("out/made.moved"));
    fs::create_directory_symlink(path("victim"), path("out/made"));
    std::vector<StagedMove> none;
    disk.prepareMoves(none);
    const std::string refusal = "Refusing to write " + path("out/made/b.txt").string() + ": " +
                                path("out/made").string() +
                                ", a folder this run made, was replaced by a link of user " + getpwuid(geteuid())->pw_name +
                                " while the run was under way";
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { disk.writeFresh(path("out/made/b.txt").string(), "second"); },
             [&] { writeNewFile(path("out/made/b.txt"), "second"); },
             [&] { replaceFileContents(path("out/made/b.txt"), "second"); },
             [&] { disk.mkdirp(path("out/made/b.txt").string()); }}) {
      try {
        write();
        ADD_FAILURE() << "written through the link";
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), refusal);
      }
    }
    EXPECT_TRUE(fs::is_empty(path("victim")));
    EXPECT_EQ(contents(path("out/made.moved/a.txt")), "first");
    // Another folder put in its place is no more the folder made than a link is.
    fs::remove(path("out/made"));
    fs::create_directory(path("out/made"));
    try {
      disk.writeFresh(path("out/made/b.txt").string(), "second");
      ADD_FAILURE() << "written into another folder";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(", a folder this run made, was replaced by a folder of user "));
    }
    EXPECT_TRUE(fs::is_empty(path("out/made")));

    ASSERT_TRUE(disk.makePrivateFolder(path("out/staging").string()));
    disk.writeFresh(path("out/staging/a.txt").string(), "staged");
    fs::rename(path("out"), path("renamed"));
    disk.writeFresh(path("out/staging/b.txt").string(), "staged");
    disk.removeAll(path("out/staging").string());
    EXPECT_FALSE(fs::exists(path("renamed/staging")));
  }
  fs::create_directories(path("out"));
  fs::create_directory_symlink(path("victim"), path("out/made"));
  writeNewFile(path("out/made/c.txt"), "followed");
  EXPECT_EQ(contents(path("victim/c.txt")), "followed");
}

// The exit status of body, run in a child whose limit of open files (ulimit -n) is limit, so
// that the limit binds no other test; -1 when the child did not exit.
int exitStatusUnderOpenFilesLimit(rlim_t limit, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlimit low{limit, limit};
    _exit(setrlimit(RLIMIT_NOFILE, &low) != 0 ? 2 : body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The folders a writer holds stay within a low limit of open files, so that a project of many
// folders is written there as it was before folders were held.
TEST_F(SharedFolderLinks, AWriterOfManyFoldersKeepsWithinALowLimitOfOpenFiles) {
  EXPECT_EQ(exitStatusUnderOpenFilesLimit(32, [this] {
              LocalFileSystem disk;
              try {
                for (int index = 0; index < 200; ++index) {
                  const std::string file = path("out/folder" + std::to_string(index) + "/file.txt").string();
                  disk.mkdirp(file);
                  disk.writeFresh(file, "written");
                }
              } catch (const std::exception&) {
                return 1;
              }
              return 0;
            }),
            0);
  EXPECT_EQ(contents(path("out/folder199/file.txt")), "written");
}

// A run that fails for want of descriptors fails as such, naming the folder it could not make
// (not as if someone had taken a folder's place), and still takes its staging away, though the
// folders it held for its writes outside the staging had used the descriptors up.
TEST_F(SharedFolderLinks, ARunOutOfDescriptorsSaysSoAndLeavesNoStaging) {
  const std::string staging = path("out/staging").string();
  fs::create_directories(path("out"));
  const int status = exitStatusUnderOpenFilesLimit(32, [&] {
    LocalFileSystem disk;
    if (!disk.makePrivateFolder(staging)) return 2;
    disk.mkdirp(staging + "/a/b/c/d/e/file.txt");
    disk.writeFresh(staging + "/a/b/c/d/e/file.txt", "staged");
    // The folders of the staging let go of (as the moves are readied), the output's held.
    disk.syncMoves({});
    disk.mkdirp(path("out/site/b/c/d/file.txt").string());
    disk.writeFresh(path("out/site/b/c/d/file.txt").string(), "written");
    // Two descriptors left: the next two folders made take them, and the one in them finds none.
    const int spare = ::open("/", O_RDONLY | O_CLOEXEC);
    while (::dup(spare) >= 0) {
    }
    ::close(31);
    ::close(30);
    try {
      disk.mkdirp(staging + "/x/y/z/file.txt");
      return 3;
    } catch (const std::exception& error) {
      const std::string said = error.what();
      if (said.find("Failed to create folder: " + staging + "/x/y/z (Too many open files)") == std::string::npos) {
        return 4;
      }
    }
    disk.removeAll(staging);
    return 0;
  });
  EXPECT_EQ(status, 0) << "3: made with no descriptor left, 4: not named as such";
  EXPECT_FALSE(fs::exists(staging));
}

}  // namespace
}  // namespace zarvane
