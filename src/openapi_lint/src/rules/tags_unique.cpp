/*
 * Collects the tag names in a set and reports a tag whose insertion fails, so of three tags with
 * one name the second and third are reported.
 */
#include "openapi_lint/src/rules/tags_unique.h"

#include <set>
#include <string_view>

#include "openapi/src/open_api.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_lint {

void TagsUnique::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  std::set<std::string_view> names;
  for (const auto& tag : model.tags()) {
    if (!names.insert(tag->name()).second) addIssue(context, "Tag name is not unique (" + tag->name() + ")", tag.get());
  }
}

}  // namespace zarvane::openapi_lint
