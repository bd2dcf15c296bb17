#pragma once

#include <fmt/format.h>

#include "openapi/src/http_method.h"

// Writes a method's word; a width or alignment in the placeholder has no effect.
template <>
struct fmt::formatter<zarvane::HttpMethod> {
  constexpr auto parse(fmt::format_parse_context& context) {
    auto position = context.begin();
    while (position != context.end() && *position != '}') {
      ++position;
    }
    return position;
  }

  template <typename Context>
  auto format(zarvane::HttpMethod method, Context& context) const {
    return fmt::format_to(context.out(), "{}", zarvane::openapi::operationMethodToString(method));
  }
};
