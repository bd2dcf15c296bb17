#include "jv/src/sorted_properties.h"

#include <algorithm>

#include "jv/src/jv.h"

namespace zarvane::jv {

SortedProperties::SortedProperties(const JV& object) : node(&object) {
  keys.reserve(object.object().size());
  for (const auto& member : object.object()) keys.emplace_back(member.first);
}

namespace {

// The keys are in byte order, so each name of the list is found by binary search;
// listed keys are taken at their first mention, the rest keep byte order after them.
template <typename Names>
void orderKeys(std::vector<std::string_view>& keys, const Names& order) {
  if (order.empty() || keys.empty()) return;
  const std::vector<std::string_view> byteOrder = std::move(keys);
  std::vector<bool> placed(byteOrder.size(), false);
  keys.clear();
  keys.reserve(byteOrder.size());
  for (const auto& name : order) {
    auto found = std::lower_bound(byteOrder.begin(), byteOrder.end(), std::string_view(name));
    if (found == byteOrder.end() || *found != name) continue;
    const auto index = static_cast<std::size_t>(found - byteOrder.begin());
    if (placed[index]) continue;
    placed[index] = true;
    keys.push_back(*found);
  }
  for (std::size_t index = 0; index < byteOrder.size(); ++index) {
    if (!placed[index]) keys.push_back(byteOrder[index]);
  }
}

}  // namespace

SortedProperties::SortedProperties(const JV& object, const std::vector<std::string>& order)
    : SortedProperties(object) {
  orderKeys(keys, order);
}

std::pair<std::string_view, const JV*> SortedProperties::operator[](std::size_t index) const {
  const std::string_view key = keys.at(index);
  return {key, node->property(key)};
}

SortedProperties defaultSortedPropertiesFactory(const JV& node) { return SortedProperties(node); }

SortedProperties sourceOrderFactory(const JV& node) {
  SortedProperties properties(node);
  orderKeys(properties.keys, node.object().recordedOrder());
  return properties;
}

}  // namespace zarvane::jv
