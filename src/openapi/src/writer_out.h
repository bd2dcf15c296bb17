#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "jv/src/json_writer.h"
#include "jv/src/jv_object.h"
#include "jv/src/value_sink.h"

namespace number {
class Number;
}
namespace zarvane::jv {
class JV;
}

// The model writers' output: an object's members are gathered before any is written, each
// value deferred, and then written straight to a sink (text, or a value tree) in the order
// the author's source object had them. No tree is built on the way to a text.
namespace zarvane::openapi::writing {

// Where the events of a write go: straight to a JSON writer when the text is JSON, so that
// the hundreds of thousands of events of a large document take no virtual call; to any sink
// otherwise. Which one is fixed for the write, so the test is one the processor foresees.
class ValueOut {
 public:
  // Implicit: a view of either, as cheap to pass as a reference.
  ValueOut(jv::ValueSink& sink) : sink_(&sink) {}
  ValueOut(jv::JSONWriter& json) : json_(&json) {}

  void objectStart() { json_ ? json_->writeObjectStart() : sink_->objectStart(); }
  void objectEnd() { json_ ? json_->writeObjectEnd() : sink_->objectEnd(); }
  void arrayStart() { json_ ? json_->writeArrayStart() : sink_->arrayStart(); }
  void arrayEnd() { json_ ? json_->writeArrayEnd() : sink_->arrayEnd(); }
  void key(std::string_view key) { json_ ? json_->writeString(key) : sink_->key(key); }
  void null() { json_ ? json_->writeNull() : sink_->null(); }
  void boolean(bool value) { json_ ? json_->writeBoolean(value) : sink_->boolean(value); }
  void number(const ::number::Number& value) { json_ ? json_->writeNumber(value) : sink_->number(value); }
  void string(std::string_view text) { json_ ? json_->writeString(text) : sink_->string(text); }
  // The whole value as it was read: each object in its recorded order (the source order of
  // a value read from text), in key byte order where none is recorded (a model's copy).
  void copy(const jv::JV& value);

 private:
  void copyEvents(const jv::JV& value);

  jv::JSONWriter* json_ = nullptr;
  jv::ValueSink* sink_ = nullptr;
};

// A value to write when its member's turn comes: a small callable over pointers and views,
// held without a heap block.
class DeferredValue {
 public:
  static constexpr std::size_t capacity = 64;

  template <typename Write>
    requires(!std::is_same_v<std::decay_t<Write>, DeferredValue>)
  explicit DeferredValue(const Write& write) : call_(&callHeld<Write>) {
    static_assert(sizeof(Write) <= capacity && alignof(Write) <= alignof(std::max_align_t));
    static_assert(std::is_trivially_copyable_v<Write> && std::is_trivially_destructible_v<Write>,
                  "a deferred value may capture only pointers, views and numbers");
    ::new (static_cast<void*>(storage_)) Write(write);
  }

  void operator()(ValueOut& sink) const { call_(storage_, sink); }

 private:
  template <typename Write>
  static void callHeld(const unsigned char* storage, ValueOut& sink) {
    (*std::launder(reinterpret_cast<const Write*>(storage)))(sink);
  }

  alignas(std::max_align_t) unsigned char storage_[capacity];
  void (*call_)(const unsigned char*, ValueOut&);
};

class ObjectOut;

// Writes objects whose members are gathered first: each in the order given for it (the keys
// of the author's object), the members it lacks after them in key byte order.
class OrderedEmitter {
 public:
  explicit OrderedEmitter(ValueOut sink) : sink(sink) {}
  OrderedEmitter(const OrderedEmitter&) = delete;
  OrderedEmitter& operator=(const OrderedEmitter&) = delete;

  // Gathers the members with fill(ObjectOut&), then writes the object (or the value fill
  // chose to write as read instead).
  template <typename Fill>
  void writeObject(const Fill& fill);

  ValueOut sink;

 private:
  friend class ObjectOut;

  struct Member {
    std::string_view key;
    DeferredValue value;
  };

  // Whether the members from first on are one or two, with distinct keys, in just the given
  // order, as most objects written are (a reference's "$ref", a short map's entries): then a
  // comparison or two arranges them.
  bool inGivenOrder(std::size_t first, const jv::KeyOrder& order) const;
  // Appends to sequence_ the places (from first) of the members from first on, in writing
  // order; of members with one key only the last one added is written.
  void arrange(std::size_t first, const jv::KeyOrder& order);
  // The same when the places from start on in sequence_ are in key byte order.
  void arrangeSorted(std::size_t first, std::size_t start, const jv::KeyOrder& order);
  // Puts the places from start on in sequence_ in key byte order, leaving out all but the
  // last of equal keys.
  void sortByKey(std::size_t first, std::size_t start);
  // The object gathered from first on, or the value out was given to write as read.
  void writeMembers(std::size_t first, ObjectOut& out);
  std::string_view keyAt(std::size_t first, std::uint32_t place) const { return members_[first + place].key; }

