/*
 * Looks up x-audience on the info object and reports it when it is absent, not a string, or not
 * one of four fixed words. A run adds at most one issue, and none where the rule is disabled for
 * the info node.
 */
#include "openapi_lint/src/rules/audience_defined.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "jv/src/jv.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi_lint {

namespace {

constexpr std::array<std::string_view, 4> audiences = {"internal-team", "internal-company", "partner", "public"};

}  // namespace

void AudienceDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  if (isDisabled(info)) return;
  const jv::JV* audience = info->extension("x-audience");
  if (audience == nullptr) {
    addIssue(context, "API audience (x-audience) is missing", info);
    return;
  }
  // A value of another kind is no audience either; the finding then names its kind.
  const bool isText = audience->type() == jv::JV::Type::String;
  // The number 42 thus gives "has invalid value (not a string)"; the comparison is exact, so
  // "Public" is reported too.
  const std::string text = isText ? audience->string() : "not a string";
  if (!isText || std::find(audiences.begin(), audiences.end(), text) == audiences.end()) {
    addIssue(context, "API audience (x-audience) has invalid value (" + text + ")", info);
  }
}

}  // namespace zarvane::openapi_lint
