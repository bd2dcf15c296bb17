/*
 * Holds the checks behind "format" and the table that ties a format name to a kind of value and a
 * check function. Lookups scan the table in order and hand out views or pointers into it, which
 * stay good for the life of the program. String formats adapt plain text predicates through a
 * template, while numeric formats compare a number with the limits of a C++ type. The checks test
 * the kind of value themselves, so they can also be called without going through the table.
 */
#include "jv_schema/src/format_checks.h"

#include <array>
#include <cstdint>
#include <limits>

#include "foundation/src/validators.h"
#include "jv_schema/src/value_access.h"
#include "number/src/number.h"

namespace zarvane::jv {
namespace {

// Both ends are included. The accepted orders are listed one by one, so any other answer from
// compare, whatever its sign, refuses the value.
bool isNumberWithin(const JV* value, double lowest, double highest) {
  if (schema::kindOf(value) != JV::Type::Number) return false;
  const number::Number& number = schema::numberOf(value);
  const int below = number.compare(lowest), above = number.compare(highest);
  return (below == 0 || below == 1) && (above == 0 || above == -1);
}

// The predicate is a template argument, so each instantiation is an ordinary function whose
// address fits FormatValidator::check. The kind is tested first, and textOf is reached only for
// strings.
template <bool (*isValid)(std::string_view)>
bool isValidString(const JV* value) {
  return schema::kindOf(value) == JV::Type::String && isValid(schema::textOf(value));
}

// Offers exactly the signature that isValidString takes as its template argument.
bool isValidDateTimeText(std::string_view text) { return isValidDateTime(text); }

// The limits pass through long long, so Integer must be a type whose whole range fits there; an
// unsigned 64-bit type would not. For int32, 2147483647 compares equal to the upper limit and
// passes, while 2147483648 gives order 1 and fails.
template <class Integer>
bool isIntegerOf(const JV* value) {
  if (schema::kindOf(value) != JV::Type::Number) return false;
  const number::Number& number = schema::numberOf(value);
  if (!number.isInteger()) return false;
  const int below = number.compare(static_cast<long long>(std::numeric_limits<Integer>::min()));
  const int above = number.compare(static_cast<long long>(std::numeric_limits<Integer>::max()));
  return (below == 0 || below == 1) && (above == 0 || above == -1);
}

}  // namespace

bool validateInt32(const JV* value) { return isIntegerOf<std::int32_t>(value); }
bool validateInt64(const JV* value) { return isIntegerOf<std::int64_t>(value); }
// Tests range, not precision: 0.1 passes although a float cannot hold it exactly. The lower end is
// the negated max, because numeric_limits<float>::min() is the smallest positive normal value.
bool validateFloat(const JV* value) {
  return isNumberWithin(value, -static_cast<double>(std::numeric_limits<float>::max()),
                        static_cast<double>(std::numeric_limits<float>::max()));
}
// Any number passes, with no limit on its range.
bool validateDouble(const JV* value) { return schema::kindOf(value) == JV::Type::Number; }
// Has no entry in the table below, so "base64" is not a known name for "format".
bool validateBase64(const JV* value) { return isValidString<&isValidBase64>(value); }
bool validatePassword(const JV* value) {
  return schema::kindOf(value) == JV::Type::String && !schema::textOf(value).empty();
}

namespace schema {
namespace {

// The type in an entry must agree with the kind its check tests; otherwise findFormatValidator
// would pick a check that refuses every value it is given. Names are unique here, and a second
// entry with the same name and type would never be reached.
const std::array formatValidators{
    FormatValidator{"date", JV::Type::String, &isValidString<&isValidDate>},
    FormatValidator{"date-time", JV::Type::String, &isValidString<&isValidDateTimeText>},
    FormatValidator{"time", JV::Type::String, &isValidString<&isValidTime>},
    FormatValidator{"duration", JV::Type::String, &isValidString<&isValidDuration>},
    FormatValidator{"email", JV::Type::String, &isValidString<&isValidEmail>},
    FormatValidator{"idn-email", JV::Type::String, &isValidString<&isValidIdnEmail>},
    FormatValidator{"hostname", JV::Type::String, &isValidString<&isValidHostname>},
    FormatValidator{"idn-hostname", JV::Type::String, &isValidString<&isValidIdnHostname>},
    FormatValidator{"ipv4", JV::Type::String, &isValidString<&isValidIPv4>},
    FormatValidator{"ipv6", JV::Type::String, &isValidString<&isValidIPv6>},
    FormatValidator{"uri", JV::Type::String, &isValidString<&isValidUri>},
    FormatValidator{"uri-reference", JV::Type::String, &isValidString<&isValidUriReference>},
    FormatValidator{"iri", JV::Type::String, &isValidString<&isValidIri>},
    FormatValidator{"iri-reference", JV::Type::String, &isValidString<&isValidIriReference>},
    FormatValidator{"uri-template", JV::Type::String, &isValidString<&isValidUriTemplate>},
    FormatValidator{"uuid", JV::Type::String, &isValidString<&isValidUuid>},
    FormatValidator{"json-pointer", JV::Type::String, &isValidString<&isValidJsonPointer>},
    FormatValidator{"relative-json-pointer", JV::Type::String, &isValidString<&isValidRelativeJsonPointer>},
    FormatValidator{"regex", JV::Type::String, &isValidString<&isValidRegex>},
    FormatValidator{"int32", JV::Type::Number, &validateInt32},
    FormatValidator{"int64", JV::Type::Number, &validateInt64},
    FormatValidator{"float", JV::Type::Number, &validateFloat},
    FormatValidator{"double", JV::Type::Number, &validateDouble},
    FormatValidator{"password", JV::Type::String, &validatePassword},
};

}  // namespace

std::span<const FormatValidator> knownFormats() { return formatValidators; }

// Ignores the kind of value, unlike findFormatValidator.
bool isKnownFormat(std::string_view name) {
  for (const FormatValidator& validator : formatValidators)
    if (name == validator.name) return true;
  return false;
}

// Null means either an unknown name or a known name for another kind: "int32" with
// JV::Type::String gives null, though isKnownFormat("int32") is true.
const FormatValidator* findFormatValidator(std::string_view name, JV::Type kind) {
  for (const FormatValidator& validator : formatValidators)
    if (name == validator.name && validator.type == kind) return &validator;
  return nullptr;
}

}  // namespace schema
}  // namespace zarvane::jv
