#pragma once
#include <string>
#include <string_view>

#include "jv_generator/src/rng.h"

// Texts of the Format Registry's string formats, which the JSON Schema validator does not
// check, and the checks of their shapes that a pattern's strings and texts shaped to length
// bounds are judged by.
namespace zarvane::jv_generator {

// Base64 of 1 to 12 bytes, padded; the URL-safe alphabet, unpadded; and a structured field's
// byte sequence, base64 between colons.
std::string base64Text(RNG& random);
std::string base64UrlText(RNG& random);
std::string sfBinaryText(RNG& random);
// A decimal with two fraction digits, and one of up to 34 significant digits.
std::string decimalText(RNG& random);
std::string decimal128Text(RNG& random);
// A date-time and a time without offset (YYYY-MM-DDTHH:MM:SS, HH:MM:SS), and an HTTP date
// (IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT").
std::string dateTimeLocalText(RNG& random);
std::string timeLocalText(RNG& random);
std::string httpDateText(RNG& random);
// One letter.
std::string charText(RNG& random);
// type/subtype, some with parameters or wildcards.
std::string mediaRangeText(RNG& random);
// A structured field's token: a letter, then letters and digits.
std::string sfTokenText(RNG& random);

bool isBase64UrlText(std::string_view text);
bool isSfBinaryText(std::string_view text);
// An optional minus, digits, and a fraction after a point.
bool isDecimalText(std::string_view text);
// The same with at most 34 significant digits.
bool isDecimal128Text(std::string_view text);
bool isDateTimeLocalText(std::string_view text);
bool isTimeLocalText(std::string_view text);
bool isHttpDateText(std::string_view text);
// One character (a code point, however many bytes it takes).
bool isCharText(std::string_view text);
bool isSfTokenText(std::string_view text);
// Printable ASCII, space included.
bool isSfStringText(std::string_view text);

}  // namespace zarvane::jv_generator