  // The members of every object being written, innermost last.
  std::vector<Member> members_;
  // The writing order of every object being written, as places among its members.
  std::vector<std::uint32_t> sequence_;
  std::vector<std::uint32_t> placed_;
  // Bytes rather than bits: set and tested once per member, cleared once per object.
  std::vector<std::uint8_t> taken_;
  // Texts made while writing (keys and values that are no view of the model), kept until
  // the write ends; a deque never moves what it holds.
  std::deque<std::string> texts_;
};

// The elements of an array, written as they come.
class ArrayOut {
 public:
  explicit ArrayOut(OrderedEmitter& emitter) : emitter_(emitter) {}

  ValueOut& sink() { return emitter_.sink; }
  void string(std::string_view text) { emitter_.sink.string(text); }
  void copy(const jv::JV& value) { emitter_.sink.copy(value); }
  template <typename Fill>
  void object(const Fill& fill) {
    emitter_.writeObject(fill);
  }

 private:
  OrderedEmitter& emitter_;
};

// The members of one object being gathered. Keys and texts given as views must outlive the
// write (literals, the model's strings); a text given as a std::string is kept by the writer.
class ObjectOut {
 public:
  explicit ObjectOut(OrderedEmitter& emitter) : emitter_(emitter) {}

  void string(std::string_view key, std::string_view text);
  void string(std::string_view key, std::string&& text);
  // Inline, as most optional members are absent.
  void optionalString(std::string_view key, const std::optional<std::string>& text) {
    if (text) string(key, std::string_view(*text));
  }
  void boolean(std::string_view key, bool value);
  // Written when it differs from defaultValue or the source object had it.
  void flag(std::string_view key, bool value, const jv::JV* source, bool defaultValue = false);
  // The same when whether the source had it is known: given.
  void flag(std::string_view key, bool value, bool given, bool defaultValue = false) {
    if (value != defaultValue || given) boolean(key, value);
  }
  void number(std::string_view key, const ::number::Number& value);
  void number(std::string_view key, ::number::Number&& value) = delete;
  void optionalNumber(std::string_view key, const std::optional<::number::Number>& value);
  void count(std::string_view key, std::uint64_t value);
  void optionalCount(std::string_view key, const std::optional<std::uint64_t>& value) {
    if (value) count(key, *value);
  }
  // A copy of a value (see ValueOut::copy).
  void copy(std::string_view key, const jv::JV& value);
  // fill(ObjectOut&) gathers the members of the value, when its turn comes.
  template <typename Fill>
  void object(std::string_view key, const Fill& fill) {
    value(key, [emitter = &emitter_, fill](ValueOut&) { emitter->writeObject(fill); });
  }
  // fill(ArrayOut&) writes the elements, when its turn comes.
  template <typename Fill>
  void array(std::string_view key, const Fill& fill) {
    value(key, [emitter = &emitter_, fill](ValueOut& sink) {
      sink.arrayStart();
      ArrayOut elements(*emitter);
      fill(elements);
      sink.arrayEnd();
    });
  }
  // write(ValueOut&) writes the value, when its turn comes.
  template <typename Write>
  void value(std::string_view key, const Write& write) {
    emitter_.members_.push_back({key, DeferredValue(write)});
  }
  // The key of a member that is no view of the model (an operation's method word).
  std::string_view keep(std::string text) { return emitter_.texts_.emplace_back(std::move(text)); }

  // The keys that lead, in their order; members of other keys follow in byte order.
  void follow(jv::KeyOrder order) { order_ = order; }
  // The object is written as this value, as it was read, and no member gathered counts:
  // what the author wrote, for a part of the document that has not changed since.
  void asRead(const jv::JV& value) { asRead_ = &value; }
  // The object was read from source (an object) and has changed since: the members of source
  // under keys that modelHolds denies, or whose values are among declined (read under a key
  // the model holds but not taken into it), come back beside those gathered, and a member
  // copied with a value equal to the source's is written as the source's (the author's order
  // and form inside it).
  void keepFrom(const jv::JV& source, bool (*modelHolds)(std::string_view key),
                const std::unordered_set<const jv::JV*>& declined) {
    source_ = &source;
    modelHolds_ = modelHolds;
    declined_ = &declined;
  }

 private:
  friend class OrderedEmitter;

  // The members of source_ the model does not hold, each unless a member of its key was
  // gathered, from first on.
  void addUnheld(std::size_t first);

  OrderedEmitter& emitter_;
  jv::KeyOrder order_;
  const jv::JV* asRead_ = nullptr;
  const jv::JV* source_ = nullptr;
  bool (*modelHolds_)(std::string_view key) = nullptr;
  const std::unordered_set<const jv::JV*>* declined_ = nullptr;
};

template <typename Fill>
void OrderedEmitter::writeObject(const Fill& fill) {
  const std::size_t first = members_.size();
  ObjectOut out(*this);
  fill(out);
  writeMembers(first, out);
}

}  // namespace zarvane::openapi::writing
