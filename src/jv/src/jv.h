#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/src/assertions.h"
#include "foundation/src/small_object_pool.h"
#include "jv/src/jv_object.h"
#include "jv/src/nesting_limit.h"
#include "jv/src/pos.h"
#include "number/src/number.h"

namespace zarvane::jv {

class JV;
class JVPointer;
namespace yaml {
class YAMLDocumentBuilder;
}

using JVArray = std::vector<std::unique_ptr<JV>>;

// Integers other than bool and characters; signed ones make signed numbers.
template <typename T>
concept IntegerArgument = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// One document value: null, boolean, number, string, array or object, with its source
// position. Containers own their children; every child knows its container, so a value's
// JSON Pointer is computed from the chain of containers instead of being stored.
class JV {
 public:
  // Equals the index of the alternative held in the value.
  enum class Type : std::int32_t { Null = 0, Boolean = 1, Number = 2, String = 3, Array = 4, Object = 5 };
  struct ArrayTag {};
  struct ObjectTag {};
  static constexpr ArrayTag Array{};
  static constexpr ObjectTag Object{};

  using Value = std::variant<std::nullptr_t, bool, number::Number, std::string, JVArray, JVObject>;

  JV() noexcept = default;
  explicit JV(std::nullptr_t) noexcept {}
  explicit JV(bool value) : value_(value) {}
  template <typename T>
    requires IntegerArgument<T>
  explicit JV(T value) : value_(numberOf(value)) {}
  explicit JV(double value);
  explicit JV(const number::Number& value);
  explicit JV(const char* text) : value_(std::string(text)) {}
  explicit JV(std::string_view text) : value_(std::string(text)) {}
  explicit JV(std::string text) : value_(std::move(text)) {}
  explicit JV(ArrayTag) : value_(JVArray()) {}
  explicit JV(ObjectTag) : value_(JVObject()) {}
  JV(const JV&) = delete;
  JV& operator=(const JV&) = delete;
  // The new node has no container; the children follow the value.
  JV(JV&& other) noexcept;
  JV& operator=(JV&&) = delete;
  ~JV();

  // Values take pooled memory: a document is made of a great many of them.
  static void* operator new(std::size_t size) { return allocatePooled(size); }
  static void operator delete(void* memory, std::size_t size) { freePooled(memory, size); }

  Pos pos;

  // Reading the value. The typed accessors raise std::bad_variant_access for another kind.
  Type type() const { return static_cast<Type>(value_.index()); }
  const Value& value() const { return value_; }
  bool boolean() const { return std::get<bool>(value_); }
  const number::Number& number() const { return std::get<number::Number>(value_); }
  const std::string& string() const { return std::get<std::string>(value_); }
  const JVArray& array() const { return std::get<JVArray>(value_); }
  const JVObject& object() const { return std::get<JVObject>(value_); }
  // The element at index; std::out_of_range past the end.
  JV* at(std::size_t index) const { return array().at(index).get(); }
  // The array or object holding this node, or null for a root.
  JV* parent() const { return parent_; }
  // The node's JSON Pointer from the root of its tree ("" for the root).
  std::string pointer() const;

  // Changing the value in place; the children go first, the position stays.
  void setNull();
  void setBoolean(bool value);
  void setString(std::string_view text);
  template <typename T>
    requires IntegerArgument<T>
  void setNumericValue(T value) {
    setNumericValue(numberOf(value));
  }
  void setNumericValue(double value);
  void setNumericValue(const number::Number& value);
  // An array (object) stays as it is, children included; another kind becomes empty.
  void setArray();
  void setObject();
  // Destroys the children of an array or object (an object's recorded key order stays);
  // a scalar is left unchanged.
  void clear();

  // Arrays: each appends and returns the new element.
  JV* add(std::unique_ptr<JV> node);
  JV* addNull();
  JV* addBool(bool value);
  template <typename T>
    requires IntegerArgument<T>
  JV* addInt(T value) {
    return addNumber(numberOf(value));
  }
  JV* addFloat(double value);
  JV* addNumber(const number::Number& value);
  JV* addString(std::string_view text);
  JV* addArray();
  JV* addObject();
  // The index must be below size().
  void removeAt(std::size_t index);

  // Objects: each stores a new member, destroying a value the key held, and returns it.
  JV* setProperty(std::string_view key, std::unique_ptr<JV> node);
  JV* setNullProperty(std::string_view key);
  JV* setBoolProperty(std::string_view key, bool value);
  JV* setIntProperty(std::string_view key, long long value);
  JV* setUIntProperty(std::string_view key, unsigned long long value);
  JV* setFloatProperty(std::string_view key, double value);
  JV* setNumberProperty(std::string_view key, const number::Number& value);
  JV* setStringProperty(std::string_view key, std::string_view text);
  JV* setArrayProperty(std::string_view key);
  JV* setObjectProperty(std::string_view key);
  // The number of members removed, 1 or 0.
  std::size_t removeProperty(std::string_view key);

