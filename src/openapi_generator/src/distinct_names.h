#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace zarvane::openapi_generator {

// Hands out names that become folder and file names (the module of a tag): each is distinct
// from those handed out before, a name met again getting "_2", "_3" and on, and holds at
// most room bytes, so that the longest file name made of it fits the file system.
class DistinctNames {
 public:
  explicit DistinctNames(std::size_t room) : room_(room) {}

  std::string claim(std::string_view base);

 private:
  std::size_t room_;
  std::set<std::string, std::less<>> taken_;
};

}  // namespace zarvane::openapi_generator
