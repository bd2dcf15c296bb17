/*
 * Compares the number of entries in the paths object with a configurable maximum and adds at most
 * one issue, on that object. A count equal to the maximum passes: with 8, nine paths are too many.
 */
#include "openapi_lint/src/rules/paths_max_count.h"

#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

void PathsMaxCount::setOptions(const jv::JV* options) { maximum = positiveNumberOption(options, Id); }

void PathsMaxCount::run(Context& context) {
  const openapi::Paths* paths = context.model().paths();
  if (isDisabled(paths)) return;
  const auto count = static_cast<unsigned long long>(paths->items().size());
  if (maximum.compare(count) < 0) {
    addIssue(context, "Too many paths found (" + std::to_string(count) + "), maximum number is " + maximum.string(),
             paths);
  }
}

}  // namespace zarvane::openapi_lint
