#include "openapi/src/writer_out.h"

#include <algorithm>

#include "jv/src/jv.h"
#include "number/src/number.h"

namespace zarvane::openapi::writing {

namespace {

// Below this many members an insertion sort beats the buffer a stable sort takes.
constexpr std::size_t smallObject = 24;

}  // namespace

void ObjectOut::string(std::string_view key, std::string_view text) {
  value(key, [text](jv::ValueSink& sink) { sink.string(text); });
}

void ObjectOut::string(std::string_view key, std::string&& text) { string(key, keep(std::move(text))); }

void ObjectOut::optionalString(std::string_view key, const std::optional<std::string>& text) {
  if (text) string(key, std::string_view(*text));
}

void ObjectOut::boolean(std::string_view key, bool flag) {
  value(key, [flag](jv::ValueSink& sink) { sink.boolean(flag); });
}

void ObjectOut::flag(std::string_view key, bool value, const jv::JV* source, bool defaultValue) {
  if (value != defaultValue || (source != nullptr && source->hasProperty(key))) boolean(key, value);
}

void ObjectOut::flag(std::string_view key, bool value, bool given, bool defaultValue) {
  if (value != defaultValue || given) boolean(key, value);
}

void ObjectOut::number(std::string_view key, const ::number::Number& held) {
  value(key, [number = &held](jv::ValueSink& sink) { sink.number(*number); });
}

void ObjectOut::optionalNumber(std::string_view key, const std::optional<::number::Number>& held) {
  if (held) number(key, *held);
}

void ObjectOut::count(std::string_view key, std::uint64_t held) {
  value(key, [held](jv::ValueSink& sink) { sink.number(::number::Number(static_cast<unsigned long long>(held))); });
}

void ObjectOut::optionalCount(std::string_view key, const std::optional<std::uint64_t>& held) {
  if (held) count(key, *held);
}

void ObjectOut::copy(std::string_view key, const jv::JV& held) {
  value(key, [node = &held](jv::ValueSink& sink) { sink.copy(*node); });
}

void OrderedEmitter::sortByKey(std::vector<Member>& members, std::size_t first) {
  const auto begin = members.begin() + static_cast<std::ptrdiff_t>(first);
  const auto byKey = [](const Member& a, const Member& b) { return a.key < b.key; };
  const auto sameKey = [](const Member& a, const Member& b) { return a.key == b.key; };
  // Maps come in key order already.
  if (std::is_sorted(begin, members.end(), byKey)) {
    if (std::adjacent_find(begin, members.end(), sameKey) == members.end()) return;
  } else if (members.size() - first <= smallObject) {
    for (auto next = begin; next != members.end(); ++next) {
      const Member moving = *next;
      auto place = next;
      for (; place != begin && byKey(moving, *(place - 1)); --place) *place = *(place - 1);
      *place = moving;
    }
  } else {
    std::stable_sort(begin, members.end(), byKey);
  }
  // Of equal keys the last one added was meant to replace the others.
  const auto last =
      std::unique(std::make_reverse_iterator(members.end()), std::make_reverse_iterator(begin), sameKey);
  members.erase(begin, last.base());
}

void OrderedEmitter::arrange(std::size_t first, const jv::KeyOrder& order) {
  const std::size_t count = members_.size() - first;
  if (order.empty() || count * order.size() > smallObject * 8) {
    sortByKey(members_, first);
    if (!order.empty()) arrangeSorted(first, order);
    return;
  }
  // Most objects are small: a scan for each ordered key beats sorting them first.
  const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
  arranged_.clear();
  taken_.assign(count, false);
  for (std::string_view name : order) {
    std::size_t match = count;
    for (std::size_t index = 0; index < count; ++index) {
      if (begin[static_cast<std::ptrdiff_t>(index)].key != name) continue;
      // The last of equal keys stays; a key met again in the order is taken already.
      if (!taken_[index]) match = index;
      taken_[index] = true;
    }
    if (match != count) arranged_.push_back(begin[static_cast<std::ptrdiff_t>(match)]);
  }
  const std::size_t ordered = arranged_.size();
  for (std::size_t index = 0; index < count; ++index) {
    if (!taken_[index]) arranged_.push_back(begin[static_cast<std::ptrdiff_t>(index)]);
  }
  sortByKey(arranged_, ordered);
  std::copy(arranged_.begin(), arranged_.end(), begin);
  members_.erase(begin + static_cast<std::ptrdiff_t>(arranged_.size()), members_.end());
}

void OrderedEmitter::arrangeSorted(std::size_t first, const jv::KeyOrder& order) {
  const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
  const std::size_t count = members_.size() - first;
  arranged_.clear();
  taken_.assign(count, false);
  for (std::string_view name : order) {
    const auto found = std::lower_bound(begin, members_.end(), name,
                                        [](const Member& member, std::string_view key) { return member.key < key; });
    if (found == members_.end() || found->key != name) continue;
    const auto index = static_cast<std::size_t>(found - begin);
    if (taken_[index]) continue;
    taken_[index] = true;
    arranged_.push_back(*found);
  }
  if (arranged_.empty()) return;
  for (std::size_t index = 0; index < count; ++index) {
    if (!taken_[index]) arranged_.push_back(begin[static_cast<std::ptrdiff_t>(index)]);
  }
  std::copy(arranged_.begin(), arranged_.end(), begin);
}

void OrderedEmitter::writeMembers(std::size_t first, const jv::KeyOrder& order) {
  arrange(first, order);
  sink.objectStart();
  // Each value gathers its own members above these, which may move them: read by index.
  const std::size_t end = members_.size();
  for (std::size_t index = first; index < end; ++index) {
    const Member member = members_[index];
    sink.key(member.key);
    member.value(sink);
  }
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(first), members_.end());
  sink.objectEnd();
}

}  // namespace zarvane::openapi::writing
