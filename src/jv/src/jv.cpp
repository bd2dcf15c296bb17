/*
 * Implements a tree of JSON values in which a node owns its children and each child points back to
 * its container through parent_. Code that puts a child into a container therefore sets parent_
 * too, since pointer() and cloneTo() climb those links. Destroying and copying work through
 * explicit lists instead of recursing, so the depth of a tree does not use up the call stack.
 * Reading by key goes through property(), with the typed getters adding a check of the kind, while
 * lookups by pointer go step by step through child().
 */
#include "jv/src/jv.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "foundation/src/ascii.h"
#include "foundation/src/assertions.h"
#include "foundation/src/literals.h"
#include "jv/src/child_places.h"
#include "jv/src/fragment_pointer.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/kind_error.h"

namespace zarvane::jv {

// what() gives a C string, which a NUL byte within the message would cut short, hence
// withVisibleNul. The node is held as a bare pointer and is usable only while its tree lives.
JVError::JVError(const std::string& message, const JV* node)
    : std::runtime_error(withVisibleNul(message)), node(node) {}

namespace {

using Expected = JV::Expected;

std::string kindMessage(Expected expected, std::string_view key) {
  switch (expected) {
    case Expected::Boolean: return fmt::format("A boolean value is expected for '{}'.", key);
    case Expected::Integer: return fmt::format("An integer value is expected for '{}'.", key);
    case Expected::Numeric: return fmt::format("A numeric value is expected for '{}'.", key);
    case Expected::String: return fmt::format("A string value is expected for '{}'.", key);
    case Expected::Array: return fmt::format("An array value is expected for '{}'.", key);
    case Expected::Object: return fmt::format("An object value is expected for '{}'.", key);
  }
  ZARVANE_UNREACHABLE();
}

// The member of object under key, checked for its kind; null when optional and absent.
const JV* memberOfKind(const JV& object, std::string_view key, Expected expected, bool required) {
  // requiredProperty throws for an absent key, so checkedMember is handed a null only when the
  // member is optional.
  return object.checkedMember(key, required ? object.requiredProperty(key) : object.property(key), expected);
}

}  // namespace

const char* jvNodeType(JV::Type type) {
  switch (type) {
    case JV::Type::Null: return "null";
    case JV::Type::Boolean: return "boolean";
    case JV::Type::Number: return "number";
    case JV::Type::String: return "string";
    case JV::Type::Array: return "array";
    case JV::Type::Object: return "object";
  }
  ZARVANE_UNREACHABLE();
}

JV::JV(double value) : value_(number::Number(value)) {}

JV::JV(const number::Number& value) : value_(value) {}

// The children come along with the value but still name other as their parent, so each is pointed
// at the new node. The place in a tree does not come along: parent_ is not taken from other.
JV::JV(JV&& other) noexcept : pos(other.pos), value_(std::move(other.value_)) {
  // A moved-from variant still holds its old alternative; this makes other a plain null value.
  other.value_ = nullptr;
  if (auto* array = std::get_if<JVArray>(&value_)) {
    for (auto& element : *array) element->parent_ = this;
  } else if (auto* object = std::get_if<JVObject>(&value_)) {
    for (auto& member : object->members()) member.second->parent_ = this;
  }
}

// Empties the tree first, because letting the owning pointers destroy one another would recurse
// once for each level.
JV::~JV() { destroyChildren(); }

// Climbs to the root collecting nodes, then goes back down while each parent adds the token of its
// child. The root itself gives an empty text, and the third element of a root array gives "/2".
std::string JV::pointer() const {
  std::vector<const JV*> chain;
  for (const JV* node = this; node->parent_ != nullptr; node = node->parent_) chain.push_back(node);
  std::string text;
  for (auto child = chain.rbegin(); child != chain.rend(); ++child) {
    (*child)->parent_->appendChildToken(text, **child);
  }
  return text;
}

void JV::appendChildToken(std::string& out, const JV& child) const {
  if (const auto* array = std::get_if<JVArray>(&value_)) {
    const std::size_t place = ChildPlaces::find(*this, child, array->size(),
                                                [array](std::size_t index) { return (*array)[index].get(); });
    // A place equal to the size means not found: parent_ would name a container that does not hold
    // this child.
    ZARVANE_PRECONDITION(place != array->size());
    out += '/';
    out += std::to_string(place);
    return;
  }
  // Only containers are named by a parent_ link, so what is not an array here must be an object.
  const auto& object = std::get<JVObject>(value_);
  const auto members = object.members();
  const std::size_t place = ChildPlaces::find(*this, child, members.size(),
                                              [members](std::size_t index) { return members[index].second.get(); });
  if (place == members.size()) ZARVANE_UNREACHABLE_MSG("a child missing from its container");
  appendPointerToken(out, members[place].first);
}

void JV::setNull() { replaceValue(nullptr); }

void JV::setBoolean(bool value) { replaceValue(value); }

void JV::setString(std::string_view text) {
  if (auto* held = std::get_if<std::string>(&value_)) {
    held->assign(text);
  } else {
    // The text is copied before the old value goes, so it may be a view into one of this node's
    // own children.
    replaceValue(std::string(text));
  }
}

void JV::setNumericValue(double value) { setNumericValue(number::Number(value)); }

void JV::setNumericValue(const number::Number& value) {
  if (auto* held = std::get_if<number::Number>(&value_)) {
    *held = value;
  } else {
    // The argument becomes a Value of its own before the children are destroyed, so value may
    // belong to one of them.
    replaceValue(value);
  }
}

// An array stays as it is, elements included; cloneTo relies on this to append to an array that
// already has some. Use clear() to empty one.
void JV::setArray() {
  if (type() != Type::Array) {
    destroyChildren();
    value_.emplace<JVArray>();
  }
}

// Like setArray, keeps the members of a node that is already an object.
void JV::setObject() {
  if (type() != Type::Object) {
    destroyChildren();
    value_.emplace<JVObject>();
  }
}

// Taking the value by copy means it exists before anything is destroyed. The children go first,
// since assigning over a container would destroy them recursively.
void JV::replaceValue(Value value) {
  destroyChildren();
  value_ = std::move(value);
}

// A container keeps its kind and loses its children; a scalar is left unchanged, as it has none to
// destroy. For an object, keepRecordExplicit runs while the members are still there.
void JV::clear() {
  if (auto* object = std::get_if<JVObject>(&value_)) object->keepRecordExplicit();
  destroyChildren();
}

void JV::destroyChildren() {
  if (size() == 0) return;
  // Children that hold children of their own are set aside and emptied in turn, so
  // no destructor ever recurses: a tree of any depth is destroyed in constant stack.
  std::vector<std::unique_ptr<JV>> holdingChildren;
  auto release = [&holdingChildren](JV& node) {
    auto keep = [&holdingChildren](std::unique_ptr<JV>& child) {
      // A child without children stays where it is and is freed when its container is cleared; one
      // that is moved out leaves a null pointer behind until then.
      if (child->size() != 0) holdingChildren.push_back(std::move(child));
    };
    if (auto* array = std::get_if<JVArray>(&node.value_)) {
      for (auto& element : *array) keep(element);
      array->clear();
    } else if (auto* object = std::get_if<JVObject>(&node.value_)) {
      for (auto& member : object->members()) keep(member.second);
      object->clearMembers();
    }
  };
  release(*this);
  while (!holdingChildren.empty()) {
    std::unique_ptr<JV> node = std::move(holdingChildren.back());
    holdingChildren.pop_back();
    // Once released the node has size 0, so its destructor at the end of this pass returns from
    // destroyChildren at once.
    release(*node);
  }
}

// Throws std::bad_variant_access when this is not an array. The returned pointer stays good while
// the array grows, because growth moves the owning pointers and not the nodes.
JV* JV::add(std::unique_ptr<JV> node) {
  ZARVANE_PRECONDITION(node != nullptr);
  auto& array = std::get<JVArray>(value_);
  node->parent_ = this;
  array.push_back(std::move(node));
  return array.back().get();
}

JV* JV::addNull() { return add(std::make_unique<JV>()); }
JV* JV::addBool(bool value) { return add(std::make_unique<JV>(value)); }
JV* JV::addFloat(double value) { return add(std::make_unique<JV>(value)); }
JV* JV::addNumber(const number::Number& value) { return add(std::make_unique<JV>(value)); }
JV* JV::addString(std::string_view text) { return add(std::make_unique<JV>(text)); }
JV* JV::addArray() { return add(std::make_unique<JV>(Array)); }
JV* JV::addObject() { return add(std::make_unique<JV>(Object)); }

void JV::removeAt(std::size_t index) {
  auto& array = std::get<JVArray>(value_);
  ZARVANE_PRECONDITION(index < array.size());
  // Destroys the element and moves later ones down by one index; pointers to those nodes stay
  // valid.
  array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
}

// Throws std::bad_variant_access when this is not an object, before the node is touched. The
// object owns the node afterwards, and the pointer returned is to the stored node.
JV* JV::setProperty(std::string_view key, std::unique_ptr<JV> node) {
  ZARVANE_PRECONDITION(node != nullptr);
  auto& object = std::get<JVObject>(value_);
  node->parent_ = this;
  return object.store(key, std::move(node)).get();
}

JV* JV::setNullProperty(std::string_view key) { return setProperty(key, std::make_unique<JV>()); }
JV* JV::setBoolProperty(std::string_view key, bool value) { return setProperty(key, std::make_unique<JV>(value)); }
JV* JV::setIntProperty(std::string_view key, long long value) {
  return setProperty(key, std::make_unique<JV>(value));
}
JV* JV::setUIntProperty(std::string_view key, unsigned long long value) {
  return setProperty(key, std::make_unique<JV>(value));
}
JV* JV::setFloatProperty(std::string_view key, double value) {
  return setProperty(key, std::make_unique<JV>(value));
}
JV* JV::setNumberProperty(std::string_view key, const number::Number& value) {
  return setProperty(key, std::make_unique<JV>(value));
}
JV* JV::setStringProperty(std::string_view key, std::string_view text) {
  return setProperty(key, std::make_unique<JV>(text));
}
JV* JV::setArrayProperty(std::string_view key) { return setProperty(key, std::make_unique<JV>(Array)); }
JV* JV::setObjectProperty(std::string_view key) { return setProperty(key, std::make_unique<JV>(Object)); }

// Returns how many members went: 1, or 0 when the key is absent.
std::size_t JV::removeProperty(std::string_view key) {
  return std::get<JVObject>(value_).remove(key) ? 1 : 0;
}

// Moves the elements from index first onwards out of a list that may also hold those of outer
// containers. With five in read and first 3, two are taken and three remain. first must not exceed
// read.size(), since the difference is unsigned.
void JV::takeReadElements(JVArray& read, std::size_t first) {
  auto& array = std::get<JVArray>(value_);
  array.reserve(array.size() + (read.size() - first));
  for (auto element = read.begin() + static_cast<std::ptrdiff_t>(first); element != read.end(); ++element) {
    (*element)->parent_ = this;
    array.push_back(std::move(*element));
  }
  // Drops the null pointers that the moves left at the end of read.
  read.resize(first);
}

// The parents are set while the members still stand in read, before takeRead gets them; its result
// is passed on.
std::optional<std::size_t> JV::takeReadMembers(std::vector<JVObject::Member>& read, std::size_t first) {
  for (auto member = read.begin() + static_cast<std::ptrdiff_t>(first); member != read.end(); ++member) {
    member->second->parent_ = this;
  }
  return std::get<JVObject>(value_).takeRead(read, first);
}

// Counts children only, so a string has size 0 whatever its length; destroyChildren depends on
// this to pass over scalars.
std::size_t JV::size() const {
  if (const auto* array = std::get_if<JVArray>(&value_)) return array->size();
  if (const auto* object = std::get_if<JVObject>(&value_)) return object->size();
  return 0;
}

// Answers false for a node that is no object, so it can be asked of any value.
bool JV::hasProperty(std::string_view key) const {
  const auto* object = std::get_if<JVObject>(&value_);
  return object != nullptr && object->contains(key);
}

const JV* JV::property(std::string_view key) const {
  const auto& members = object();
  auto found = members.find(key);
  return found == members.end() ? nullptr : found->second.get();
}

// The cast is sound because this overload runs on a non-const node; only as_const added the const.
JV* JV::property(std::string_view key) { return const_cast<JV*>(std::as_const(*this).property(key)); }

const JV* JV::requiredProperty(std::string_view key) const {
  const JV* member = property(key);
  if (member == nullptr) throw JVError(fmt::format("Required property '{}' is missing.", key), this);
  return member;
}

JV* JV::requiredProperty(std::string_view key) {
  return const_cast<JV*>(std::as_const(*this).requiredProperty(key));
}

// The typed getters from here on differ only in the kind they ask for and in whether an absent key
// throws or gives null.
const JV* JV::booleanProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Boolean, true);
}
const JV* JV::numericProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Numeric, true);
}
const JV* JV::stringProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::String, true);
}
const JV* JV::arrayProperty(std::string_view key) const { return memberOfKind(*this, key, Expected::Array, true); }
const JV* JV::objectProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Object, true);
}
const JV* JV::optionalBooleanProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Boolean, false);
}
const JV* JV::optionalIntegerProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Integer, false);
}
const JV* JV::optionalNumericProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Numeric, false);
}
const JV* JV::optionalStringProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::String, false);
}
const JV* JV::optionalArrayProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Array, false);
}
const JV* JV::optionalObjectProperty(std::string_view key) const {
  return memberOfKind(*this, key, Expected::Object, false);
}

