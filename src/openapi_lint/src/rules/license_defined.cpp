/*
 * Checks the licence in steps, from its presence through its name to its identifier or URL, and
 * stops where a later step would have nothing to judge.
 */
#include "openapi_lint/src/rules/license_defined.h"

#include <algorithm>

#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi_lint/src/rules/spdx_identifiers.h"

namespace zarvane::openapi_lint {

void LicenseDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  const openapi::License* license = info->license();
  if (license == nullptr) {
    if (!isDisabled(info)) addIssue(context, "License object is missing", info);
    return;
  }
  if (isDisabled(license)) return;
  // An empty name does not end the checks, so one licence can get two issues.
  if (license->name().empty()) addIssue(context, "License name is empty", license);
  const std::string& identifier = license->identifier().value_or("");
  // Has to come before the table search, where an empty identifier matches the closing entry and
  // would pass.
  if (identifier.empty() && license->url().value_or("").empty()) {
    addIssue(context, "Both the license URL and identifier are missing or empty", license);
    return;
  }
  // The table ends with an empty entry, so a licence giving only a URL passes.
  if (std::ranges::find(spdxIdentifiers, identifier) == spdxIdentifiers.end()) {
    addIssue(context, "License identifier is not a valid SPDX identifier", license);
  }
}

}  // namespace zarvane::openapi_lint
