#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "jv/src/jv.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/short_text.h"

namespace zarvane::openapi {

// Not constexpr: called where a key is not listed (or listed twice), so that the key list
// or the use of the key does not compile.
inline void keyNotListed() {}

// The members of an object under a fixed list of keys, found in one pass over the object:
// readers ask each object for many keys it mostly lacks, and a search per key cost more
// than the pass. Each accessor answers as the jv::JV accessor of the same name does, except
// that a member of another kind is reported at the member itself, and a value that is no
// object raises "Expected an object" at the value when asked for a member.
template <const auto& keys>
class KnownMembers {
  static constexpr std::size_t count = keys.size();

 public:
  // A key of the list, known when compiling: one the list lacks does not compile.
  class Key {
   public:
    // Implicit, so that a string literal names the key.
    consteval Key(const char* text) : Key(std::string_view(text)) {}  // NOLINT
    consteval explicit Key(std::string_view text) : text_(text), slot_(listedSlot(text_)) {}
    std::string_view text() const { return text_; }

   private:
    friend class KnownMembers;

    std::string_view text_;
    std::size_t slot_;
  };

  explicit KnownMembers(const jv::JV& object) : object_(&object) {
    if (object.type() != jv::JV::Type::Object) {
      return;
    }
    isObject_ = true;
    for (const auto& [key, member] : object.object().membersAsAdded()) {
      if (const std::size_t slot = slotOfKey(key); slot != count) {
        found_[slot] = member.get();
        present_[slot / 64] |= std::uint64_t{1} << (slot % 64);
      } else if (isExtensionKey(key)) {
        holdsExtensions_ = true;
      } else {
        holdsOthers_ = true;
      }
    }
  }

  // Whether the key is one of the list.
  static constexpr bool lists(std::string_view key) { return slotOfKey(key) != count; }

  const jv::JV* object() const { return object_; }
  // Whether the object holds an extension ("x-" key), and whether a member under a key that
  // is neither listed nor an extension.
  bool holdsExtensions() const { return holdsExtensions_; }
  bool holdsOthers() const { return holdsOthers_; }
  // The listed keys present, as bits by their places in the list.
  std::uint64_t presentKeys() const
    requires(count <= 64)
  {
    return present_[0];
  }
  // The value of the listed key at place, which must be present.
  const jv::JV* presentAt(std::size_t place) const { return found_[place]; }
  // Takes the keys of the bits (by their places in the list) for absent: the accessors
  // answer as for an object that lacks them.
  void leaveOut(std::uint64_t places)
    requires(count <= 64)
  {
    present_[0] &= ~places;
  }

  const jv::JV* property(Key key) const {
    if (!isObject_) {
      throw jv::JVError("Expected an object", object_);
    }
    return found(key);
  }
  // The value a problem with the member stands at: the member where present, else the object.
  const jv::JV* placeOf(Key key) const {
    const jv::JV* member = found(key);
    return member != nullptr ? member : object_;
  }
  bool hasProperty(Key key) const { return found(key) != nullptr; }
  // Whether the object is one that lacks the member: then no accessor raises, and the
  // optional ones answer null.
  bool lacks(Key key) const { return isObject_ && found(key) == nullptr; }
  const jv::JV* optionalBooleanProperty(Key key) const { return checked(key, jv::JV::Expected::Boolean); }
  const jv::JV* optionalIntegerProperty(Key key) const { return checked(key, jv::JV::Expected::Integer); }
  const jv::JV* optionalNumericProperty(Key key) const { return checked(key, jv::JV::Expected::Numeric); }
  const jv::JV* optionalStringProperty(Key key) const { return checked(key, jv::JV::Expected::String); }
  const jv::JV* optionalArrayProperty(Key key) const { return checked(key, jv::JV::Expected::Array); }
  const jv::JV* optionalObjectProperty(Key key) const { return checked(key, jv::JV::Expected::Object); }
  const jv::JV* objectProperty(Key key) const { return required(key, jv::JV::Expected::Object); }
  const std::string& stringPropertyValue(Key key) const { return required(key, jv::JV::Expected::String)->string(); }

 private:
  // An open-addressing table from a hash of a key to its slot, a quarter full at most, so
  // that a key no reader asks for mostly meets an empty entry at once.
  static constexpr std::size_t tableSize = std::bit_ceil(count * 4);
  static constexpr std::uint8_t noEntry = 0xFF;
  static_assert(count < noEntry);

  static constexpr std::size_t hashOf(std::string_view key) {
    return (key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 + static_cast<unsigned char>(key.back())) &
           (tableSize - 1);
  }

  static constexpr std::array<std::uint8_t, tableSize> table = [] {
    std::array<std::uint8_t, tableSize> made{};
    made.fill(noEntry);
    for (std::size_t slot = 0; slot < count; ++slot) {
      for (std::size_t other = 0; other < slot; ++other) {
        if (keys[other] == keys[slot]) {
          keyNotListed();
        }
      }
      std::size_t entry = hashOf(keys[slot]);
      while (made[entry] != noEntry) {
        entry = (entry + 1) & (tableSize - 1);
      }
      made[entry] = static_cast<std::uint8_t>(slot);
    }
    return made;
  }();

  // The slot of a key, count for a key not listed.
  static constexpr std::size_t slotOfKey(std::string_view key) {
    if (key.empty()) {
      return count;
    }
    for (std::size_t entry = hashOf(key);; entry = (entry + 1) & (tableSize - 1)) {
      const std::uint8_t slot = table[entry];
      if (slot == noEntry) {
        return count;
      }
      if (sameShortText(keys[slot], key)) {
        return slot;
      }
    }
  }

  static consteval std::size_t listedSlot(std::string_view key) {
    const std::size_t slot = slotOfKey(key);
    if (slot == count) {
      keyNotListed();
    }
    return slot;
  }

  const jv::JV* found(Key key) const {
    return (present_[key.slot_ / 64] >> (key.slot_ % 64) & 1) != 0 ? found_[key.slot_] : nullptr;
  }

  const jv::JV* checked(Key key, jv::JV::Expected expected) const {
    const jv::JV* member = property(key);
    if (member == nullptr || member->holds(expected)) {
      return member;
    }
    return memberOfKind(key.text_, member, expected);
  }
  const jv::JV* required(Key key, jv::JV::Expected expected) const {
    const jv::JV* member = checked(key, expected);
    // The object's own accessor words the missing member.
    return member != nullptr ? member : object_->requiredProperty(key.text_);
  }

  const jv::JV* object_;
  bool isObject_ = false;
  bool holdsExtensions_ = false;
  bool holdsOthers_ = false;
  // Which slots hold a member: the others are never read, so that making the slots costs
  // no clearing.
  std::array<std::uint64_t, (count + 63) / 64> present_{};
  std::array<const jv::JV*, count> found_;
};

}  // namespace zarvane::openapi
