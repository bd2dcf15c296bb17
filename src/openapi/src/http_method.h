#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zarvane {

// The methods of a path item's operations; every walk over them follows this order.
enum class HttpMethod : std::uint32_t {
  Get = 0,
  Put = 1,
  Post = 2,
  Delete = 3,
  Options = 4,
  Head = 5,
  Patch = 6,
  Trace = 7
};

}  // namespace zarvane

namespace zarvane::openapi {

inline constexpr std::array<std::pair<HttpMethod, const char*>, 8> operationMethods = {{
    {HttpMethod::Get, "get"},
    {HttpMethod::Put, "put"},
    {HttpMethod::Post, "post"},
    {HttpMethod::Delete, "delete"},
    {HttpMethod::Options, "options"},
    {HttpMethod::Head, "head"},
    {HttpMethod::Patch, "patch"},
    {HttpMethod::Trace, "trace"},
}};

// "invalid operation key {}" for a value outside the eight.
std::string operationMethodToString(HttpMethod method);
// True exactly for the eight lower-case words.
bool isValidOperationMethod(std::string_view word);

}  // namespace zarvane::openapi
