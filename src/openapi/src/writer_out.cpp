#include "openapi/src/writer_out.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "jv/src/jv.h"
#include "jv/src/sorted_properties.h"
#include "number/src/number.h"
#include "openapi/src/short_text.h"

namespace zarvane::openapi::writing {

namespace {

// Up to this many members an insertion sort beats std::sort, and a scan per ordered key a search.
constexpr std::size_t smallObject = 24;
// The most members of an object arranged by a scan: one bit each in a word.
constexpr std::uint32_t smallObjectMembers = 64;

// A stand-in for a key, its length and three of its bytes: equal keys have equal tags, and
// most unequal keys of one object have unequal tags, so that matching them reads no key twice.
std::uint32_t keyTag(std::string_view key) {
  const std::size_t size = key.size();
  if (size == 0) return 0;
  const auto byte = [key](std::size_t index) { return std::uint32_t{static_cast<unsigned char>(key[index])}; };
  return static_cast<std::uint32_t>(size) << 24 ^ byte(0) << 16 ^ byte(size / 2) << 8 ^ byte(size - 1);
}

}  // namespace

void ValueOut::copy(const jv::JV& value) {
  if (sink_ == nullptr || !sink_->takeAsRead(value)) copyEvents(value);
}

void ValueOut::copyEvents(const jv::JV& value) {
  // Values are no deeper than the readers and writers of values allow, which bounds the
  // recursion.
  switch (value.type()) {
    case jv::JV::Type::Null: return null();
    case jv::JV::Type::Boolean: return boolean(value.boolean());
    case jv::JV::Type::Number: return number(value.number());
    case jv::JV::Type::String: return string(value.string());
    case jv::JV::Type::Array:
      arrayStart();
      for (const auto& element : value.array()) copyEvents(*element);
      return arrayEnd();
    case jv::JV::Type::Object: {
      objectStart();
      const jv::JVObject& object = value.object();
      if (object.inPrintOrder()) {
        // As read from text: the members as added are the source order, with no list made.
        for (const auto& [memberKey, member] : object.membersAsAdded()) {
          key(memberKey);
          copyEvents(*member);
        }
      } else {
        const jv::SortedProperties members = jv::sourceOrderFactory(value);
        for (std::size_t index = 0; index < members.size(); ++index) {
          const auto [memberKey, member] = members[index];
          key(memberKey);
          copyEvents(*member);
        }
      }
      return objectEnd();
    }
  }
}

void ObjectOut::string(std::string_view key, std::string_view text) {
  value(key, [text](ValueOut& sink) { sink.string(text); });
}

void ObjectOut::string(std::string_view key, std::string&& text) { string(key, keep(std::move(text))); }

void ObjectOut::boolean(std::string_view key, bool flag) {
  value(key, [flag](ValueOut& sink) { sink.boolean(flag); });
}

void ObjectOut::flag(std::string_view key, bool value, const jv::JV* source, bool defaultValue) {
  if (value != defaultValue || (source != nullptr && source->hasProperty(key))) boolean(key, value);
}

void ObjectOut::number(std::string_view key, const ::number::Number& held) {
  value(key, [number = &held](ValueOut& sink) { sink.number(*number); });
}

void ObjectOut::optionalNumber(std::string_view key, const std::optional<::number::Number>& held) {
  if (held) number(key, *held);
}

void ObjectOut::count(std::string_view key, std::uint64_t held) {
  value(key, [held](ValueOut& sink) { sink.number(::number::Number(static_cast<unsigned long long>(held))); });
}

void ObjectOut::copy(std::string_view key, const jv::JV& held) {
  const jv::JV* given = source_ != nullptr ? source_->property(key) : nullptr;
  const jv::JV* written = given != nullptr && given->equal(held) ? given : &held;
  value(key, [written](ValueOut& sink) { sink.copy(*written); });
}

void ObjectOut::addUnheld(std::size_t first) {
  const std::size_t gathered = emitter_.members_.size();
  // Looked up once per unheld member: a set, so that an object of many unknown keys costs
  // no more than its size.
  std::unordered_set<std::string_view> gatheredKeys;
  bool keysCollected = false;
  for (const auto& [key, member] : source_->object().membersAsAdded()) {
    if (modelHolds_(key) && !declined_->contains(member.get())) continue;
    if (!keysCollected) {
      for (std::size_t index = first; index < gathered; ++index) gatheredKeys.insert(emitter_.members_[index].key);
      keysCollected = true;
    }
    if (gatheredKeys.contains(key)) continue;
    value(key, [written = member.get()](ValueOut& sink) { sink.copy(*written); });
  }
}

void OrderedEmitter::sortByKey(std::size_t first, std::size_t start) {
  const auto begin = sequence_.begin() + static_cast<std::ptrdiff_t>(start);
  const auto end = sequence_.end();
  const auto keyBefore = [this, first](std::uint32_t a, std::uint32_t b) { return keyAt(first, a) < keyAt(first, b); };
  // Maps come in key order already, each key once.
  if (std::adjacent_find(begin, end, [&](std::uint32_t a, std::uint32_t b) { return !keyBefore(a, b); }) == end) {
    return;
  }
  // Equal keys by place, so that the last one added comes last.
  const auto byKey = [&](std::uint32_t a, std::uint32_t b) {
    return keyBefore(a, b) || (!keyBefore(b, a) && a < b);
  };
  if (static_cast<std::size_t>(end - begin) <= smallObject) {
    for (auto next = begin; next != end; ++next) {
      const std::uint32_t moving = *next;
      auto place = next;
      for (; place != begin && byKey(moving, *(place - 1)); --place) *place = *(place - 1);
      *place = moving;
    }
  } else {
    std::sort(begin, end, byKey);
  }
  // Of equal keys the last one added was meant to replace the others.
  auto kept = begin;
  for (auto at = begin; at != end; ++at) {
    if (at + 1 != end && keyAt(first, *at) == keyAt(first, *(at + 1))) continue;
    *kept++ = *at;
  }
  sequence_.erase(kept, end);
}

bool OrderedEmitter::inGivenOrder(std::size_t first, const jv::KeyOrder& order) const {
  const std::size_t count = members_.size() - first;
  if (count > 2 || order.size() != count) return false;
  if (count == 0) return true;
  if (!sameShortText(keyAt(first, 0), order[0])) return false;
  // Two equal keys are left to the arrangement, which writes the last one added.
  return count == 1 || (sameShortText(keyAt(first, 1), order[1]) && !sameShortText(order[0], order[1]));
}

void OrderedEmitter::arrange(std::size_t first, const jv::KeyOrder& order) {
  const auto count = static_cast<std::uint32_t>(members_.size() - first);
  const std::size_t start = sequence_.size();
  if (inGivenOrder(first, order)) {
    for (std::uint32_t place = 0; place < count; ++place) sequence_.push_back(place);
    return;
  }
  if (order.empty() || count > smallObjectMembers || count * order.size() > smallObject * 8) {
    for (std::uint32_t place = 0; place < count; ++place) sequence_.push_back(place);
    sortByKey(first, start);
    if (!order.empty()) arrangeSorted(first, start, order);
    return;
  }
  // Most objects are small: a scan for each ordered key beats sorting them first.
  std::array<std::uint32_t, smallObjectMembers> tags;
  for (std::uint32_t place = 0; place < count; ++place) tags[place] = keyTag(keyAt(first, place));
  std::uint64_t taken = 0;
  // Each member is placed once at most.
  sequence_.resize(start + count);
  std::uint32_t* const placed = sequence_.data() + start;
  std::uint32_t placedCount = 0;
  for (std::string_view name : order) {
    const std::uint32_t tag = keyTag(name);
    std::uint32_t match = count;
    for (std::uint32_t place = 0; place < count; ++place) {
      if (tags[place] != tag || !sameShortText(keyAt(first, place), name)) continue;
      // The last of equal keys stays; a key met again in the order is taken already.
      const std::uint64_t bit = std::uint64_t{1} << place;
      if ((taken & bit) == 0) match = place;
      taken |= bit;
    }
    if (match != count) placed[placedCount++] = match;
  }
  const std::uint32_t ordered = placedCount;
  for (std::uint32_t place = 0; place < count; ++place) {
    if ((taken >> place & 1) == 0) placed[placedCount++] = place;
  }
  sequence_.resize(start + placedCount);
  sortByKey(first, start + ordered);
}

void OrderedEmitter::arrangeSorted(std::size_t first, std::size_t start, const jv::KeyOrder& order) {
  const auto begin = sequence_.begin() + static_cast<std::ptrdiff_t>(start);
  const std::size_t count = sequence_.size() - start;
  // Mostly the order is that of the keys already (a map read in its key order).
  if (order.size() == count &&
      std::equal(begin, sequence_.end(), order.begin(), [this, first](std::uint32_t place, std::string_view name) {
        return sameShortText(keyAt(first, place), name);
      })) {
    return;
  }
  placed_.clear();
  taken_.assign(count, false);
  for (std::string_view name : order) {
    const auto found = std::lower_bound(
        begin, sequence_.end(), name,
        [this, first](std::uint32_t place, std::string_view key) { return keyAt(first, place) < key; });
    if (found == sequence_.end() || keyAt(first, *found) != name) continue;
    const auto index = static_cast<std::size_t>(found - begin);
    if (taken_[index]) continue;
    taken_[index] = true;
    placed_.push_back(*found);
  }
  if (placed_.empty()) return;
  for (std::size_t index = 0; index < count; ++index) {
    if (!taken_[index]) placed_.push_back(begin[static_cast<std::ptrdiff_t>(index)]);
  }
  std::copy(placed_.begin(), placed_.end(), begin);
}

void OrderedEmitter::writeMembers(std::size_t first, ObjectOut& out) {
  if (out.asRead_ != nullptr) {
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(first), members_.end());
    sink.copy(*out.asRead_);
    return;
  }
  if (out.source_ != nullptr) out.addUnheld(first);
  const std::size_t start = sequence_.size();
  arrange(first, out.order_);
  const std::size_t end = sequence_.size();
  sink.objectStart();
  // Each value gathers and orders its own members above these, which may move them: read by
  // index, and call a copy.
  for (std::size_t index = start; index < end; ++index) {
    const Member member = members_[first + sequence_[index]];
    sink.key(member.key);
    member.value(sink);
  }
  sequence_.resize(start);
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(first), members_.end());
  sink.objectEnd();
}

}  // namespace zarvane::openapi::writing
