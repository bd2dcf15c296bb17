/*
 * Reports a document whose top-level server list is empty, unless the rule is switched off for the
 * document.
 */
#include "openapi_lint/src/rules/servers_defined.h"

#include "openapi/src/open_api.h"

namespace zarvane::openapi_lint {

void ServersDefined::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (!isDisabled(&model) && model.servers().empty()) addIssue(context, "No servers defined", &model);
}

}  // namespace zarvane::openapi_lint
