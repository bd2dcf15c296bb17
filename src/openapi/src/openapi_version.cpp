/*
 * Gates a parsed document on its root "openapi" member: a missing member, a value of another type
 * and an unsupported version text each end in one throw that carries the position of the offending
 * value. Returning normally is the only sign of acceptance.
 */
#include "openapi/src/openapi_version.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>
#include <string>

#include "foundation/src/literals.h"
#include "jv/src/jv.h"

namespace zarvane::openapi {

namespace {

// "3.0.<patch>" or "3.1.<patch>", with a pre-release suffix after "-" if any.
bool isOpenAPI3Version(std::string_view version) {
  if (!version.starts_with("3.0.") && !version.starts_with("3.1.")) return false;
  std::string_view patch = version.substr(4);
  // Without a "-", find gives npos and substr keeps the whole rest. "3.1.0-rc1" leaves "0"; the
  // suffix itself is not checked, while "3.1." and "3.1.-rc1" leave nothing and are refused.
  patch = patch.substr(0, patch.find('-'));
  if (patch.empty()) return false;
  for (const char digit : patch) {
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII
    // bytes can give.
    if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
  }
  return true;
}

[[noreturn]] void refuse(std::string_view file, const jv::JV& value, std::string_view reason, const ReadKinds& kinds) {
  throw std::runtime_error(fmt::format("{} at line {}, column {}: {}; {}", file, value.pos.line, value.pos.column,
                                       reason, kinds.readable));
}

}  // namespace

void requireOpenAPI3(const jv::JV& root, std::string_view file, const ReadKinds& kinds) {
  const jv::JV* version = root.property("openapi");
  if (version == nullptr) {
    if (const jv::JV* swagger = root.property("swagger")) {
      // A value that is not a string, such as an unquoted number, is reported as "2.0" whatever it
      // holds.
      const std::string written = swagger->type() == jv::JV::Type::String ? swagger->string() : "2.0";
      refuse(file, *swagger,
             fmt::format("this is a Swagger {} document, not OpenAPI 3 (convert it to OpenAPI 3 first)", written),
             kinds);
    }
    refuse(file, root, fmt::format("this is not an {} document: it has no {} member", kinds.names, kinds.members),
           kinds);
  }
  // Checked before string() is called on the value below.
  if (version->type() != jv::JV::Type::String) {
    refuse(file, *version, "the \"openapi\" member must be a version text such as \"3.1.0\"", kinds);
  }
  if (!isOpenAPI3Version(version->string())) {
    refuse(file, *version, fmt::format("OpenAPI version \"{}\" is not supported", withVisibleNul(version->string())),
           kinds);
  }
}

}  // namespace zarvane::openapi