void JV::throwKindError(std::string_view key, Expected expected) const {
  // The member is looked up only when this node is an object; otherwise the error carries a null
  // member and valueAtFault falls back to the node.
  throw JVKindError(kindMessage(expected, key), this, type() == Type::Object ? property(key) : nullptr);
}

// Prefers the member of the wrong kind to the container that was asked for it. The cast gives null
// for a plain JVError, such as the one for a missing property.
const JV* valueAtFault(const JVError& error) {
  const auto* kind = dynamic_cast<const JVKindError*>(&error);
  return kind != nullptr && kind->member != nullptr ? kind->member : error.node;
}

// No null check is needed in these value getters, as the required getters throw when the key is
// absent.
bool JV::booleanPropertyValue(std::string_view key) const { return booleanProperty(key)->boolean(); }

// Asks for Numeric and not Integer, so what a number with a fraction yields is up to toLong().
long long JV::integerPropertyValue(std::string_view key) const { return numericProperty(key)->number().toLong(); }

// The reference points into the node and lasts only as long as its string is neither replaced nor
// destroyed.
const std::string& JV::stringPropertyValue(std::string_view key) const { return stringProperty(key)->string(); }

bool JV::isInteger() const { return type() == Type::Number && number().isInteger(); }

namespace {

// An array index as lookups read it: blanks, a sign, then digits up to the first other
// byte; "-" negates modulo 2^64. None without digits or beyond 2^64 - 1.
std::optional<std::uint64_t> lenientIndex(std::string_view token) {
  std::size_t at = 0;
  while (at < token.size() && ascii::isSpace(token[at])) ++at;
  bool negative = false;
  // Takes one sign at most, so "+-1" has no digits where they should start and gives none.
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) negative = token[at++] == '-';
  const std::size_t digitsStart = at;
  std::uint64_t value = 0;
  for (; at < token.size() && ascii::isDigit(token[at]); ++at) {
    const auto digit = static_cast<std::uint64_t>(token[at] - '0');
    // Tests before multiplying, so value never wraps. After 1844674407370955161 a digit 5 passes,
    // as (UINT64_MAX - 5) / 10 is that same number, and gives 2^64 - 1; a digit 6 lowers the limit
    // by one and gives none.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (at == digitsStart) return std::nullopt;
  // Unsigned subtraction wraps: "-1" becomes 2^64 - 1 and "-0" stays 0.
  return negative ? 0 - value : value;
}

}  // namespace

