/*
 * Lists an object's members in the order to print them, as pointers into the object, so the object
 * must stay unchanged meanwhile. Construction takes the members as the object iterates them, and
 * placeFirst then moves the named ones ahead. One factory keeps that first order, the other
 * follows the order the object carries.
 */
#include "jv/src/sorted_properties.h"

#include <algorithm>

#include "jv/src/jv.h"

namespace zarvane::jv {

SortedProperties::SortedProperties(const JV& object) : node_(&object) {
  const JVObject& members = object.object();
  members_.reserve(members.size());
  for (const auto& member : members) members_.push_back(&member);
}

SortedProperties::SortedProperties(const JV& object, const KeyOrder& order) : SortedProperties(object) {
  placeFirst(order);
}

// The members are in byte order, so each name of the list is found by binary search.
void SortedProperties::placeFirst(const KeyOrder& order) {
  // Expects members_ still in byte order, so it is called once, right after construction. With
  // members a, b, c and the order c, x, c, a the result is c, a, b.
  if (order.empty() || members_.empty()) return;
  const std::vector<const JVObject::Member*> byteOrder = std::move(members_);
  std::vector<bool> placed(byteOrder.size(), false);
  members_.clear();
  members_.reserve(byteOrder.size());
  for (std::string_view name : order) {
    // compare() rather than "<": clang 14 with libstdc++ 12 rejects the rewritten comparison.
    auto found = std::lower_bound(
        byteOrder.begin(), byteOrder.end(), name,
        [](const JVObject::Member* member, std::string_view key) { return member->first.compare(key) < 0; });
    // lower_bound stops at the first key not less than the name, so a name the object lacks lands
    // on another key or on the end.
    if (found == byteOrder.end() || (*found)->first != name) continue;
    const auto index = static_cast<std::size_t>(found - byteOrder.begin());
    if (placed[index]) continue;
    placed[index] = true;
    members_.push_back(*found);
  }
  for (std::size_t index = 0; index < byteOrder.size(); ++index) {
    if (!placed[index]) members_.push_back(byteOrder[index]);
  }
}

std::pair<std::string_view, const JV*> SortedProperties::operator[](std::size_t index) const {
  // at() throws std::out_of_range for an index past the last member.
  const JVObject::Member* member = members_.at(index);
  return {member->first, member->second.get()};
}

std::vector<std::string_view> SortedProperties::keys() const {
  std::vector<std::string_view> names;
  names.reserve(members_.size());
  for (const auto* member : members_) names.emplace_back(member->first);
  return names;
}

SortedProperties defaultSortedPropertiesFactory(const JV& node) { return SortedProperties(node); }

SortedProperties sourceOrderFactory(const JV& node) {
  const JVObject& object = node.object();
  // Here the stored sequence already is the print order, so the binary searches are skipped.
  if (object.inPrintOrder()) {
    // An object as read, or one whose members were put in order when its record was made.
    std::vector<const JVObject::Member*> members;
    members.reserve(object.size());
    for (const auto& member : object.members()) members.push_back(&member);
    return SortedProperties(node, std::move(members));
  }
  SortedProperties properties(node);
  properties.placeFirst(object.recordedOrder());
  return properties;
}

}  // namespace zarvane::jv
