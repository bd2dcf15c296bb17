#pragma once

#include <string_view>
#include <vector>

namespace zarvane::openapi_lint {

// The words of a prose text (a title or description) that a spelling dictionary should
// know, in text order and views into it: runs of letters, with apostrophes inside words and
// hyphens between them. Left out are code spans, URLs, numbers, and names that are no
// dictionary words: tokens with digits, capitals after the first letter (GitHub, API), or
// joined by ".", "_", "/", "@" and the like (example.com, page_size), and runs of letters
// longer than any word.
std::vector<std::string_view> proseWords(std::string_view text);

}  // namespace zarvane::openapi_lint
