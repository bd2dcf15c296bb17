#include "openapi_lint/src/rules/tags_sorted.h"

#include <algorithm>

#include "openapi/src/open_api.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_lint {

namespace {

bool nameBefore(const openapi::Tag* first, const openapi::Tag* second) { return first->name() < second->name(); }

}  // namespace

void TagsSorted::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  const openapi::Tag* previous = nullptr;
  for (const auto& tag : model.tags()) {
    // A tag after an empty name is not compared.
    if (previous != nullptr && !previous->name().empty() && nameBefore(tag.get(), previous)) {
      addIssue(context, "Tags are not sorted: " + tag->name(), tag.get());
    }
    previous = tag.get();
  }
}

bool TagsSorted::autoFix(Context& context) {
  openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return false;
  const auto& tags = model.tags();
  const bool sorted = std::is_sorted(tags.begin(), tags.end(),
                                     [](const auto& first, const auto& second) { return nameBefore(first.get(), second.get()); });
  if (sorted) return false;
  model.sortTags(nameBefore);
  return true;
}

}  // namespace zarvane::openapi_lint
