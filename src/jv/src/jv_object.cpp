#include "jv/src/jv_object.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "jv/src/jv.h"

namespace zarvane::jv {

JVObject& JVObject::operator=(JVObject&&) noexcept = default;
JVObject::~JVObject() = default;

JVObject::Data& JVObject::data() {
  if (!data_) data_ = std::make_unique<Data>();
  return *data_;
}

JVObject::const_iterator JVObject::begin() const {
  return data_ ? const_iterator(data_->byKey.data(), data_->members.data()) : const_iterator();
}

JVObject::const_iterator JVObject::end() const {
  return data_ ? const_iterator(data_->byKey.data() + data_->byKey.size(), data_->members.data())
               : const_iterator();
}

namespace {

auto keyBefore(const std::vector<JVObject::Member>& members) {
  return [&members](std::uint32_t index, std::string_view key) { return std::string_view(members[index].first) < key; };
}

}  // namespace

JVObject::const_iterator JVObject::find(std::string_view key) const {
  if (!data_) return end();
  const auto& byKey = data_->byKey;
  const auto& members = data_->members;
  // Readers ask small objects for many keys they lack: a scan that compares lengths first
  // turns most of those away without reading a key's bytes.
  constexpr std::size_t scannedSize = 8;
  if (members.size() <= scannedSize) {
    for (std::uint32_t index = 0; index < members.size(); ++index) {
      const std::string& held = members[index].first;
      if (held.size() == key.size() && std::memcmp(held.data(), key.data(), key.size()) == 0) {
        return const_iterator(&*std::find(byKey.begin(), byKey.end(), index), members.data());
      }
    }
    return end();
  }
  auto found = std::lower_bound(byKey.begin(), byKey.end(), key, keyBefore(data_->members));
  if (found == byKey.end() || data_->members[*found].first != key) return end();
  return const_iterator(byKey.data() + (found - byKey.begin()), data_->members.data());
}

std::vector<std::uint32_t>::iterator JVObject::lowerBound(std::string_view key) {
  return std::lower_bound(data_->byKey.begin(), data_->byKey.end(), key, keyBefore(data_->members));
}

std::unique_ptr<JV>& JVObject::store(std::string_view key, std::unique_ptr<JV> node) {
  Data& held = data();
  if (held.members.empty()) {
    // Objects built in memory grow a member at a time; most stay this small.
    constexpr std::size_t firstRoom = 4;
    held.members.reserve(firstRoom);
    held.byKey.reserve(firstRoom);
  }
  auto place = lowerBound(key);
  if (place != held.byKey.end() && held.members[*place].first == key) {
    std::unique_ptr<JV>& slot = held.members[*place].second;
    slot = std::move(node);
    return slot;
  }
  if (held.members.size() > held.recordedCount && place != held.byKey.end() && held.members.back().first > key) {
    held.restInByteOrder = false;
  }
  held.byKey.insert(place, static_cast<std::uint32_t>(held.members.size()));
  held.members.emplace_back(std::string(key), std::move(node));
  return held.members.back().second;
}

bool JVObject::remove(std::string_view key) {
  if (!data_) return false;
  auto place = lowerBound(key);
  if (place == data_->byKey.end() || data_->members[*place].first != key) return false;
  const std::uint32_t index = *place;
  if (index < data_->recordedCount) keepRecordExplicit();
  data_->byKey.erase(place);
  data_->members.erase(data_->members.begin() + index);
  for (std::uint32_t& later : data_->byKey) {
    if (later > index) --later;
  }
  return true;
}

void JVObject::takeRead(std::vector<Member>& read, std::size_t first) {
  if (first == read.size()) return;
  auto& members = data().members;
  // Exactly the room needed: a reader's objects never grow later.
  members.reserve(members.size() + (read.size() - first));
  std::move(read.begin() + static_cast<std::ptrdiff_t>(first), read.end(), std::back_inserter(members));
  read.resize(first);
  auto& byKey = data_->byKey;
  const auto sortByKey = [&members, &byKey] {
    byKey.resize(members.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    // Ties broken by index make the order stable without the buffer of a stable sort.
    std::sort(byKey.begin(), byKey.end(), [&members](std::uint32_t left, std::uint32_t right) {
      const int order = members[left].first.compare(members[right].first);
      return order != 0 ? order < 0 : left < right;
    });
  };
  sortByKey();
  const auto sameKey = [&](std::size_t at) { return members[byKey[at]].first == members[byKey[at - 1]].first; };
  bool repeated = false;
  for (std::size_t at = 1; at < byKey.size() && !repeated; ++at) repeated = sameKey(at);
  if (repeated) {
    // The first member of a run of one key takes the run's last value; the others go.
    std::vector<bool> dropped(members.size(), false);
    for (std::size_t start = 0; start < byKey.size();) {
      std::size_t end = start + 1;
      while (end < byKey.size() && sameKey(end)) dropped[byKey[end++]] = true;
      if (end - start > 1) members[byKey[start]].second = std::move(members[byKey[end - 1]].second);
      start = end;
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < members.size(); ++index) {
      if (dropped[index]) continue;
      if (kept != index) members[kept] = std::move(members[index]);
      ++kept;
    }
    members.resize(kept);
    sortByKey();
  }
  setRecordedCount(members.size());
}

void JVObject::keepRecordExplicit() {
  if (!data_ || data_->explicitOrder) return;
  auto order = std::make_unique<std::vector<std::string>>();
  order->reserve(data_->recordedCount);
  for (std::uint32_t index = 0; index < data_->recordedCount; ++index) order->push_back(data_->members[index].first);
  data_->explicitOrder = std::move(order);
  setRecordedCount(0);
}

void JVObject::clearRecord() {
  if (!data_) return;
  data_->explicitOrder.reset();
  setRecordedCount(0);
}

void JVObject::setRecordedCount(std::size_t count) {
  Data& held = data();
  held.recordedCount = static_cast<std::uint32_t>(count);
  held.restInByteOrder = true;
  for (std::size_t index = count + 1; index < held.members.size() && held.restInByteOrder; ++index) {
    held.restInByteOrder = held.members[index - 1].first < held.members[index].first;
  }
}

KeyOrder JVObject::recordedOrder() const {
  if (!data_) return {};
  if (data_->explicitOrder) return KeyOrder(*data_->explicitOrder);
  return KeyOrder(data_->members.data(), data_->recordedCount);
}

bool JVObject::inPrintOrder() const { return !data_ || (!data_->explicitOrder && data_->restInByteOrder); }

bool JVObject::recordByMemberOrder(const KeyOrder& keys) {
  if (!data_ || data_->explicitOrder || data_->recordedCount != 0 || keys.size() > data_->members.size()) {
    return false;
  }
  auto& members = data_->members;
  auto& byKey = data_->byKey;
  const std::size_t count = members.size();
  // The new index of each member, by its present index.
  constexpr std::uint32_t unplaced = ~0u;
  constexpr std::size_t onStack = 64;
  std::uint32_t stackPlaces[onStack];
  std::vector<std::uint32_t> heapPlaces;
  std::uint32_t* places = stackPlaces;
  if (count > onStack) {
    heapPlaces.resize(count);
    places = heapPlaces.data();
  }
  std::fill(places, places + count, unplaced);
  for (std::size_t rank = 0; rank < keys.size(); ++rank) {
    auto found = lowerBound(keys[rank]);
    if (found == byKey.end() || members[*found].first != keys[rank] || places[*found] != unplaced) return false;
    places[*found] = static_cast<std::uint32_t>(rank);
  }
  auto next = static_cast<std::uint32_t>(keys.size());
  for (std::uint32_t& index : byKey) {
    if (places[index] == unplaced) places[index] = next++;
    index = places[index];
  }
  // Each member goes to its new index, one cycle of the permutation at a time.
  for (std::uint32_t index = 0; index < count; ++index) {
    while (places[index] != index) {
      const std::uint32_t target = places[index];
      std::swap(members[index], members[target]);
      std::swap(places[index], places[target]);
    }
  }
  data_->recordedCount = static_cast<std::uint32_t>(keys.size());
  data_->restInByteOrder = true;
  return true;
}

bool operator==(const KeyOrder& order, const std::vector<std::string>& names) {
  return std::equal(order.begin(), order.end(), names.begin(), names.end());
}

}  // namespace zarvane::jv
