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

}  // namespace zarvane::code_morph::base
