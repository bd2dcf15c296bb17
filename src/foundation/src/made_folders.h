#pragma once

#include <sys/stat.h>

#include <string_view>

namespace zarvane {

// The folders this process made in folders others may write to (an output folder of another
// user, say), each by the folder that holds it and its name there: so that a walk that meets
// that name again can tell whether it is still the folder made, and not a link or another
// folder someone put in its place since. A record belongs to whoever made it (a FolderHandles),
// and goes with it.
namespace made_folders {

// Records that the folder made, whose status is made, is the entry name of the folder parent.
void record(const void* maker, const struct stat& parent, std::string_view name, const struct stat& made);
// Whether the entry name of the folder parent is a folder recorded, with what it was then.
bool find(const struct stat& parent, std::string_view name, struct stat& made);
// Whether entry (the status of what is at that name now) is the folder that was made there.
bool same(const struct stat& made, const struct stat& entry);
void forget(const struct stat& parent, std::string_view name);
void forgetAllOf(const void* maker);
// Whether nothing is recorded: a walk then asks nothing.
bool none();

}  // namespace made_folders
}  // namespace zarvane
