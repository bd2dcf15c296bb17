#pragma once

#include <string>
#include <string_view>

namespace zarvane::code_morph::java {

// A double-quoted Java string literal holding exactly the text, in ASCII alone, so that the
// source compiles whatever encoding javac assumes: short escapes where Java has one, other
// control characters as octal escapes, everything past ASCII as \u escapes of its UTF-16
// units. Bytes that are not UTF-8 become U+FFFD.
std::string toJavaLiteral(std::string_view text);

}  // namespace zarvane::code_morph::java
