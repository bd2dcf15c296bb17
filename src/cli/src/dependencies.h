#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvane::cli {

// An open-source library the program is built with (or whose algorithms its code follows).
// Licence texts are stored with a leading line break and every line indented by eight
// spaces; `unindent` turns them back into plain text.
struct Dependency {
  std::string_view name;  // as shown, and as matched by "license --library"
  std::string_view url;
  std::string_view description;
  std::string_view license;
  std::string_view license2;  // the rest of a licence too long for one text; empty when none
};

// The libraries in the order of every listing.
const std::vector<Dependency>& get3rdPartyDependencies();

// The terms under which the program itself may be used, stored as the licence texts are.
std::string_view productLicense();

// The text with `count` spaces removed after every line break that is followed by at least
// that many; deeper indentation keeps the rest, and no line break is removed.
std::string unindent(std::string_view text, unsigned long count);

}  // namespace zarvane::cli
