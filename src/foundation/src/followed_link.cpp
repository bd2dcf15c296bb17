/*
 * Follows a chain of symbolic links by hand, one readlink at a time, then tidies the end point and
 * words it for error messages.
 */
#include "foundation/src/followed_link.h"

#include <unistd.h>

#include <climits>
#include <system_error>

namespace zarvane {

std::filesystem::path followedLink(const std::filesystem::path& path) {
  std::filesystem::path reached = path;
  std::string target(PATH_MAX, '\0');
  int followed = 0;
  for (; followed < mostLinksFollowed; ++followed) {
    // Fails for anything but a link, also where nothing is: one call tells both.
    const ssize_t length = ::readlink(reached.c_str(), target.data(), target.size());
    if (length < 0) break;
    // readlink writes no terminating NUL, so only its returned length bounds the target.
    const std::filesystem::path leadsTo(target.substr(0, static_cast<std::size_t>(length)));
    // For out/a.json holding ../b.json this gives out/../b.json, whose ".." is resolved below.
    reached = leadsTo.is_absolute() ? leadsTo : reached.parent_path() / leadsTo;
  }
  // Left unresolved, so that pathAndWhereItLeads finds both equal and names no link.
  if (followed == 0) return path;
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(reached, error);
  return error ? reached : resolved;
}

std::string pathAndWhereItLeads(const std::filesystem::path& path, const std::filesystem::path& followed) {
  if (followed == path) return path.string();
  return path.string() + ", a link to " + followed.string();
}

}  // namespace zarvane
