#pragma once

#include <string>
#include <string_view>

namespace zarvane::jv {

// The one stored copy of a member key's text, which object members refer to instead of each
// holding their own: a document repeats a few thousand distinct keys ("type", "description",
// …) hundreds of thousands of times. A key stays stored until the process ends, so a
// reference to it never dangles; any thread may ask.
const std::string& sharedKey(std::string_view key);

}  // namespace zarvane::jv
