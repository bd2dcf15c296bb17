#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvane {

// Strict RFC 4648 Base64: the standard alphabet, a length that is a multiple of 4
// and at most two "=" only at the end. Anything else decodes to nothing.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace zarvane