// One step of a lookup: an index into an array or a key of an object. A scalar has no children and
// gives null, as does a token that matches nothing.
JV* JV::child(std::string_view token, bool canonicalIndexes) const {
  if (const auto* array = std::get_if<JVArray>(&value_)) {
    const auto index = canonicalIndexes ? canonicalIndex(token) : lenientIndex(token);
    // The bounds check also turns away "-1", which lenientIndex reads as 2^64 - 1.
    return index && *index < array->size() ? (*array)[*index].get() : nullptr;
  }
  if (const auto* object = std::get_if<JVObject>(&value_)) {
    auto found = object->find(token);
    return found == object->end() ? nullptr : found->second.get();
  }
  return nullptr;
}

// Follows the tokens from this node and stops at the first that leads nowhere, giving null. With
// no tokens the result is this node. Array indexes are read leniently, so "+1" and "01" both find
// the second element.
const JV* JV::find(const JVPointer& pointer) const {
  const JV* node = this;
  for (const auto& token : pointer.tokens) {
    node = node->child(token, false);
    if (node == nullptr) break;
  }
  return node;
}

JV* JV::find(const JVPointer& pointer) { return const_cast<JV*>(std::as_const(*this).find(pointer)); }

const JV* JV::find(std::string_view pointerText) const { return find(JVPointer(pointerText)); }

