#include "openapi_lint/src/rules/paths_sorted.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_lint {

namespace {

struct PlacedPath {
  Pos pos;
  std::string_view path;
  const openapi::Node* item;
  // Written under its own key, so that the fix moves it; a referenced item stays where
  // it is written.
  bool underItsKey;
};

// The paths in the order their items stand in the source (a referenced item where it is
// written, under the components).
std::vector<PlacedPath> sourceOrder(const Context& context) {
  std::vector<PlacedPath> placed;
  const auto& items = context.model().paths()->items();
  placed.reserve(items.size());
  for (const auto& [path, node] : items) {
    const openapi::Node* item = node->resolveNode();
    placed.push_back({context.readResult->nodePos(item), path, item, item == node.get()});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedPath& first, const PlacedPath& second) {
    return std::tie(first.pos.line, first.pos.column) < std::tie(second.pos.line, second.pos.column);
  });
  return placed;
}

// The order once the fix has written the keys in byte order: the items under their keys
// take one another's places, sorted; referenced items keep theirs.
std::vector<PlacedPath> orderAfterFix(std::vector<PlacedPath> order) {
  std::vector<PlacedPath> moved;
  for (const PlacedPath& placed : order) {
    if (placed.underItsKey) moved.push_back(placed);
  }
  std::sort(moved.begin(), moved.end(),
            [](const PlacedPath& first, const PlacedPath& second) { return first.path < second.path; });
  auto next = moved.begin();
  for (PlacedPath& placed : order) {
    if (placed.underItsKey) placed = *next++;
  }
  return order;
}

// Each path smaller than the one before it in the order, in that order.
std::vector<const PlacedPath*> outOfOrder(const std::vector<PlacedPath>& order) {
  std::vector<const PlacedPath*> unsorted;
  std::string_view previous;
  for (const PlacedPath& placed : order) {
    if (!previous.empty() && !(previous < placed.path)) unsorted.push_back(&placed);
    previous = placed.path;
  }
  return unsorted;
}

}  // namespace

void PathsSorted::run(Context& context) {
  if (isDisabled(&context.model())) return;
  const std::vector<PlacedPath> order = sourceOrder(context);
  // A path the fix cannot put in order (next to a referenced item) is no fixable finding.
  const std::vector<PlacedPath> fixed = orderAfterFix(order);
  const std::vector<const PlacedPath*> stayUnsorted = outOfOrder(fixed);
  const auto message = [](const PlacedPath& placed) { return "Paths are not sorted: " + std::string(placed.path); };
  std::set<std::string_view> unfixable;
  for (const PlacedPath* placed : stayUnsorted) unfixable.insert(placed->path);
  for (const PlacedPath* placed : outOfOrder(order)) {
    if (unfixable.contains(placed->path)) addUnfixableIssue(context, message(*placed), placed->item);
    else addIssue(context, message(*placed), placed->item);
  }
}

const jv::JV* PathsSorted::fixable(const Context& context) const {
  const jv::JV* source = context.fixableSource(context.model().paths());
  return source != nullptr && source->type() == jv::JV::Type::Object ? source : nullptr;
}

bool PathsSorted::autoFix(Context& context) {
  if (isDisabled(&context.model())) return false;
  const jv::JV* source = fixable(context);
  if (source == nullptr) return false;
  // The members of "paths" take their places in byte order of their keys, each with its
  // own text; the checks judge the order as read.
  std::vector<jv::SourceEdits::Entry> members = context.edits->entries(*source);
  const auto byKey = [](const jv::SourceEdits::Entry& first, const jv::SourceEdits::Entry& second) {
    return first.key < second.key;
  };
  if (std::is_sorted(members.begin(), members.end(), byKey)) return false;
  std::stable_sort(members.begin(), members.end(), byKey);
  context.edits->arrange(*source, std::move(members));
  return true;
}

}  // namespace zarvane::openapi_lint
