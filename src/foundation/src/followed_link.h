#pragma once

#include <filesystem>
#include <string>

namespace zarvane {

// As many links as the system follows in one path; past that a write fails on its own.
constexpr int mostLinksFollowed = 40;

// Where a file written at path lands when path itself is a symbolic link: the link followed, a
// link it leads to followed in turn, as the system follows them when it makes a file there,
// whether a file is there yet or not (a link to a file not made yet leads to where it will be
// made). A relative link leads from the folder that holds it. Returned with the links on the
// way resolved, as far as they exist; path as it is when it is no link. Past as many links as
// the system follows the last one is returned, on which a write fails as opening it would.
std::filesystem::path followedLink(const std::filesystem::path& path);

// path as an error names it: with where it leads when that is elsewhere ("out/a.json, a link to
// /srv/a.json"), so that a failure at the place it leads to names that place too.
std::string pathAndWhereItLeads(const std::filesystem::path& path, const std::filesystem::path& followed);

}  // namespace zarvane