namespace {

// A copy of a scalar made with its value at once, or null for a container. Most values
// below a copied container are scalars, and this spares each a null made first, queued and
// then changed.
std::unique_ptr<JV> scalarCopy(const JV& source) {
  // The copy carries the value alone; the source's pos is not taken over.
  switch (source.type()) {
    case JV::Type::Null: return std::make_unique<JV>();
    case JV::Type::Boolean: return std::make_unique<JV>(source.boolean());
    case JV::Type::Number: return std::make_unique<JV>(source.number());
    case JV::Type::String: return std::make_unique<JV>(std::string_view(source.string()));
    case JV::Type::Array:
    case JV::Type::Object: return nullptr;
  }
  ZARVANE_UNREACHABLE();
}

// The values left to copy and the copies to fill, last in first out. The first few wait in
// place: most copied values are small, and a block from the heap for each cost more than
// the copy.
class CopyQueue {
 public:
  using Entry = std::pair<const JV*, JV*>;

  bool empty() const { return held_ == 0 && spilled_.empty(); }
  void push(const JV* source, JV* copy) {
    // Entries spill only once all 16 places are taken, and pop empties spilled_ first, so the last
    // pushed is still the first out. The 17th entry goes to spilled_ and is the next one popped.
    if (spilled_.empty() && held_ < inPlace_.size()) {
      inPlace_[held_++] = {source, copy};
    } else {
      spilled_.emplace_back(source, copy);
    }
  }
  Entry pop() {
    if (!spilled_.empty()) {
      const Entry last = spilled_.back();
      spilled_.pop_back();
      return last;
    }
    // The caller must check empty() first, or held_ would wrap below zero.
    return inPlace_[--held_];
  }

