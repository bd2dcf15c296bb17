#pragma once

#include <string>
#include <string_view>

namespace zarvane::code_morph::base {

enum class WordCase { Camel, Pascal };

// An identifier made of the ASCII letters and digits of text: every other byte ends a word,
// the words are joined in camel or Pascal case, and a leading digit gets "_" before it
// ("x-request-id" gives xRequestId, "2fa code" gives _2faCode). Empty when text holds no
// letter or digit.
std::string identifierFromWords(std::string_view text, WordCase wordCase);

// The name when it is free, else the first free one of name2, name3 and on: names from a
// document that meet in one identifier ("+1" and "-1") stay apart, the first keeping it.
template <typename IsFree>
std::string firstFreeName(const std::string& name, IsFree isFree) {
  if (isFree(name)) return name;
  for (unsigned number = 2;; ++number) {
    std::string numbered = name + std::to_string(number);
    if (isFree(numbered)) return numbered;
  }
}

}  // namespace zarvane::code_morph::base