  // Members of an array or object; 0 for a scalar.
  std::size_t size() const;
  // False for every kind but an object holding the key.
  bool hasProperty(std::string_view key) const;
  // The member, or null; the node must be an object.
  const JV* property(std::string_view key) const;
  JV* property(std::string_view key);
  // The member; JVError "Required property '{}' is missing." when absent.
  const JV* requiredProperty(std::string_view key) const;
  JV* requiredProperty(std::string_view key);
  // Required members of a kind; JVError naming the key for a missing member or another kind.
  const JV* booleanProperty(std::string_view key) const;
  const JV* numericProperty(std::string_view key) const;
  const JV* stringProperty(std::string_view key) const;
  const JV* arrayProperty(std::string_view key) const;
  const JV* objectProperty(std::string_view key) const;
  // Optional members: null when absent, JVError for another kind.
  const JV* optionalBooleanProperty(std::string_view key) const;
  const JV* optionalIntegerProperty(std::string_view key) const;
  const JV* optionalNumericProperty(std::string_view key) const;
  const JV* optionalStringProperty(std::string_view key) const;
  const JV* optionalArrayProperty(std::string_view key) const;
  const JV* optionalObjectProperty(std::string_view key) const;
  // What the typed member accessors expect of a member.
  enum class Expected { Boolean, Integer, Numeric, String, Array, Object };
  // Whether the value is of the expected kind.
  bool holds(Expected expected) const {
    switch (expected) {
      case Expected::Boolean: return type() == Type::Boolean;
      case Expected::Integer: return isInteger();
      case Expected::Numeric: return type() == Type::Number;
      case Expected::String: return type() == Type::String;
      case Expected::Array: return type() == Type::Array;
      case Expected::Object: return type() == Type::Object;
    }
    ZARVANE_UNREACHABLE();
  }
  // The check the typed accessors make, for a member under key that the caller found
  // itself: the member (null when absent), or JVError naming key for another kind.
  const JV* checkedMember(std::string_view key, const JV* member, Expected expected) const {
    if (member != nullptr && !member->holds(expected)) throwKindError(key, expected);
    return member;
  }
  bool booleanPropertyValue(std::string_view key) const;
  // The number as a signed 64-bit integer (number::Number::toLong and its errors).
  long long integerPropertyValue(std::string_view key) const;
  const std::string& stringPropertyValue(std::string_view key) const;
  // A number with an integral value.
  bool isInteger() const;

  // The node the pointer leads to from here, or null.
  const JV* find(const JVPointer& pointer) const;
  JV* find(const JVPointer& pointer);
  // Parses the text first; a bad text raises JVPointerError.
  const JV* find(std::string_view pointerText) const;

  // Deep copies of the value; a copy has no position and no recorded key order.
  std::unique_ptr<JV> clone() const;
  // Makes target hold a copy of this value: an array target keeps its elements and
  // gets copies appended, an object target keeps members that this object lacks.
  void cloneTo(JV& target) const;

  // Deep equality; numbers by value across kinds (1 equals 1.0).
  bool equal(const JV& other) const;
  // As equal, but two numbers (at this level only) are equal when their exact
  // difference is below 2^-52 in magnitude.
  bool equalCoalesceInt(const JV& other) const;
  // Equal values hash alike.
  std::uint64_t hash() const;

 private:
  friend class JVDoc;
  friend class DefaultHandler;
  friend class yaml::YAMLDocumentBuilder;

  template <typename T>
  static number::Number numberOf(T value) {
    if constexpr (std::signed_integral<T>) {
      return number::Number(static_cast<long long>(value));
    } else {
      return number::Number(static_cast<unsigned long long>(value));
    }
  }

  [[noreturn]] void throwKindError(std::string_view key, Expected expected) const;
  // Takes node as a child of this container.
  JV* adopt(std::unique_ptr<JV>& slot, std::unique_ptr<JV> node);
  JV* addElement(std::unique_ptr<JV> node);
  JV* storeMember(std::string_view key, std::unique_ptr<JV> node);
  // Replaces the value after destroying the children.
  void replaceValue(Value value);
  // Destroys the children of an array or object without recursion.
  void destroyChildren();
  // A reader collects the children of open containers in shared lists and hands each
  // container its children, from first on, when it ends (JVObject::takeRead: the index of
  // a repeated key refused).
  void takeReadElements(JVArray& read, std::size_t first);
  std::optional<std::size_t> takeReadMembers(std::vector<JVObject::Member>& read, std::size_t first);
  // The member under token, or the element a token names: canonicalIndexes takes only
  // indexes as pointer texts write them, otherwise as lookups read them (a sign, trailing text).
  JV* child(std::string_view token, bool canonicalIndexes) const;
  // The key or index under which child sits in this container, appended as one token.
  void appendChildToken(std::string& out, const JV& child) const;

  JV* parent_ = nullptr;
  Value value_;
};

// The word of a kind: "null", "boolean", "number", "string", "array" or "object".
const char* jvNodeType(JV::Type type);

// A missing member or a member of the wrong kind; node is the value the error is about
// (it may be null), so that callers can report its position.
class JVError : public std::runtime_error {
 public:
  // A NUL in the message (a key quoted from a document) is written as \u0000, for it is
  // printed as a text that ends at its first NUL.
  JVError(const std::string& message, const JV* node);

  const JV* node;
};

}  // namespace zarvane::jv
