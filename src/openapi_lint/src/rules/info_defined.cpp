#include "openapi_lint/src/rules/info_defined.h"

#include "openapi/src/info.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi_lint {

void InfoDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  if (isDisabled(info)) return;
  if (info->summary().value_or("").empty()) addIssue(context, "Info summary is missing or empty", info);
  if (info->description().value_or("").empty()) addIssue(context, "Info description is missing or empty", info);
  if (info->version().empty()) addIssue(context, "Info version is empty", info);
}

}  // namespace zarvane::openapi_lint
