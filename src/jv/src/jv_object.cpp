/*
 * Keeps an object's members in one pooled block: a header, the members in the order they were
 * added, then an index array that ranks them by key bytes. Lookups go through the index array,
 * while writers follow the recorded order, held either as a count of leading members or as an
 * explicit list of names. Any change to the members has to keep three things in step: the index
 * array, the recorded count and the flag telling whether the unrecorded members are already
 * sorted. A growing object moves to a new block, so iterators, spans and slot references into the
 * old one end there.
 */
#include "jv/src/jv_object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "foundation/src/assertions.h"
#include "foundation/src/small_object_pool.h"
#include "jv/src/jv.h"
#include "jv/src/shared_keys.h"

namespace zarvane::jv {

namespace {

// Growing, removing and reordering move members one by one with no way back, so a move that could
// throw would leave an object half moved.
static_assert(std::is_nothrow_move_constructible_v<JVObject::Member>);
// Members are built in a raw block, and membersOffset rounds only their offset within it; the
// start of the block has to be aligned well enough by itself.
static_assert(alignof(JVObject::Member) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// A member cannot be assigned (its key is a reference): it takes another's place by being
// made anew from it.
void moveInto(JVObject::Member& to, JVObject::Member&& from) noexcept {
  // Between these two calls the slot holds no live member, which is tolerable only because the
  // move cannot throw. The two arguments must be different members. The source stays alive with an
  // empty value and still has to be destroyed by its owner.
  std::destroy_at(&to);
  std::construct_at(&to, std::move(from));
}

void swapMembers(JVObject::Member& left, JVObject::Member& right) noexcept {
  JVObject::Member held(std::move(left));
  moveInto(left, std::move(right));
  moveInto(right, std::move(held));
}

}  // namespace

JVObject::Member::Member(std::string_view key, std::unique_ptr<JV>&& value)
    : first(sharedKey(key)), second(std::move(value)) {}

JVObject& JVObject::operator=(JVObject&& other) noexcept {
  // Without this test a self-move would free the block first and then take a null pointer, losing
  // every member.
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
  }
  return *this;
}

JVObject::Data& JVObject::data() {
  if (!data_) reserve(0);
  return *data_;
}

// The index must be below size(), as it is not checked here. With 64-byte lines, a value node at
// 0x1010 and the next at 0x10A0 give requests for 0x1000, 0x1040 and 0x1080.
void JVObject::prefetchMember(std::size_t addedIndex) const {
  constexpr std::uintptr_t line = 64;
  // A longer stretch is asked for only at its start: more would push out of the nearest
  // caches what is being read now.
  constexpr std::uintptr_t longest = 32 * 1024;
  const std::span<const Member> members = membersAsAdded();
  const auto from = reinterpret_cast<std::uintptr_t>(members[addedIndex].second.get());
  auto to = addedIndex + 1 < members.size() ? reinterpret_cast<std::uintptr_t>(members[addedIndex + 1].second.get())
                                            : reinterpret_cast<std::uintptr_t>(data_);
  // The first test also guards the second: the addresses are unsigned, so a difference taken with
  // the end below the start would wrap to a huge number.
  if (to <= from || to - from > longest) {
    to = from + sizeof(JV);
  }
  for (std::uintptr_t address = from & ~(line - 1); address < to; address += line) {
    __builtin_prefetch(reinterpret_cast<const void*>(address));
  }
}

void JVObject::reserve(std::size_t capacity) {
  if (data_ && data_->capacity >= capacity) return;
  // Indexes, size and capacity are held in 32 bits.
  if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many members in an object");
  // Allocated before anything changes, so that running out of memory leaves the object whole.
  auto* grown = new (allocatePooled(Data::bytesFor(capacity))) Data();
  grown->capacity = static_cast<std::uint32_t>(capacity);
  if (data_) {
    Data& old = *data_;
    Member* from = old.members();
    Member* to = grown->members();
    for (std::uint32_t index = 0; index < old.size; ++index) {
      // Each old member is destroyed right after its move, and the old size is set to 0 below, so
      // that release() frees the old block without destroying them a second time.
      new (to + index) Member(std::move(from[index]));
      from[index].~Member();
    }
    // The indexes count from the start of the member array, not from an address, so they stay
    // right in the new block as they are.
    std::copy_n(old.byKey(), old.size, grown->byKey());
    grown->size = std::exchange(old.size, 0);
    grown->recordedCount = old.recordedCount;
    grown->restInByteOrder = old.restInByteOrder;
    grown->explicitOrder = std::move(old.explicitOrder);
    release();
  }
  data_ = grown;
}

void JVObject::release() noexcept {
  if (!data_) return;
  clearMembers();
  // Worked out before the header is destroyed, since the capacity lives in it, and by the same
  // formula reserve used to ask for the block.
  const std::size_t bytes = Data::bytesFor(data_->capacity);
  data_->~Data();
  freePooled(data_, bytes);
  data_ = nullptr;
}

void JVObject::clearMembers() noexcept {
  if (!data_) return;
  std::destroy_n(data_->members(), data_->size);
  data_->size = 0;
  data_->recordedCount = 0;
  data_->restInByteOrder = true;
}

JVObject::const_iterator JVObject::find(std::string_view key) const {
  if (!data_) return end();
  const Member* members = data_->members();
  const std::uint32_t* byKey = data_->byKey();
  const std::uint32_t size = data_->size;
  // Readers ask small objects for many keys they lack: a scan that compares lengths first
  // turns most of those away without reading a key's bytes.
  constexpr std::size_t scannedSize = 8;
  if (size <= scannedSize) {
    for (std::uint32_t index = 0; index < size; ++index) {
      const std::string& held = members[index].first;
      if (held.size() == key.size() && std::memcmp(held.data(), key.data(), key.size()) == 0) {
        // An iterator walks the index array, so the member's index has to be turned back into its
        // place there.
        return const_iterator(std::find(byKey, byKey + size, index), members);
      }
    }
    return end();
  }
  // Larger objects are searched by halving; lowerBound gives a place even for a missing key, hence
  // the comparison that follows.
  const std::size_t place = lowerBound(key);
  if (place == size || members[byKey[place]].first != key) return end();
  return const_iterator(byKey + place, members);
}

std::size_t JVObject::lowerBound(std::string_view key) const {
  if (!data_) return 0;
  const Member* members = data_->members();
  const std::uint32_t* byKey = data_->byKey();
  return static_cast<std::size_t>(
      std::lower_bound(byKey, byKey + data_->size, key,
                       [members](std::uint32_t index, std::string_view sought) {
                         return std::string_view(members[index].first) < sought;
                       }) -
      byKey);
}

// A key already present keeps its position and its part in the record; only its value changes. The
// returned slot is good until the members next move.
std::unique_ptr<JV>& JVObject::store(std::string_view key, std::unique_ptr<JV> node) {
  const std::size_t place = lowerBound(key);
  if (data_ && place != data_->size) {
    Member& found = data_->members()[data_->byKey()[place]];
    if (found.first == key) {
      found.second = std::move(node);
      return found.second;
    }
  }
  if (!data_ || data_->size == data_->capacity) {
    // Objects built in memory grow a member at a time; most stay this small.
    constexpr std::size_t firstRoom = 4;
    // An object without a block gets room for 4, then 8, then 16; one filled by takeRead with 3
    // members goes to 6.
    reserve(std::max<std::size_t>(firstRoom, 2 * std::size_t{data_ ? data_->capacity : 0}));
  }
  Data& held = *data_;
  Member* members = held.members();
  std::uint32_t* byKey = held.byKey();
  // The flag can only fall when an unrecorded member already exists and the new key sorts before
  // the last one. If the place is the end, the key follows all held keys and no comparison is
  // needed. With m as the only unrecorded member, adding k clears the flag, while adding p leaves
  // it.
  if (held.size > held.recordedCount && place != held.size && members[held.size - 1].first > key) {
    held.restInByteOrder = false;
  }
  std::copy_backward(byKey + place, byKey + held.size, byKey + held.size + 1);
  byKey[place] = held.size;
  Member* added = new (members + held.size) Member(key, std::move(node));
  ++held.size;
  return added->second;
}

std::unique_ptr<JV>& JVObject::appendInKeyOrder(std::string_view key, std::unique_ptr<JV> node) {
  // Only the room is checked, not the key's order. A key that did not follow the held ones would
  // break the sorting of the index array, on which every search rests.
  ZARVANE_PRECONDITION(data_ != nullptr && data_->size < data_->capacity);
  Data& held = *data_;
  held.byKey()[held.size] = held.size;
  Member* added = new (held.members() + held.size) Member(key, std::move(node));
  ++held.size;
  return added->second;
}

bool JVObject::remove(std::string_view key) {
  if (!data_) return false;
  const std::size_t place = lowerBound(key);
  if (place == data_->size || data_->members()[data_->byKey()[place]].first != key) return false;
  const std::uint32_t index = data_->byKey()[place];
  // The record is the keys of the leading members, so removing one of them would drop its name.
  // The names are copied out here, before anything shifts.
  if (index < data_->recordedCount) keepRecordExplicit();
  Data& held = *data_;
  Member* members = held.members();
  std::uint32_t* byKey = held.byKey();
  std::copy(byKey + place + 1, byKey + held.size, byKey + place);
  for (std::uint32_t later = index + 1; later < held.size; ++later) {
    moveInto(members[later - 1], std::move(members[later]));
  }
  // After the shift the last slot holds a member whose value has been moved away; it still has to
  // be destroyed.
  std::destroy_at(members + --held.size);
  // Members behind the gap moved down by one, so their indexes follow. Removing c from b, c, a
  // with indexes 2, 0, 1 leaves b, a with indexes 1, 0.
  for (std::uint32_t& later : std::span(byKey, held.size)) {
    if (later > index) --later;
  }
  return true;
}

std::optional<std::size_t> JVObject::takeRead(std::vector<Member>& read, std::size_t first) {
  ZARVANE_PRECONDITION(empty());
  if (first == read.size()) return std::nullopt;
  const std::size_t count = read.size() - first;
  // Exactly the room needed: a reader's objects never grow later.
  reserve(count);
  Data& held = *data_;
  Member* taken = read.data() + first;
  std::uint32_t* byKey = held.byKey();
  std::iota(byKey, byKey + count, 0u);
  // Ties broken by index make the order stable without the buffer of a stable sort, and put
  // a key's first occurrence before its repeats.
  std::sort(byKey, byKey + count, [taken](std::uint32_t left, std::uint32_t right) {
    const int order = taken[left].first.compare(taken[right].first);
    return order != 0 ? order < 0 : left < right;
  });
  std::optional<std::size_t> repeat;
  for (std::size_t at = 1; at < count; ++at) {
    // Equal keys are neighbours after the sort, and the lowest repeated index wins. Keys a, b, a,
    // b sort to 0, 2, 1, 3, where 2 and 3 are repeats, so 2 is reported, plus first.
    if (taken[byKey[at]].first == taken[byKey[at - 1]].first && (!repeat || byKey[at] < *repeat)) repeat = byKey[at];
  }
  // Nothing has been moved yet and the size is still 0, so the collected members stay whole in
  // read and the indexes written above count for nothing.
  if (repeat) return first + *repeat;
  Member* members = held.members();
  for (std::size_t index = 0; index < count; ++index) new (members + index) Member(std::move(taken[index]));
  held.size = static_cast<std::uint32_t>(count);
  // Not resize: a member has no empty state to be made in.
  while (read.size() > first) read.pop_back();
  setRecordedCount(held.size);
  return std::nullopt;
}

// Once the names are in the list the count drops to 0, and the sorted flag is worked out again
// over all members.
void JVObject::keepRecordExplicit() {
  if (!data_ || data_->explicitOrder) return;
  auto order = std::make_unique<std::vector<std::string>>();
  order->reserve(data_->recordedCount);
  const Member* members = data_->members();
  for (std::uint32_t index = 0; index < data_->recordedCount; ++index) order->push_back(members[index].first);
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
  const Member* members = held.members();
  // Starts at count + 1 because a recorded key is never compared with an unrecorded one. For keys
  // z, a, c a count of 1 compares only a with c and keeps the flag true; a count of 0 finds z
  // before a and clears it.
  for (std::size_t index = count + 1; index < held.size && held.restInByteOrder; ++index) {
    held.restInByteOrder = members[index - 1].first < members[index].first;
  }
}

KeyOrder JVObject::recordedOrder() const {
  if (!data_) return {};
  if (data_->explicitOrder) return KeyOrder(*data_->explicitOrder);
  return KeyOrder(data_->members(), data_->recordedCount);
}

bool JVObject::inPrintOrder() const { return !data_ || (!data_->explicitOrder && data_->restInByteOrder); }

// With members a, b, c and the record c, a, the new indexes become 1, 2, 0 and the members end up
// as c, a, b.
bool JVObject::recordByMemberOrder(const KeyOrder& keys) {
  if (!data_ || data_->explicitOrder || data_->recordedCount != 0 || keys.size() > data_->size) {
    return false;
  }
  Member* members = data_->members();
  const std::span<std::uint32_t> byKey = this->byKey();
  const std::size_t count = data_->size;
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
    const std::size_t place = lowerBound(keys[rank]);
    // Every refusal happens in this loop, while only the scratch array has been written, so the
    // object is still untouched. A place already taken means the key is repeated.
    if (place == count || members[byKey[place]].first != keys[rank] || places[byKey[place]] != unplaced) return false;
    places[byKey[place]] = static_cast<std::uint32_t>(rank);
  }
  auto next = static_cast<std::uint32_t>(keys.size());
  // Walking in byte order hands the remaining indexes to the unrecorded members in sorted order,
  // which is why the flag can be set to true below. Each index entry is renumbered in the same
  // pass.
  for (std::uint32_t& index : byKey) {
    if (places[index] == unplaced) places[index] = next++;
    index = places[index];
  }
  // Each member goes to its new index, one cycle of the permutation at a time.
  for (std::uint32_t index = 0; index < count; ++index) {
    // Each swap brings one member to its final index, so the loop ends. For 1, 2, 0 two swaps made
    // at index 0 settle all three.
    while (places[index] != index) {
      const std::uint32_t target = places[index];
      swapMembers(members[index], members[target]);
      std::swap(places[index], places[target]);
    }
  }
  data_->recordedCount = static_cast<std::uint32_t>(keys.size());
  data_->restInByteOrder = true;
  return true;
}

bool operator==(const KeyOrder& order, const std::vector<std::string>& names) {
  // Both ends are given, so a list that is merely the beginning of the other does not count as
  // equal.
  return std::equal(order.begin(), order.end(), names.begin(), names.end());
}

}  // namespace zarvane::jv
