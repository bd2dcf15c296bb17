#pragma once

#include <string>

namespace zarvane {

// Refuses to write path when reaching it would follow a link that someone else may have put
// in a shared folder to have the run write where they choose: a link (path itself or one on
// the way to it, also one a link leads through) that lies in a folder anyone may write to and
// that keeps each user's entries their own (the sticky bit, as /tmp), and that belongs neither
// to the user running nor to that folder's owner. The kernel refuses to follow such a link
// for open (protected_symlinks); a writer that resolves links itself and renames onto their
// targets would not meet that refusal, so it asks here first. Any other link is followed. The
// std::runtime_error names path, the link, its owner and its folder.
void refuseOthersLinksInSharedFolders(const std::string& path);

}  // namespace zarvane
