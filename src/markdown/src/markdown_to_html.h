#pragma once

#include <string>

namespace zarvane::markdown {

// CommonMark with tables to HTML fit for an Astro page; safe for untrusted text (see Handler).
std::string markdownToHtml(const std::string& markdown);

}  // namespace zarvane::markdown
