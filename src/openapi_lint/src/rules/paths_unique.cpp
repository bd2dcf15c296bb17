/*
 * Keeps the normalized form of each template in one set and reports a path whose form is already
 * there, so the first of a group passes and each later one gives an issue.
 */
#include "openapi_lint/src/rules/paths_unique.h"

#include <set>
#include <string>

#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

void PathsUnique::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  std::set<std::string> normalized;
  for (const auto& [path, node] : model.paths()->items()) {
    if (!normalized.insert(normalizeUrl(std::string(path))).second) {
      addIssue(context, "Duplicate path found", node->resolveNode());
    }
  }
}

}  // namespace zarvane::openapi_lint
