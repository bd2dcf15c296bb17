#pragma once

#include <string>
#include <string_view>

namespace zarvane {

// A name follows a convention when converting it changes nothing.
enum class NamingConvention { CamelCase = 1, ConstCase = 2, KebabCase = 3, PascalCase = 4, HeaderCase = 5, SnakeCase = 6 };

// "camelCase", "CONST_CASE", "kebab-case", "PascalCase", "Header-Case", "snake_case".
const char* conventionName(NamingConvention convention);
std::string toConvention(std::string_view text, NamingConvention convention);

// Words are runs between space, "-", "/", "_", "{" and "}"; other bytes stay.
std::string toCamelCase(std::string_view text);
std::string toPascalCase(std::string_view text);
// Words of letters and digits; every capital starts one (getUserID: get-user-i-d).
std::string toKebabCase(std::string_view text);
std::string toSnakeCase(std::string_view text);
std::string toHeaderCase(std::string_view text);
// Words upper-cased and joined by "_"; runs of capitals stay together
// (getUserID: GET_USER_ID).
std::string toConstCase(std::string_view text);

}  // namespace zarvane
