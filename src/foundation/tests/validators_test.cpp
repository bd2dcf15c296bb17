/*
 * Checks the format validators for dates, network names, URIs, media types, regular expressions
 * and more against tables of texts and verdicts. The validators share one signature, so
 * expectVerdicts can take any of them as a plain function pointer and run a table through it;
 * calendar arithmetic, media type comparison and Base64 decoding return other things and are
 * checked directly. Many refused rows differ from an accepted one in a single detail, which is the
 * rule that row pins down. The last test gives the validators very long input, where the verdict
 * matters as much as finishing at all.
 */
#include "foundation/src/base64.h"
#include "foundation/src/validators.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

namespace zarvane {
namespace {

using namespace std::string_literals;

// One row of a table. The text is an owning string because some rows are put together at run time,
// such as those with a label of 63 letters.
struct Case {
  std::string text;
  bool valid;
};

// A wrong verdict does not stop the loop, so one run reports all failing rows, and the trace names
// the text of each. A predicate must have exactly this signature to be passed here.
void expectVerdicts(bool (*predicate)(std::string_view), std::initializer_list<Case> cases) {
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(predicate(text), valid);
  }
}

TEST(CalendarValidators, KnowLeapYearsAndMonthLengths) {
  // 2000 is divisible by 400 and is a leap year; 1900 is divisible by 100 but not by 400 and is
  // not. Months count from 1.
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_EQ(daysInMonth(2023, 2), 28u);
  EXPECT_EQ(daysInMonth(2024, 2), 29u);
  EXPECT_EQ(daysInMonth(2024, 4), 30u);
  EXPECT_EQ(daysInMonth(2024, 12), 31u);
}

TEST(DateTimeValidators, FollowRfc3339WithLeapSeconds) {
  // The second 60 is judged after conversion to UTC and against the days that really had a leap
  // second. 18:59:60-05:00 is 23:59:60Z on 2016-12-31, which had one; 2017-12-31 had none, so the
  // same clock time fails there. The offset is required, "t" may be lower case, and a decimal
  // point needs a digit after it.
  expectVerdicts(isValidDateTime, {{"2024-02-29T23:59:59.5+01:00", true},
                                   {"1990-12-31T23:59:60Z", true},
                                   {"2016-12-31T18:59:60-05:00", true},
                                   {"2017-01-01t00:59:60+01:00", true},  // 2016-12-31T23:59:60Z
                                   {"1972-07-01T01:59:60+02:00", true},
                                   {"2017-12-31T23:59:60Z", false},
                                   {"2016-12-31T23:58:60Z", false},
                                   {"2023-02-29T00:00:00Z", false},
                                   {"2024-01-01T00:00:00", false},
                                   {"2024-01-01 00:00:00Z", false},
                                   {"2024-01-00T00:00:00Z", false},
                                   {"2024-01-01T00:00:00.Z", false},
                                   {"2024-01-01T00:00:00.000", false},
                                   {"2024-01-01T00:00:00+05:3", false},
                                   {"2024-01-01T24:00:00Z", false},
                                   {"2024-01-01T00:00:00Zx", false},
                                   {"", false}});
  // The whole text must be the date: a trailing "T" fails, and so does a year of two digits.
  expectVerdicts(isValidDate, {{"2000-02-29", true}, {"1900-02-29", false}, {"2024-13-01", false},
                               {"24-01-01", false}, {"2024-01-01T", false}});
  // With no date to look up, the second 60 passes whenever the time in UTC is 23:59, so
  // 00:59:60+01:00 is accepted and 12:00:60Z is not.
  expectVerdicts(isValidTime, {{"12:00:00Z", true}, {"23:59:60Z", true}, {"12:00:60Z", false},
                               {"00:59:60+01:00", true}, {"12:00:00", false}});
}

TEST(DateTimeValidators, Durations) {
  // "M" means months before the "T" and minutes after it, so both P1M and PT5M pass. A "T" needs a
  // part after it, weeks stand alone, and the parts keep their order without repeats. P1Y2D fails
  // because it skips the months between years and days.
  expectVerdicts(isValidDuration, {{"P1Y2M3DT4H5M6S", true}, {"PT5M", true}, {"P3W", true}, {"P1M", true},
                                   {"PT36H", true}, {"P", false}, {"PT", false}, {"P1DT", false},
                                   {"P1.5D", false}, {"P1W2D", false}, {"P1D1Y", false}, {"P1Y1Y", false},
                                   {"P1H", false}, {"PT1D", false}, {"1D", false}, {"P1", false},
                                   // the parts follow one another without gaps
                                   {"P1Y2D", false}, {"PT1H2S", false}, {"P1M2D", true}, {"PT2M3S", true},
                                   {"P1DT2S", true}, {"P2DT1H", true}});
}

TEST(NetworkValidators, Email) {
  expectVerdicts(isValidEmail, {{"a.b@c", true},
                                {"\"john smith\"@x", true},
                                {"a+tag@example.com", true},
                                {"a..b@c", false},
                                {".a@c", false},
                                {"a.@c", false},
                                {"a@", false},
                                {"a@[1.2.3.4]", true},
                                {"user@[IPv6:::1]", true},
                                {"user@[IPv6:1.2.3.4]", false},
                                {"user@[1.2.3]", false},
                                {"user@[::1]", false},
                                {"@c", false},
                                {"a b@c", false},
                                {"\"open@x", false},
                                {"", false}});
}

TEST(NetworkValidators, HostnameFollowsRfc1123) {
  const std::string label63(63, 'a');
  // A label may have 63 characters, so label63 passes on either side of the dot and one more
  // letter makes it fail. Labels may start with a digit but not with a hyphen, and a dot at the
  // end leaves an empty label, which is refused.
  expectVerdicts(isValidHostname, {{"host9.example", true},
                                   {"9host.example", true},
                                   {"123.example.com", true},
                                   {label63 + ".b", true},
                                   {"a." + label63, true},
                                   {label63 + "a.b", false},
                                   {"a.b-", false},
                                   {"a-.b", false},
                                   {"-a.b", false},
                                   {"a..b", false},
                                   {"a.b.", false},
                                   {"a_b", false},
                                   {"", false}});
  // Each round adds nine letters and a dot, so 25 rounds reach exactly 250 characters with labels
  // far below their own limit.
  std::string longest;
  while (longest.size() < 250) longest += label63.substr(0, 9) + ".";
  longest += "abc";  // 253 characters
  ASSERT_EQ(longest.size(), 253u);
  EXPECT_TRUE(isValidHostname(longest));
  // The last label is just "abcd" here, so the total of 254 characters is the sole reason to
  // refuse it.
  EXPECT_FALSE(isValidHostname(longest + "d"));
}

// "xn--" labels are A-labels: Punycode of a U-label that IDNA 2008 permits.
TEST(NetworkValidators, HostnameChecksALabels) {
  // The case of the ASCII letters in an A-label does not matter in itself: BCHER-KVA still decodes
  // to a small ü. BCHER-2pa decodes to the capital Ü, and that is what makes it fail.
  expectVerdicts(isValidHostname, {{"xn--bcher-kva.example", true},   // bücher
                                   {"XN--BCHER-KVA.example", true},
                                   {"xn--ihqwcrb4cv8a8dqg056pqjye", true},  // 他们为什么不说中文
                                   {"xn--X", false},                  // no Punycode
                                   {"xn--bcher-kva-.example", false},
                                   {"xn--abc", false},                // ASCII only: no A-label
                                   {"xn--07-0ea", false},             // a middle dot between digits
                                   {"xn--ll-0ea", true},              // a middle dot between two "l"
                                   {"xn--a-wbb.ru", false},           // a combining accent first
                                   {"xn--BCHER-2pa", false}});        // upper case is not stable
}

TEST(NetworkValidators, InternationalHostnamesAndMailboxes) {
  // A hex escape in C++ takes in all hex digits that follow, so a "c" after \xBC is written \x63,
  // and the literal is split before the "b" that follows \x8D. Keep this in mind when adding rows.
  // The label "ab--c" fails because hyphens in the third and fourth place are reserved for
  // prefixes such as "xn--". The two "xn--" rows near the end decode to Hebrew labels and meet the
  // same Bidi rule as the rows written in UTF-8.
  expectVerdicts(isValidIdnHostname, {{"\xEC\x8B\xA4\xEB\xA1\x80.\xED\x85\x8C\xEC\x8A\xA4\xED\x8A\xB8", true},  // 실례.테스트
                                      {"b\xC3\xBC\x63her.example", true},
                                      {"xn--bcher-kva.example", true},
                                      {"B\xC3\x9C\x43HER.example", false},   // upper case is not stable
                                      {"a\xC2\xB5", false},                  // MICRO SIGN folds to mu
                                      {"\xEF\xAC\x81x", false},             // the ligature fi is a compatibility form
                                      {"stra\xC3\x9F\x65", true},           // sharp s, an exception that stays
                                      {"\xCC\x81" "hello", false},          // a combining mark first
                                      {"l\xC2\xB7l", true},                // middle dot between two "l"
                                      {"a\xC2\xB7l", false},
                                      {"\xD9\x80" "a", false},              // ARABIC TATWEEL is disallowed
                                      {"a\xE2\x80\x8D" "b", false},        // ZERO WIDTH JOINER without a virama
                                      {"\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D", true},  // after a virama
                                      {"-a", false},
                                      {"ab--c", false},
                                      // the Bidi rule: right-to-left labels keep one direction
                                      {"\xD7\x90\xD7\x91.example", true},
                                      {"\xD7\x90\xD7\x91\x63.example", false},  // ends left-to-right
                                      {"1\xD7\x90.example", false},               // starts with a digit
                                      {"xn--4dbc.example", true},
                                      {"xn--c-zhcd.example", false},
                                      {"", false}});
  // The local part may hold characters beyond ASCII, and the domain follows the rules for
  // international host names, so the capital Ü is refused here as well.
  expectVerdicts(isValidIdnEmail, {{"\xEC\x8B\xA4\xEB\xA1\x80@\xEC\x8B\xA4\xEB\xA1\x80.\xED\x85\x8C\xEC\x8A\xA4\xED\x8A\xB8", true},
                                   {"user@b\xC3\xBC\x63her.example", true},
                                   {"user@[127.0.0.1]", true},
                                   {"user@B\xC3\x9C\x43HER.example", false},
                                   {"@example", false}});
}

TEST(NetworkValidators, IPAddresses) {
  // Four decimal parts from 0 to 255 are required, and a leading zero as in "01" is refused.
  expectVerdicts(isValidIPv4, {{"192.168.0.1", true}, {"0.0.0.0", true}, {"255.255.255.255", true},
                               {"256.0.0.1", false}, {"01.2.3.4", false}, {"1.2.3", false}, {"1.2.3.4.", false},
                               {"1.2.3.4.5", false}, {"1..2.3", false}, {"a.b.c.d", false}, {"", false}});
  expectVerdicts(isValidIPv6, {{"::", true},
                               {"::1", true},
                               {"1::", true},
                               {"1:2:3:4:5:6:7:8", true},
                               {"1:2:3:4:5:6:7::", true},
                               {"::ffff:1.2.3.4", true},
                               {"1:2:3:4:5:6:1.2.3.4", true},
                               {"fe80::1:abcd", true},
                               {":1", false},
                               {"1:2", false},
                               {"12345::", false},
                               {":::", false},
                               {"1::2::3", false},
                               {"1:2:3:4:5:6:7:8::", false},
                               {"1::2:3:4:5:6:7:8", false},
                               {"1:2:3:4:5:6:7::1.2.3.4", false},
                               {"::1234.1.1.1", false},
                               {"::1.2.3.256", false},
                               {"1:2:3:4:5:6:7:8:9", false},
                               {"g::", false},
                               {"", false}});
}

TEST(UriValidators, UriNeedsASchemeAndReferencesMayBeRelative) {
  // A scheme is required, which is why //example.com/a fails here and passes as a reference below.
  // The port may be empty after its colon, but a backslash, a space or a raw byte beyond ASCII is
  // refused.
  expectVerdicts(isValidUri, {{"http://example.com/a?b#c", true},
                              {"urn:isbn:0451450523", true},
                              {"mailto:a@b.c", true},
                              {"http://[::1]:8080/", true},
                              {"http://example.com:80a/", false},  // a port is digits only
                              {"http://a@b@c/", false},            // one "@" in the authority
                              {"http://example.com:/", true},
                              {"//example.com/a", false},
                              {"/a/b", false},
                              {"http://exa mple.com", false},
                              {"http://example.com/\\a", false},
                              {"http://example.com/\xC3\xBC", false},
                              {"", false}});
  // The empty text is a valid reference. Leaving out the scheme does not relax the authority:
  // //host:port/a still fails on a port that is not a number.
  expectVerdicts(isValidUriReference, {{"http://example.com", true},
                                       {"//example.com/a", true},
                                       {"//host:port/a", false},
                                       {"//user@host@x", false},
                                       {"../a?b", true},
                                       {"#frag", true},
                                       {"", true},
                                       {"a\\b", false},
                                       {"a b", false},
                                       {"%zz", false}});
}

TEST(UriValidators, IrisAllowInternationalCharacters) {
  // Characters beyond ASCII must be complete UTF-8, so the lone lead byte \xC3 fails. The
  // unbracketed address fails because its colons cannot be told from the one before a port.
  expectVerdicts(isValidIri, {{"http://\xC3\xBC.example/\xE2\x82\xAC?q=\xC3\xA9", true},
                              {"http://example.com/a b", false},
                              {"http://example.com/\xC3", false},
                              {"http://example.com/\xC2\x85", false},  // U+0085 is no IRI character
                              {"/relative", false},
                              {"http://2001:0db8:85a3:0000:0000:8a2e:0370:7334", false},  // IPv6 needs brackets
                              {"http://[2001:0db8:85a3:0000:0000:8a2e:0370:7334]", true}});
  // The bytes EF B7 90 are well-formed UTF-8 for U+FDD0, a noncharacter, which IRIs leave out.
  expectVerdicts(isValidIriReference, {{"/\xC3\xBC/x", true}, {"\xEF\xB7\x90", false}, {"a\\b", false}});
}

TEST(ContentValidators, UuidsPointersAndTables) {
  // Hex digits may be in either case, but the hyphens are required, so the same digits without
  // them fail.
  expectVerdicts(isValidUuid, {{"123e4567-e89b-12d3-a456-426614174000", true},
                               {"123E4567-E89B-12D3-B456-426614174000", true},
                               {"123e4567-e89b-12d3-c456-426614174000", true},   // every variant
                               {"123e4567-e89b-12d3-f456-426614174000", true},
                               {"123e4567e89b12d3a456426614174000", false},
                               {"123e4567-e89b-12d3-a456-42661417400g", false}});
  // A pointer is empty or starts with "/", and "~" must be followed by 0 or 1. A single "/" is
  // valid and names the empty key.
  expectVerdicts(isValidJsonPointer, {{"", true}, {"/", true}, {"/a~0b/~1c", true}, {"/a/", true},
                                      {"a", false}, {"/~2", false}, {"/a~", false}});
  // The text starts with a number without leading zeros, which may be followed by an index shift
  // such as +10 or -0. After that comes either a single "#" that ends the text, or an ordinary
  // JSON pointer, or nothing.
  expectVerdicts(isValidRelativeJsonPointer, {{"0", true}, {"1/a/b", true}, {"2#", true}, {"0+10/x", true},
                                              {"0+1", true}, {"3-0#", true}, {"abc", false}, {"01", false},
                                              {"/a", false}, {"1x/a", false}, {"0+", false}, {"0##", false},
                                              {"0#/a", false}, {"2#/", false},
                                              {"", false}});
  // The length must be a multiple of four, with "=" just in the last one or two places. Spaces and
  // line ends are not skipped, and "-" and "_" belong to the URL alphabet, which this check does
  // not take.
  expectVerdicts(isValidBase64, {{"", true}, {"QUJD", true}, {"QUI=", true}, {"QQ==", true}, {"a+/9", true},
                                 {"QUJ", false}, {"Q===", false}, {"QQ=A", false}, {"QU JD", false},
                                 {"QUJD\n", false}, {"QU-_", false}});
  // The encodings of RFC 2045 and RFC 4648, whose names RFC 2045 compares without case.
  expectVerdicts(isValidEncoding, {{"base64", true}, {"quoted-printable", true}, {"Base64", true}, {"BASE64", true},
                                   {"7BIT", true}, {"base64url", true}, {"Base64URL", true}, {"base32hex", true},
                                   {"base16", true}, {"", false}, {"base58", false}, {"base64 ", false},
                                   {"base64-url", false}, {"gzip", false}});
  // Any registered, vendor or personal type in any case (RFC 6838), with parameters.
  expectVerdicts(isValidMediaType, {{"application/json", true},
                                    {"text/plain; charset=utf-8", true},
                                    {"*/*", true},
                                    {"image/*", true},
                                    {"  application/problem+json", true},
                                    {"image/webp ", true},
                                    {"application/JSON", true},
                                    {"Image/WebP", true},
                                    {"model/gltf+json", true},
                                    {"application/vnd.My-Corp.v2+json;Charset=\"UTF-8\"", true},
                                    {"application/x-custom", true},
                                    {"prs.example/x.y", true},
                                    {"text/plain;", true},
                                    {"text/plain ; a=b; c=\"d;e\"", true},
                                    {"text/plain;;a=b", true},
                                    {"text/plain; ;a=b;", true},
                                    {"text/plain;a=\"\\\"\tq\xC3\xA9\"", true},
                                    {"text/plain;a=\"x\ny\"", false},
                                    {"text/plain;a=\"x\\\x7f\"", false},
                                    {"json", false},
                                    {"application", false},
                                    {"application/", false},
                                    {"/json", false},
                                    {"image/png extra", false},
                                    {"image/png;charset", false},
                                    {"image/png;a=\"b", false},
                                    {"image/png/x", false},
                                    {"image /png", false},
                                    {"*/json", false},
                                    {"text/pl(ain)", false},
                                    {"", false}});
  // The type and subtype compare without regard to case, and spaces at the ends are ignored.
  // Parameters count and compare exactly: utf-8 and UTF-8 differ, and so does a type with a
  // parameter from the same type without one.
  for (const auto& [left, right, same] : std::initializer_list<std::tuple<std::string_view, std::string_view, bool>>{
           {"Image/PNG", "image/png", true},
           {"text/plain; charset=utf-8", "TEXT/Plain; charset=utf-8", true},
           {" application/json", "application/json", true},
           {"text/plain; charset=utf-8", "text/plain", false},
           {"text/plain; charset=utf-8", "text/plain; charset=UTF-8", false},
           {"image/png", "image/webp", false}}) {
    EXPECT_EQ(sameMediaType(left, right), same) << left << " / " << right;
  }
  // standard-media-types' table: known names in lower case, parameters not examined.
  expectVerdicts(isStandardMediaType, {{"application/json", true},
                                       {"text/plain; charset=utf-8", true},
                                       {"  application/problem+json", true},
                                       {"application/JSON", false},
                                       {"image/webp", false},
                                       {"application/x-custom", false},
                                       {"json", false}});
  // The right shape is not enough: "xx" has two lower-case letters like "en" but is refused.
  // Region suffixes and upper case are refused too.
  expectVerdicts(isValidLanguage, {{"en", true}, {"zu", true}, {"aa", true}, {"EN", false}, {"en-US", false},
                                   {"xx", false}, {"", false}});
}

TEST(Base64, DecodesTheStandardAlphabet) {
  EXPECT_EQ(decodeBase64("SGVsbG8sIFdvcmxkIQ=="), "Hello, World!");
  // The four characters stand for 0, 15, 63 and 62, whose 24 bits are the bytes 00 FF FE. The s
  // suffix keeps the length; a plain literal would end at its first byte, the zero.
  EXPECT_EQ(decodeBase64("AP/+"), "\x00\xFF\xFE"s);
  // Empty input is a success with no bytes, not the nullopt that marks a failure.
  EXPECT_EQ(decodeBase64(""), "");
  // Anything after the padding makes the whole text fail; the part decoded so far is not returned.
  EXPECT_EQ(decodeBase64("SGVsbG8=x"), std::nullopt);
}

TEST(RegexValidator, AcceptsEcmaScriptPatterns) {
  // The rows come in pairs that mark a border. "[\d-]" passes because its hyphen is literal, but
  // "[\d-z]" fails because a class of characters cannot start a range. Ranges and counts must not
  // run backwards, as in "[z-a]" and "a{2,1}". A back reference passes after its group has closed
  // and fails before or inside it. Assertions such as "^", "\b" and "(?=a)" take no quantifier.
  expectVerdicts(isValidRegex, {{"", true},
                                {"\\a", false},  // no ECMAScript escape
                                {"\\Z", false},
                                {"(?<year>\\d{4})-\\k<year>", true},
                                {"(?<=a)b(?<!c)", true},
                                {"\\k<", false},
                                {"^\\p{L}\\P{Lu}[\\p{Script=Greek}]$", true},
                                {"\\p{Latin}", false},
                                {"^[a-z0-9_-]{3,16}$", true},
                                {"a|b|", true},
                                {"(a)(?:b)(?=c)(?!d)\\1", true},
                                {"a*?b+?c??d{2}?e{2,}f{2,3}", true},
                                {"a**", true},
                                {"x{2}{3}", true},
                                {"[]", true},
                                {"[^]", true},
                                {"[a-]", true},
                                {"[-a]", true},
                                {"[\\d-]", true},
                                {"[\\]]", true},
                                {"]", true},
                                {"}", true},
                                {"\\x41\\u0041\\cA\\0", true},
                                {"\\b\\B\\d\\D\\s\\S\\w\\W", true},
                                {"[\\b]", true},
                                {"\\q", false},  // a letter escape ECMAScript does not define
                                {"(?:)", true},
                                {"()*", true},
                                {"[\\u0100-\\u0200]", true},
                                {"(", false},
                                {")", false},
                                {"*a", false},
                                {"a{", false},
                                {"a{2,1}", false},
                                {"a{,2}", false},
                                {"[z-a]", false},
                                {"[\\u0200-\\u0100]", false},
                                {"[a", false},
                                {"\\", false},
                                {"\\x4", false},
                                {"\\u004", false},
                                {"\\c", false},
                                {"(?<n>a)", true},
                                {"(?<=a)b", true},
                                {"(?a)", false},
                                {"\\1(a)", false},
                                {"(a\\1)", false},
                                {"^*", false},
                                {"$+", false},
                                {"\\b*", false},
                                {"(?=a)*", false},
                                {"a|*", false},
                                {"[\\d-z]", false}});
}

// Every validator scans once without recursion: a megabyte of input neither
// overflows the stack nor takes super-linear time.
TEST(Validators, HandleAMegabyteOfInput) {
  // This is 1048576, a multiple of four, and the Base64 check below relies on that to need no
  // padding.
  const std::size_t megabyte = 1 << 20;
  const std::string letters(megabyte, 'a');
  // The loop adds whole pieces of five characters, so the text ends at 1048580 characters and
  // never in the middle of a "~0".
  const std::string pointer = [&] {
    std::string text;
    while (text.size() < megabyte) text += "/a~0";
    return text;
  }();
  EXPECT_TRUE(isValidJsonPointer(pointer));
  // The leading 0 turns the same long pointer into a relative one.
  EXPECT_TRUE(isValidRelativeJsonPointer("0" + pointer));
  EXPECT_TRUE(isValidRegex(letters));
  // These are 524288 groups nested in one another, the shape that would exhaust the stack of a
  // recursive parser.
  EXPECT_TRUE(isValidRegex(std::string(megabyte / 2, '(') + std::string(megabyte / 2, ')')));
  // The missing closing brackets show up at the end of the text, after all the open groups have
  // been taken in.
  EXPECT_FALSE(isValidRegex(std::string(megabyte, '(')));
  // About 87000 groups stand side by side here, each with a class and a lazy quantifier, so the
  // count of groups grows instead of the depth.
  EXPECT_TRUE(isValidRegex([&] {
    std::string text;
    while (text.size() < megabyte) text += "[a-z](x|y)*?";
    return text;
  }()));
  EXPECT_TRUE(isValidBase64(std::string(megabyte, 'Q')));
  // The letters form one label far beyond 63 characters.
  EXPECT_FALSE(isValidHostname(letters));
  // The bad character is the very last one, so an early verdict on the long local part would be
  // wrong.
  EXPECT_FALSE(isValidEmail(letters + "@" + letters.substr(0, 10) + "["));
  // Unlike isValidHostname, which refuses the same letters, the mail check sets no limit on the
  // length of the domain or the local part.
  EXPECT_TRUE(isValidEmail(letters + "@" + letters));
  EXPECT_FALSE(isValidDateTime(letters));
  // Both numbers are too long for any built-in integer type. The second one has no unit after it,
  // which makes the text invalid like "P1".
  EXPECT_FALSE(isValidDuration("P" + std::string(megabyte, '1') + "Y" + std::string(megabyte, '1')));
  EXPECT_FALSE(isValidIPv4(letters));
  // The letter "a" is a hex digit, so the text fails for the length of its group and not for a
  // foreign character.
  EXPECT_FALSE(isValidIPv6(letters));
  // Each group is valid by itself; there are far more than eight of them.
  EXPECT_FALSE(isValidIPv6([&] {
    std::string text;
    while (text.size() < megabyte) text += "1:";
    return text;
  }()));
  EXPECT_TRUE(isValidUri("http://example.com/" + letters));
  // Without its first slash the pointer reads as a relative path, in which "~" is an ordinary
  // character.
  EXPECT_TRUE(isValidUriReference(pointer.substr(1)));
  EXPECT_TRUE(isValidIri("http://example.com/" + letters));
  // Each piece adds two expressions, so the template holds more than 200000 of them.
  EXPECT_TRUE(isValidUriTemplate([&] {
    std::string text;
    while (text.size() < megabyte) text += "/{a}{?b,c}";
    return text;
  }()));
  // The expression is never closed, which shows when the text ends.
  EXPECT_FALSE(isValidUriTemplate("{" + letters));
  EXPECT_FALSE(isValidUuid(letters));
  EXPECT_FALSE(isValidMediaType(letters));
  // A type and a subtype of a megabyte each pass, so the names have no upper length here; the line
  // before fails for want of a slash.
  EXPECT_TRUE(isValidMediaType(letters + "/" + letters));
  EXPECT_FALSE(isValidLanguage(letters));
  EXPECT_FALSE(isValidEncoding(letters));
}

}  // namespace
}  // namespace zarvane
