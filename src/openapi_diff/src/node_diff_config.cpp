/*
 * Keeps the option that applies to each kind of change of a node, and looks it up for a given
 * change. Additions, removals and modifications each have a plain field and one for either boolean
 * value, and a modified property can also have a rule for its direction, which wins over the
 * others. Because setForModified clears the direction rules, setForDirection has to be called
 * after it.
 */
#include "openapi_diff/src/node_diff_config.h"

#include "foundation/src/assertions.h"

namespace zarvane::openapi_diff {

using enum NodeDiffConfig::Field;

// The plain field, used when no boolean value is known, gets otherwise. With when false, ifFalse
// gets then, and the other two get otherwise. Passing the same option twice, as the one-argument
// setters do, makes all three equal.
void NodeDiffConfig::setFamily(Field plain, Field ifTrue, Field ifFalse, bool when, Option then, Option otherwise) {
  set(plain, otherwise);
  set(ifTrue, when ? then : otherwise);
  set(ifFalse, when ? otherwise : then);
}

void NodeDiffConfig::setForAdded(Option option) { setForAdded(true, option, option); }
void NodeDiffConfig::setForRemoved(Option option) { setForRemoved(true, option, option); }
void NodeDiffConfig::setForModified(Option option) { setForModified(true, option, option); }

void NodeDiffConfig::setForAdded(bool when, Option then, Option otherwise) {
  setFamily(Added, AddedIfTrue, AddedIfFalse, when, then, otherwise);
}
void NodeDiffConfig::setForRemoved(bool when, Option then, Option otherwise) {
  setFamily(Removed, RemovedIfTrue, RemovedIfFalse, when, then, otherwise);
}
void NodeDiffConfig::setForModified(bool when, Option then, Option otherwise) {
  setFamily(Modified, ModifiedIfTrue, ModifiedIfFalse, when, then, otherwise);
  // A rule for every modification holds in both directions until a direction is given.
  set(Narrowed, Option::None);
  set(Widened, Option::None);
}

// The option is stored plus one, so that 0 can mean that the direction has no rule. An explicit
// None is stored as 1 and stays distinct from that. The reset in setForModified counts on
// Option::None being 0.
void NodeDiffConfig::setForDirection(Direction direction, Option option) {
  ZARVANE_PRECONDITION(direction != Direction::Unknown);
  set(direction == Direction::Narrowing ? Narrowed : Widened, static_cast<Option>(static_cast<std::uint8_t>(option) + 1));
}

NodeDiffConfig::Option NodeDiffConfig::forType(ChangeType type, std::optional<bool> value, Direction direction) const {
  const auto pick = [&](Field plain, Field ifTrue, Field ifFalse) {
    return get(!value ? plain : *value ? ifTrue : ifFalse);
  };
  // Only modified properties look at the direction. A stored 0 falls through to the Modified
  // fields, and any other number has its added one taken off again.
  if (type == ChangeType::PropertyModified && direction != Direction::Unknown) {
    const auto stored = static_cast<std::uint8_t>(get(direction == Direction::Narrowing ? Narrowed : Widened));
    if (stored != 0) return static_cast<Option>(stored - 1);
  }
  switch (type) {
    case ChangeType::PropertyAdded: return pick(Added, AddedIfTrue, AddedIfFalse);
    case ChangeType::PropertyRemoved: return pick(Removed, RemovedIfTrue, RemovedIfFalse);
    case ChangeType::PropertyModified: return pick(Modified, ModifiedIfTrue, ModifiedIfFalse);
    // Extensions use the plain fields whatever the value is. Keys and elements share the item
    // fields below, which also ignore it.
    case ChangeType::ExtensionAdded: return get(Added);
    case ChangeType::ExtensionRemoved: return get(Removed);
    case ChangeType::ExtensionModified: return get(Modified);
    case ChangeType::KeyAdded:
    case ChangeType::ElementAdded: return get(AddedItem);
    case ChangeType::KeyRemoved:
    case ChangeType::ElementRemoved: return get(RemovedItem);
    case ChangeType::KeyModified:
    case ChangeType::ElementModified: return get(ModifiedItem);
    default: ZARVANE_UNREACHABLE_MSG("A node's own change has no rule of its type");
  }
}

ChangeSeverity nodeDiffConfigOptionToSeverity(DiffOption option) {
  // Nested has no severity of its own; a property compared as a plain value with the option
  // nested is reported as breaking, the safe side, rather than leaving the severity range.
  if (option == DiffOption::Nested) return ChangeSeverity::Breaking;
  // The cast keeps the number, so the other options must have the same values as their severities;
  // reordering either enum would change what is reported.
  return static_cast<ChangeSeverity>(option);
}

}  // namespace zarvane::openapi_diff
