#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvane {

// The most bytes one name of a path (a file or folder name) may hold on the usual file
// systems.
inline constexpr std::size_t maxFileNameBytes = 255;

// The text's start of at most maxBytes bytes, cut where a character starts, so that no UTF-8
// sequence is split.
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes);

// The name when it holds at most room bytes; else its start, cut where a character starts,
// then "_" and eight hexadecimal digits of the whole name's hash: room bytes at most, and two
// long names that begin alike stay apart. room must exceed 9.
std::string fitName(std::string_view name, std::size_t room);

// The first free one of base, base_2, base_3 and on, each fitted (fitName) so that it holds
// at most room bytes with its suffix: names from a document that meet in one name stay apart.
template <typename IsFree>
std::string firstFreeFittingName(std::string_view base, std::size_t room, IsFree isFree) {
  std::string name = fitName(base, room);
  for (unsigned number = 2; !isFree(name); ++number) {
    const std::string suffix = "_" + std::to_string(number);
    name = fitName(base, room - suffix.size()) + suffix;
  }
  return name;
}

}  // namespace zarvane
