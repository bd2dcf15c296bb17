#pragma once

#include <string_view>

namespace zarvane::openapi_lint {

// What a key of a Responses object names: one status code ("404"), a whole class of them
// ("4XX"), or neither ("default", "600", "4xx", "20"). Only the classes 1 to 5 exist.
struct StatusCodeKey {
  enum class Kind { code, range, other };

  Kind kind = Kind::other;
  // 1 to 5 for a code or a range, 0 otherwise.
  int statusClass = 0;
};

// Read by hand, a byte at a time: the key is exactly three characters or it is no code.
constexpr StatusCodeKey statusCodeKey(std::string_view key) {
  if (key.size() != 3 || key[0] < '1' || key[0] > '5') return {};
  const int statusClass = key[0] - '0';
  const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
  if (isDigit(key[1]) && isDigit(key[2])) return {StatusCodeKey::Kind::code, statusClass};
  if (key[1] == 'X' && key[2] == 'X') return {StatusCodeKey::Kind::range, statusClass};
  return {};
}

}  // namespace zarvane::openapi_lint
