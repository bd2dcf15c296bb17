#pragma once

#include <string>
#include <string_view>

namespace zarvane {

// Percent-encodes every byte except letters, digits and "-", ".", "_", "~".
std::string urlEncode(std::string_view text);
// Appends "%" and the two upper-case hexadecimal digits of byte.
void appendPercentEncoded(std::string& out, char byte);

// Decodes "%XX" (either case); anything else, "+" and malformed escapes included,
// is copied unchanged.
std::string urlDecode(std::string_view text);

}  // namespace zarvane
