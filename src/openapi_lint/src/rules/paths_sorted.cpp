#include "openapi_lint/src/rules/paths_sorted.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_lint {

namespace {

struct PlacedPath {
  Pos pos;
  std::string_view path;
  const openapi::Node* item;
};

// The paths in the order their items stand in the source (a referenced item where it is
// written, under the components).
std::vector<PlacedPath> sourceOrder(const Context& context) {
  std::vector<PlacedPath> placed;
  const auto& items = context.model().paths()->items();
  placed.reserve(items.size());
  for (const auto& [path, node] : items) {
    const openapi::Node* item = node->resolveNode();
    placed.push_back({context.readResult->nodePos(item), path, item});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedPath& first, const PlacedPath& second) {
    return std::tie(first.pos.line, first.pos.column) < std::tie(second.pos.line, second.pos.column);
  });
  return placed;
}

}  // namespace

void PathsSorted::run(Context& context) {
  if (isDisabled(&context.model())) return;
  std::string_view previous;
  for (const PlacedPath& placed : sourceOrder(context)) {
    if (!previous.empty() && !(previous < placed.path)) {
      addIssue(context, "Paths are not sorted: " + std::string(placed.path), placed.item);
    }
    previous = placed.path;
  }
}

bool PathsSorted::autoFix(Context& context) {
  const openapi::Paths* paths = context.model().paths();
  if (isDisabled(&context.model())) return false;
  // Without a recorded order, or with one already in byte order, the writer's output
  // would not change.
  const jv::KeyOrder order = context.readResult->propOrder(paths);
  bool sorted = true;
  for (std::size_t index = 1; index < order.size() && sorted; ++index) sorted = order[index - 1] < order[index];
  if (sorted) return false;
  context.readResult->clearPropOrder(paths);
  return true;
}

}  // namespace zarvane::openapi_lint
