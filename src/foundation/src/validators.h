#pragma once

#include <cstdint>
#include <string_view>

// Predicates deciding whether a text is a valid value of a named string format.
// Each is a single pass over the text without recursion, so any length is safe.
namespace zarvane {

enum class DateTimeValidationKind { DateTime = 0, Date = 1, Time = 2 };

bool isLeapYear(std::uint32_t year);
// 28 to 31; a month outside 1..12 is a programming error and stops.
std::uint32_t daysInMonth(std::uint32_t year, std::uint32_t month);

// RFC 3339 date-time, full-date or full-time, with leap seconds only where one
// was inserted.
bool isValidDateTime(std::string_view text, DateTimeValidationKind kind);
bool isValidDateTime(std::string_view text);
bool isValidDate(std::string_view text);
bool isValidTime(std::string_view text);
// RFC 3339 Appendix A duration: P[nY][nM][nD][T[nH][nM][nS]] without gaps between the
// parts ("P1Y2D" is none), or PnW.
bool isValidDuration(std::string_view text);

// RFC 5321 mailbox: a dot-atom or quoted local part, "@", and a domain or an address
// literal ("[127.0.0.1]", "[IPv6:::1]").
bool isValidEmail(std::string_view text);
// RFC 6531: the same with UTF-8 in the local part and a domain of U-labels.
bool isValidIdnEmail(std::string_view text);
// An RFC 5322 atext character.
bool isAText(char c);
// RFC 1123 host name: labels of letters, digits and "-" that start and end with a
// letter or digit, 1 to 63 characters each, at most 253 in all; a label "xn--..." must be
// an A-label as IDNA 2008 defines it.
bool isValidHostname(std::string_view text);
// IDNA 2008 host name: labels as above or U-labels (UTF-8).
bool isValidIdnHostname(std::string_view text);
bool isValidIPv4(std::string_view text);
bool isValidIPv6(std::string_view text);

// RFC 3986 URI (with a scheme) and URI reference (possibly relative).
bool isValidUri(std::string_view text);
bool isValidUriReference(std::string_view text);
// RFC 3987: the same, also allowing UTF-8 encoded international characters.
bool isValidIri(std::string_view text);
bool isValidIriReference(std::string_view text);
// RFC 6570 URI template.
bool isValidUriTemplate(std::string_view text);

bool isValidUuid(std::string_view text);
bool isValidJsonPointer(std::string_view text);
bool isValidRelativeJsonPointer(std::string_view text);
// An ECMAScript regular expression (read as with the "u" flag).
bool isValidRegex(std::string_view text);
// Standard alphabet, length a multiple of 4, "=" padding only at the end.
bool isValidBase64(std::string_view text);

// Content encodings, in any case: "7bit", "8bit", "binary", "quoted-printable" (RFC 2045),
// "base16", "base32", "base32hex", "base64", "base64url" (RFC 4648).
bool isValidEncoding(std::string_view text);
// Whether two names of content encodings name the same one: RFC 2045 compares them without
// regard to case, so "BASE64" is "base64".
bool sameEncoding(std::string_view left, std::string_view right);
// A character of an HTTP token (RFC 9110), such as a media type's type and subtype.
bool isTokenCharacter(char c);
// A media type or range as HTTP writes it (RFC 9110): a type and a subtype of token characters
// in any case ("*/*" and "image/*" for ranges), then parameters, each a token "=" a token or a
// quoted string after a ";" (blanks allowed around the ";").
bool isMediaRange(std::string_view text);
// The same, with blanks before and after it, as a document's contentMediaType may hold.
bool isValidMediaType(std::string_view text);
// Whether two media types are the same one: RFC 6838 compares the type and subtype without
// regard to case, so "Image/PNG" is "image/png"; the parameters are compared as written.
bool sameMediaType(std::string_view left, std::string_view right);
// A type and subtype from a fixed table of common ones, in lower case; parameters after the
// subtype are not examined.
bool isStandardMediaType(std::string_view text);
// A two-letter ISO 639-1 language code in lower case.
bool isValidLanguage(std::string_view text);

}  // namespace zarvane
