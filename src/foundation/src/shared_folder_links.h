#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane {

// Refuses to write path when reaching it would follow a link that someone else may have put
// in a shared folder to have the run write where they choose: a link (path itself or one on
// the way to it, also one a link leads through) that lies in a folder anyone may write to and
// that keeps each user's entries their own (the sticky bit, as /tmp), and that belongs neither
// to the user running nor to that folder's owner. The kernel refuses to follow such a link
// for open (protected_symlinks); a writer that resolves links itself and renames onto their
// targets would not meet that refusal, so it asks here. Any other link is followed. The
// std::runtime_error names path, the link, its owner and its folder. It is FolderHandles's
// walk, the folders let go at once.
void refuseOthersLinksInSharedFolders(const std::string& path);

// Whether an entry of owner in the folder open at folder is another user's in a shared folder:
// the folder is sticky and writable by all, and owner is neither the user running nor the
// folder's owner. The kernel's protected_symlinks and protected_regular rule, judged here for
// links and files alike.
bool othersEntryInSharedFolder(int folder, uid_t owner);
// The name of user, else its number.
std::string userName(uid_t user);

// The folders a writer puts its files in, reached by walking their paths itself, a name at a
// time through descriptors: each link met is judged where and when it is met (another user's
// link in a shared folder refused as above, any other followed, what it leads to walked the
// same way), and each folder reached is held open. What the writer then makes, renames or
// removes there goes through the descriptor (openat, renameat), so that a name on the way
// swapped for a link after the walk leads nowhere: the write lands in the folder judged, or
// fails. Folders are held by the path they were asked by, each walked from the nearest one
// held; forget lets go of those the writer itself moved or removed, clear of all, so that the
// next write walks anew. A folder made here (makeFolder) is opened as it is made and checked to
// be the one made, and any walk that meets its name again, after it was let go of, refuses
// whatever took its place since (made_folders.h): what lies below it is reached in it or not at
// all. A reader's walk (Use::Reading) judges links the same way and says "read" in its refusal.
class FolderHandles {
 public:
  enum class Use : char { Writing, Reading };

  explicit FolderHandles(Use use = Use::Writing);
  ~FolderHandles();
  FolderHandles(const FolderHandles&) = delete;
  FolderHandles& operator=(const FolderHandles&) = delete;

  // Where an entry lies: the folder that holds it, held open, and its name there.
  struct Place {
    // The folder's descriptor (held by the FolderHandles), or -1 when it cannot be reached.
    int folder = -1;
    // The errno of why it cannot be reached (a folder missing on the way, say), else 0.
    int error = 0;
    // The folder as reached: the path given, or where the links on the way lead; "" for the
    // working folder.
    std::string folderPath;
    std::string name;
    // Whether a link at the path itself was followed to get here.
    bool followed = false;

    // The entry's path as reached.
    std::string path() const;
  };

  // The place of path: its folder walked and held, its last name. With followsLink a link there
  // is judged and followed as well, to where it leads, whether anything is there or not (past
  // as many links as the system follows, the last link's place, error ELOOP). Raises the
  // refusal, naming path, for another user's link in a shared folder.
  Place place(const std::string& path, bool followsLink = false);
  // The descriptor of the folder at path, held (-1 with errno set when it cannot be reached);
  // raises as place does, naming named.
  int folder(const std::string& path, const std::string& named);
  // The folders missing on the way to the folder at path made, each in the folder found to
  // hold it, the outermost first; a folder made meanwhile by someone else is left out of made.
  // The first that cannot be made ends it, named in failed with why (EEXIST: something that
  // leads to no folder is there). Raises as place does, naming named.
  struct MadeFolders {
    std::vector<std::string> made;
    std::string failed;
    int error = 0;
  };
  MadeFolders makeFolders(const std::string& path, const std::string& named);
  // Makes the folder at path with mode, in the folder found to hold it, opens it without
  // following and holds it; returns 0, or the errno of why it could not be made (EEXIST:
  // something is there). Raises, naming named, when what is there once it is made is not it
  // (a link or a folder someone put in its place). A pinned folder (pins) is held, with the
  // folder that holds it, until removePinned: a folder of the run's own that it must reach and
  // remove whatever is renamed on the way to it meanwhile.
  int makeFolder(const std::string& path, mode_t mode, const std::string& named, bool pins = false);
  // Removes the pinned folder at path and all it holds, through what was held, and lets go of
  // it; false when path is no pinned folder.
  bool removePinned(const std::string& path) noexcept;
  // Lets go of the folder at path and those below it (by the paths they were asked by).
  void forget(std::string_view path);
  void clear();
  // Lets go of every folder when many are held, so that a writer of thousands of folders
  // never runs out of descriptors: called where no place found before is still in use.
  void letGoIfMany();

 private:
  struct Held {
    int fd;
    std::string reached;
  };

  // The folder held by key, walked from the nearest folder held; null with error set when it
  // cannot be reached. Raises for another user's link, naming named.
  const Held* walk(std::string key, const std::string& named, int& error);
  const Held* hold(std::string key, int fd, std::string reached);

  struct Pinned {
    Held held;
    // The folder that holds it, and its name and identity there.
    int parent;
    std::string name;
    dev_t device;
    ino_t inode;
  };

  std::map<std::string, Held, std::less<>> held_;
  // Kept through clear and letGoIfMany.
  std::map<std::string, Pinned, std::less<>> pinned_;
  // How many folders are held before they are let go of (see letGoIfMany).
  std::size_t mostHeld_;
  Use use_;
  // Whether it recorded a folder it made (made_folders.h), which goes with it.
  bool madeAny_ = false;
};

}  // namespace zarvane
