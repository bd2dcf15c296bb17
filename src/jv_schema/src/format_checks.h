#pragma once
#include <span>
#include <string_view>

#include "jv/src/jv.h"

namespace zarvane::jv {

// Checks of the formats that "format" knows; each answers false for a value of another kind.
bool validateInt32(const JV* value);
bool validateInt64(const JV* value);
bool validateFloat(const JV* value);
bool validateDouble(const JV* value);
bool validatePassword(const JV* value);
// Also the check of "contentEncoding": "base64".
bool validateBase64(const JV* value);

namespace schema {

struct FormatValidator {
  const char* name;
  JV::Type type;  // the kind of value the format applies to
  bool (*check)(const JV* value);
};

// Every format "format" knows, with the kind of value each applies to.
std::span<const FormatValidator> knownFormats();
bool isKnownFormat(std::string_view name);
// The check of the named format for values of that kind, or null.
const FormatValidator* findFormatValidator(std::string_view name, JV::Type kind);

}  // namespace schema
}  // namespace zarvane::jv