 private:
  std::array<Entry, 16> inPlace_;
  std::size_t held_ = 0;
  std::vector<Entry> spilled_;
};

}  // namespace

// A scalar is made in one step; a container starts as a null node that cloneTo turns into the
// right kind and fills.
std::unique_ptr<JV> JV::clone() const {
  if (auto scalar = scalarCopy(*this)) {
    return scalar;
  }
  auto copy = std::make_unique<JV>();
  cloneTo(*copy);
  return copy;
}

void JV::cloneTo(JV& target) const {
  // A target inside this tree (or this node itself) would change what is being copied.
  for (const JV* node = &target; node != nullptr; node = node->parent_) {
    if (node == this) {
      // The intermediate copy lies outside the target's chain of parents, so this second call does
      // not come back here. Cloning the array [1,2] into itself thus gives [1,2,1,2].
      clone()->cloneTo(target);
      return;
    }
  }
  // A scalar is copied before the target changes (a copy may fail), then moved into place.
  auto placeScalar = [](JV& copy, auto value) {
    // Destroys the children without recursion before emplace drops the old container.
    copy.destroyChildren();
    copy.value_.template emplace<decltype(value)>(std::move(value));
  };
  // Copies one level of source into copy (keeping what the rules let copy keep) and
  // queues the containers below, so deep trees need no deep recursion.
  CopyQueue pending;
  auto copyLevel = [&pending, &placeScalar](const JV& source, JV& copy) {
    switch (source.type()) {
      case Type::Null: return placeScalar(copy, nullptr);
      case Type::Boolean: return placeScalar(copy, source.boolean());
      case Type::Number: return placeScalar(copy, source.number());
      case Type::String: return placeScalar(copy, source.string());
      case Type::Array: {
        copy.setArray();
        auto& elements = std::get<JVArray>(copy.value_);
        // The target may already hold elements, and the copies are added after them.
        elements.reserve(elements.size() + source.array().size());
        for (const auto& element : source.array()) {
          if (auto scalar = scalarCopy(*element)) {
            copy.add(std::move(scalar));
          } else {
            // The null holds the element's place, so the order of the array is right although the
            // containers are filled later, last one first. The queued pointer survives growth of
            // the array, since each node has its own allocation.
            pending.push(element.get(), copy.addNull());
          }
        }
        return;
      }
      case Type::Object: {
        copy.setObject();
        auto& members = std::get<JVObject>(copy.value_);
        // Nothing to add: the target is now an object, and keeps any members it already had.
        if (source.object().empty()) return;
        if (!members.empty()) {
          for (const auto& [key, value] : source.object()) {
            // The target may already have some of these keys, so each goes in by key; here scalars
            // are queued too and get their values later.
            pending.push(value.get(), copy.setNullProperty(key));
          }
          return;
        }
        // Into an empty object the source's members, unique and in key order, each go
        // last: no search, and room for all of them made at once.
        members.reserve(source.object().size());
        for (const auto& [key, value] : source.object()) {
          auto member = scalarCopy(*value);
          if (!member) {
            member = std::make_unique<JV>();
            // Queued before the move below, which hands over ownership but leaves the node at the
            // same address.
            pending.push(value.get(), member.get());
          }
          // Set by hand, because appendInKeyOrder is called directly and not through setProperty.
          member->parent_ = &copy;
          members.appendInKeyOrder(key, std::move(member));
        }
        return;
      }
    }
    ZARVANE_UNREACHABLE();
  };
  // Copies the top level, then the loop fills one queued node at a time, which may queue more. For
  // [[1],2] the first call writes a null and 2, and the loop turns that null into [1].
  copyLevel(*this, target);
  while (!pending.empty()) {
    auto [source, copy] = pending.pop();
    copyLevel(*source, *copy);
  }
}

}  // namespace zarvane::jv
