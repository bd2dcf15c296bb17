/*
 * Counts the segments of each path template and reports each one deeper than the configured
 * maximum, on the resolved path item; a depth equal to the maximum passes.
 */
#include "openapi_lint/src/rules/paths_max_depth.h"

#include <algorithm>
#include <string_view>

#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

namespace {

// The segments of a template, a leading and a trailing "/" aside: "/" and "" have one.
unsigned long long depthOf(std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  if (path.ends_with('/')) path.remove_suffix(1);
  // Slashes left between segments, plus one: "/a/{b}/c/" is trimmed to "a/{b}/c", whose two
  // slashes give a depth of 3.
  return static_cast<unsigned long long>(std::count(path.begin(), path.end(), '/')) + 1;
}

}  // namespace

void PathsMaxDepth::setOptions(const jv::JV* options) { maximum = positiveNumberOption(options, Id); }

void PathsMaxDepth::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  for (const auto& [path, node] : model.paths()->items()) {
    if (maximum.compare(depthOf(path)) < 0) {
      addIssue(context, "Path URL is too much nested (" + std::string(path) + ")", node->resolveNode());
    }
  }
}

}  // namespace zarvane::openapi_lint
