#pragma once

#include <span>
#include <string_view>

namespace zarvane::openapi_lint {

// The identifiers of one release of the SPDX License List and of its License Exceptions,
// deprecated ones included, followed by one empty entry.
extern const std::span<const std::string_view> spdxIdentifiers;

}  // namespace zarvane::openapi_lint
