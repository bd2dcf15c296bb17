#pragma once

#include <string>
#include <string_view>

namespace zarvane::openapi_generator {

// The path of a generated file: root joined with relative, which comes from names in the
// document and so is checked to stay under root. Raises std::runtime_error "Refusing to
// write outside the output folder: {}" for an empty or absolute relative path, a NUL byte,
// or a segment that is empty, "." or "..".
std::string joinOutputPath(std::string_view root, std::string_view relative);

// Whether relative names a file under a root without leaving it: not empty nor absolute, no
// NUL byte, no segment that is empty, "." or "..".
bool isSafeRelativePath(std::string_view relative);

// Whether path lies under root (or is root itself, for a plugin whose output is one file)
// by the rules of joinOutputPath; an empty root holds every relative path.
bool isUnderOutputRoot(std::string_view root, std::string_view path);

// The output root a user's path names, spelt as the generators join names to it: "out//",
// "out/" and "out/." are "out", "a//b" and "a/./b" are "a/b"; "/" and a leading "./" stay.
std::string outputRoot(std::string_view given);

// The root as the run reaches it once it has made the folders missing on the way: a ".." after
// one of them names the folder holding it ("new/../out" is "out" while "new" does not exist),
// as the run makes it a plain folder. Staged below the nearest folder there is, as spelt, the
// project would land in "new/.." inside the staging and only "new" would be moved into place.
std::string reachedOutputRoot(const std::string& root);

// The folder that holds path, as spelt ("" for a name alone).
std::string parentOf(const std::string& path);
// name in folder ("" for the working folder), with one slash between them.
std::string joined(const std::string& folder, std::string_view name);
// The part of path below base (which begins it), without leading slashes.
std::string_view below(const std::string& base, std::string_view path);

// The message of joinOutputPath's error, with control bytes of path escaped.
std::string outsideOutputMessage(std::string_view path);

}  // namespace zarvane::openapi_generator
