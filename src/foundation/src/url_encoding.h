#pragma once

#include <string>
#include <string_view>

namespace zarvane {

// Percent-encodes every byte except letters, digits and "-", ".", "_", "~".
std::string urlEncode(std::string_view text);
// Percent-encodes the bytes a URL cannot hold as they are (space, controls, quotes, "<>\\^`{|}",
// "%" not starting an escape, non-ASCII), keeping the unreserved and reserved characters and
// "%XX" escapes: a text that is a URL stays the same URL.
std::string urlEncodeKeepingReserved(std::string_view text);
// Whether text holds "%" and two hexadecimal digits at position at.
bool isPercentEncoded(std::string_view text, std::size_t at);
// Appends "%" and the two upper-case hexadecimal digits of byte.
void appendPercentEncoded(std::string& out, char byte);

// Decodes "%XX" (either case); anything else, "+" and malformed escapes included,
// is copied unchanged.
std::string urlDecode(std::string_view text);

}  // namespace zarvane
