#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

// Which way a modified bound moved: narrowing lets fewer values through (a maximum lowered,
// a minimum raised), widening more. Unknown for any other modification.
enum class Direction : std::uint8_t { Unknown, Narrowing, Widening };

// The rule of one property: fourteen 3-bit options in one word, so the table of every
// property stays small and is copied by value.
class NodeDiffConfig {
 public:
  enum class Option : std::uint8_t { None = 0, NonFunctional = 1, NonBreaking = 2, Breaking = 3, Nested = 4 };
  // The fields, in bit order from the least significant. Narrowed and Widened hold the
  // option plus one, 0 when unset: a modification in a direction without a rule of its own
  // takes the Modified one, so older rules documents keep meaning what they meant.
  enum class Field : std::uint8_t {
    Added, Removed, Modified, AddedItem, RemovedItem, ModifiedItem,
    AddedIfTrue, AddedIfFalse, RemovedIfTrue, RemovedIfFalse, ModifiedIfTrue, ModifiedIfFalse,
    Narrowed, Widened,
  };

  NodeDiffConfig() = default;
  explicit NodeDiffConfig(std::uint64_t bits) : bits_(bits) {}

  Option get(Field field) const {
    return static_cast<Option>((bits_ >> shiftOf(field)) & fieldMask);
  }
  void set(Field field, Option option) {
    bits_ = (bits_ & ~(fieldMask << shiftOf(field))) | (std::uint64_t{static_cast<std::uint8_t>(option)} << shiftOf(field));
  }

  // The plain option and both conditional ones of a family.
  void setForAdded(Option option);
  void setForRemoved(Option option);
  void setForModified(Option option);
  // then applies when the boolean value equals when; a change without a value uses otherwise.
  void setForAdded(bool when, Option then, Option otherwise);
  void setForRemoved(bool when, Option then, Option otherwise);
  void setForModified(bool when, Option then, Option otherwise);
  // The option of a modification in that direction (not Unknown); setForModified resets
  // both directions to follow it.
  void setForDirection(Direction direction, Option option);

  // The option that classifies a change of the type, with the property's new boolean value
  // when it has one, and for a modified bound the way it moved. The plain node kinds are
  // never asked.
  Option forType(ChangeType type, std::optional<bool> value = std::nullopt,
                 Direction direction = Direction::Unknown) const;

  std::uint64_t bits() const { return bits_; }
  bool operator==(const NodeDiffConfig&) const = default;

 private:
  static constexpr std::uint64_t fieldMask = 7;
  static constexpr unsigned shiftOf(Field field) { return 3U * static_cast<unsigned>(field); }
  void setFamily(Field plain, Field ifTrue, Field ifFalse, bool when, Option then, Option otherwise);

  std::uint64_t bits_ = 0;
};

using DiffOption = NodeDiffConfig::Option;

ChangeSeverity nodeDiffConfigOptionToSeverity(DiffOption option);

}  // namespace zarvane::openapi_diff
