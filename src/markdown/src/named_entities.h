#pragma once

#include <span>
#include <string_view>

namespace zarvane::markdown {

// One named character reference of HTML: its name without "&" and ";" and the one or
// two code points it stands for (second is 0 when there is one).
struct NamedEntity {
  std::string_view name;
  char32_t first;
  char32_t second;
};

// Every named reference, sorted by name.
std::span<const NamedEntity> namedEntities();

}  // namespace zarvane::markdown
