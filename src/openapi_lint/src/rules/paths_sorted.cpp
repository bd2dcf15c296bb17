#include "openapi_lint/src/rules/paths_sorted.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/source_edits.h"
#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reader_values.h"

namespace zarvane::openapi_lint {

namespace {

// Where the reader stands a path item: at a position of the text and, of items it stands
// at one position, in the order of their rank.
struct Place {
  Pos pos;
  std::uint32_t rank = 0;

  bool operator<(const Place& other) const {
    return std::tie(pos.line, pos.column, rank) < std::tie(other.pos.line, other.pos.column, other.rank);
  }
};

struct PlacedPath {
  Place place;
  std::string_view path;
  const openapi::Node* item;
  // Written under its own key, so that the fix moves it; a referenced item stays where
  // it is written.
  bool underItsKey;
};

// Gives each path written under its own key the place the reader gives it: its item's own
// text, but a member a merge key ("<<") brings from an anchor elsewhere, or a key written past
// the merge that takes a merged member's place, is read out of the text's order and stands
// right after the member read before it.
void placeAsRead(std::vector<PlacedPath>& placed, const jv::JV& source) {
  // The object's members and the paths both come in byte order of their keys.
  std::vector<PlacedPath*> asRead(source.object().size(), nullptr);
  auto member = source.object().begin();
  for (PlacedPath& entry : placed) {
    while (member != source.object().end() && std::string_view(member->first) < entry.path) ++member;
    if (member == source.object().end()) break;
    if (member->first == entry.path && entry.underItsKey) asRead[member.addedIndex()] = &entry;
  }
  Place last{source.pos};
  for (PlacedPath* entry : asRead) {
    if (entry == nullptr) continue;
    last = last < entry->place ? entry->place : Place{last.pos, last.rank + 1};
    entry->place = last;
  }
}

// The paths in the order the reader gives their items (a referenced item where it is
// written, under the components).
std::vector<PlacedPath> sourceOrder(const Context& context) {
  const openapi::Paths& paths = *context.model().paths();
  std::vector<PlacedPath> placed;
  placed.reserve(paths.items().size());
  for (const auto& [path, node] : paths.items()) {
    const openapi::Node* item = node->resolveNode();
    placed.push_back({Place{context.readResult->nodePos(item)}, path, item, item == node.get()});
  }
  const jv::JV* source = context.readResult->valueOf(&paths);
  if (source != nullptr && source->type() == jv::JV::Type::Object) placeAsRead(placed, *source);
  // Items at one place (references to one item) in byte order of their paths.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedPath& first, const PlacedPath& second) { return first.place < second.place; });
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

// The paths out of order in the order the checks read, and of them those the fix cannot put
// in order (next to a referenced item).
struct Unsorted {
  std::vector<const PlacedPath*> paths;
  std::set<std::string_view> staying;

  bool anyFixable() const {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const PlacedPath* placed) { return !staying.contains(placed->path); });
  }
};

Unsorted unsortedIn(const std::vector<PlacedPath>& order) {
  Unsorted unsorted{outOfOrder(order), {}};
  if (unsorted.paths.empty()) return unsorted;
  const std::vector<PlacedPath> fixed = orderAfterFix(order);
  for (const PlacedPath* placed : outOfOrder(fixed)) unsorted.staying.insert(placed->path);
  return unsorted;
}

// Puts the paths among the members of "paths" in byte order of their keys, each with its
// own text, in the places paths hold: an extension ("x-") stays where it is written. False
// when the paths are in that order already.
bool arrangeInByteOrder(jv::SourceEdits& edits, const jv::JV& source) {
  const std::vector<jv::SourceEdits::Entry> members = edits.entries(source);
  std::vector<std::size_t> slots;
  for (std::size_t index = 0; index < members.size(); ++index) {
    if (!openapi::isExtensionKey(members[index].key)) slots.push_back(index);
  }
  std::vector<std::size_t> sorted = slots;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::size_t first, std::size_t second) { return members[first].key < members[second].key; });
  if (sorted == slots) return false;
  std::vector<jv::SourceEdits::Entry> arranged = members;
  for (std::size_t at = 0; at < slots.size(); ++at) arranged[slots[at]] = members[sorted[at]];
  edits.arrange(source, std::move(arranged));
  return true;
}

// Whether an earlier fix renamed a member of "paths" (a path made well-formed).
bool renamedByFixes(const jv::SourceEdits& edits, const jv::JV& source) {
  const std::vector<jv::SourceEdits::Entry> members = edits.entries(source);
  const auto& asRead = source.object().membersAsAdded();
  return !std::equal(members.begin(), members.end(), asRead.begin(), asRead.end(),
                     [](const jv::SourceEdits::Entry& now, const auto& read) { return now.key == read.first; });
}

}  // namespace

void PathsSorted::run(Context& context) {
  if (isDisabled(&context.model())) return;
  const std::vector<PlacedPath> order = sourceOrder(context);
  // A path the fix cannot put in order is no fixable finding.
  const Unsorted unsorted = unsortedIn(order);
  // Nor is any where the fix cannot be written (merged paths it would move apart).
  const jv::JV* source = context.fixableObject(context.model().paths());
  const bool fixWritable =
      unsorted.anyFixable() &&
      (source == nullptr ||
       context.fixCanBeWritten([&](jv::SourceEdits& edits) { arrangeInByteOrder(edits, *source); }));
  for (const PlacedPath* placed : unsorted.paths) {
    const std::string message = "Paths are not sorted: " + std::string(placed->path);
    if (fixWritable && !unsorted.staying.contains(placed->path)) addIssue(context, message, placed->item);
    else addUnfixableIssue(context, message, placed->item);
  }
}

bool PathsSorted::autoFix(Context& context) {
  if (isDisabled(&context.model())) return false;
  const jv::JV* source = context.fixableObject(context.model().paths());
  if (source == nullptr) return false;
  // The checks judge the order as read, where a referenced path item stands under the
  // components: paths with no finding the fix puts in order are left as written, unless
  // renamed.
  if (!renamedByFixes(*context.edits, *source)) {
    const std::vector<PlacedPath> order = sourceOrder(context);
    if (!unsortedIn(order).anyFixable()) return false;
  }
  return arrangeInByteOrder(*context.edits, *source);
}

}  // namespace zarvane::openapi_lint
