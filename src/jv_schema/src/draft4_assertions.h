/*
 * Declares the keywords that judge a value without subschemas, and the two helpers for reading
 * name lists and patterns that other keywords share. A constructor parses the schema's member into
 * private fields, and the const validate() only reads them, so one compiled keyword can serve many
 * values. Keywords that need just their own member derive from UniformKeyword and supply a name
 * and a constructor of context and value. Those that need more, a second member or the
 * strict-format flag, have a maybeCreate of their own. The six size limits are one template over a
 * common base.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/src/ecma_script_regex.h"
#include "jv_schema/src/uniform_keyword.h"
#include "number/src/number.h"

namespace zarvane::jv::schema::draft4 {

// "type": the kinds a value may have, held as one bit per type name.
class TypeKeyword : public UniformKeyword<TypeKeyword> {
 public:
  static constexpr const char* name = "type";
  TypeKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  // A union of typeBit() values; while it is 0, nothing is accepted.
  unsigned allowed = 0;
};

// "format": checked only when the dialect was created in strict-format mode.
class FormatKeyword : public JVKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject, bool strictFormat);
  FormatKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value, bool strictFormat);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  std::string format;  // empty when the name is not a known format
  // When false, validate() accepts the value before looking for a validator.
  bool checked;
};

// "enum": the value must equal one of the listed ones, whatever its kind.
class EnumKeyword : public UniformKeyword<EnumKeyword> {
 public:
  static constexpr const char* name = "enum";
  EnumKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;
  // An enum of one value names the one value its schema is written for.
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;

 private:
  // The number of entries matters beyond the search: kindRefusal() speaks only when there is
  // exactly one.
  std::vector<std::unique_ptr<JV>> allowed;
};

// "minimum" with "exclusiveMinimum", "maximum" with "exclusiveMaximum".
class NumberBoundKeyword : public JVKeyword {
 public:
  bool validate(const JV* value, JVValidationResult& result) const override;

 protected:
  // Protected, so that a bound is made through the two classes below, which fix the direction.
  // exclusive may be null; createNumberBound makes no keyword when the bound is missing.
  NumberBoundKeyword(const JV* bound, const JV* exclusive, bool lower);

 private:
  number::Number bound;
  // Whether a value equal to the bound is refused as well.
  bool exclusive;
  // True for a minimum, false for a maximum; it selects the comparison as well as the keyword and
  // text of the issue.
  bool lower;
};

// Adds only the direction to the base. It has its own maybeCreate because it is built from two
// members of the schema object, the bound and its exclusive flag.
class MinimumKeyword : public NumberBoundKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  MinimumKeyword(const JV* bound, const JV* exclusive) : NumberBoundKeyword(bound, exclusive, true) {}
};

// The counterpart for the upper end, with lower passed as false.
class MaximumKeyword : public NumberBoundKeyword {
 public:
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject);
  MaximumKeyword(const JV* bound, const JV* exclusive) : NumberBoundKeyword(bound, exclusive, false) {}
};

// "multipleOf": concerns numbers only, and a divisor that is not a number is an error of the
// schema.
class MultipleOfKeyword : public UniformKeyword<MultipleOfKeyword> {
 public:
  static constexpr const char* name = "multipleOf";
  MultipleOfKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  // Kept as a Number, so the test is left to that type and does not go through a floating-point
  // remainder here.
  number::Number divisor;
};

// The keywords that bound a count: code points of a string, items of an array, members
// of an object.
class CountBoundKeyword : public JVKeyword {
 public:
  bool validate(const JV* value, JVValidationResult& result) const override;

 protected:
  // The two messages serve different moments: the first is thrown while the schema is compiled, if
  // the bound is below zero; the second goes into the issue when a value breaks the limit.
  CountBoundKeyword(const char* keyword, const JV* bound, JV::Type kind, bool lower,
                    const char* negativeBoundMessage, const char* issueMessage);

 private:
  // This and issueMessage are stored as bare pointers and not copied, so they must point to text
  // that outlives the keyword, as the constants in texts do.
  const char* keyword;
  number::Number bound;
  // Values of any other kind pass; String also switches the count from size() to code points.
  JV::Type kind;
  bool lower;
  const char* issueMessage;
};

// A count keyword of the given name, kind, direction and texts.
template <const char* Name, JV::Type Kind, bool Lower, const char* NegativeBoundMessage, const char* IssueMessage>
class CountKeyword : public UniformKeyword<CountKeyword<Name, Kind, Lower, NegativeBoundMessage, IssueMessage>,
                                           CountBoundKeyword> {
 public:
  // Repeats the template argument as a member, the form in which the other uniform keywords give
  // their names.
  static constexpr const char* name = Name;
  CountKeyword(const std::shared_ptr<SchemaContext>&, const JV* value)
      : UniformKeyword<CountKeyword, CountBoundKeyword>(Name, value, Kind, Lower, NegativeBoundMessage,
                                                        IssueMessage) {}
};

namespace texts {
// Named arrays rather than literals, because a string literal cannot be a template argument in
// C++; a constant with static storage can, and CountKeyword takes its texts that way.
inline constexpr char minLength[] = "minLength", maxLength[] = "maxLength", minItems[] = "minItems",
                      maxItems[] = "maxItems", minProperties[] = "minProperties",
                      maxProperties[] = "maxProperties";
inline constexpr char minLengthNegative[] = "minLength value cannot be negative",
                      maxLengthNegative[] = "maxLength value cannot be negative",
                      minItemsNegative[] = "minItems value cannot be negative",
                      maxItemsNegative[] = "maxItems cannot be negative",
                      minPropertiesNegative[] = "minProperties value cannot be negative",
                      maxPropertiesNegative[] = "maxProperties value cannot be negative";
inline constexpr char stringTooShort[] = "string is too short", stringTooLong[] = "string is too long",
                      arrayTooShort[] = "array is too short", arrayTooLong[] = "array is too long",
                      tooFewProperties[] = "object has too few properties",
                      tooManyProperties[] = "object has too many properties";
}  // namespace texts

using MinLengthKeyword =
    CountKeyword<texts::minLength, JV::Type::String, true, texts::minLengthNegative, texts::stringTooShort>;
using MaxLengthKeyword =
    CountKeyword<texts::maxLength, JV::Type::String, false, texts::maxLengthNegative, texts::stringTooLong>;
using MinItemsKeyword =
    CountKeyword<texts::minItems, JV::Type::Array, true, texts::minItemsNegative, texts::arrayTooShort>;
using MaxItemsKeyword =
    CountKeyword<texts::maxItems, JV::Type::Array, false, texts::maxItemsNegative, texts::arrayTooLong>;
using MinPropertiesKeyword = CountKeyword<texts::minProperties, JV::Type::Object, true,
                                          texts::minPropertiesNegative, texts::tooFewProperties>;
using MaxPropertiesKeyword = CountKeyword<texts::maxProperties, JV::Type::Object, false,
                                          texts::maxPropertiesNegative, texts::tooManyProperties>;

// "pattern": the match may lie anywhere in the string, so "b" accepts "abc" unless the pattern has
// anchors. Values that are not strings pass.
class PatternKeyword : public UniformKeyword<PatternKeyword> {
 public:
  static constexpr const char* name = "pattern";
  PatternKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  // Compiled once in the constructor, so an invalid pattern shows up when the schema is compiled
  // and not at the first string.
  EcmaScriptRegex expression;
};

class UniqueItemsKeyword : public UniformKeyword<UniqueItemsKeyword> {
 public:
  static constexpr const char* name = "uniqueItems";
  UniqueItemsKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  // Has no default, but the constructor either sets it or throws. With false the keyword accepts
  // every array.
  bool unique;
};

// "required": names that an object must have; values of other kinds pass.
class RequiredKeyword : public UniformKeyword<RequiredKeyword> {
 public:
  static constexpr const char* name = "required";
  RequiredKeyword(const std::shared_ptr<SchemaContext>& context, const JV* value);
  bool validate(const JV* value, JVValidationResult& result) const override;
  KindRefusal kindRefusal(const JV* value, bool members, unsigned steps) const override;

 private:
  // A set, so a name listed twice is reported once, and issues come in the order of the names
  // rather than of the schema's list.
  std::set<std::string> names;
};

// The texts of an array of strings; an element of another kind is an error carrying it.
std::vector<std::string> readNames(const JV* array, const char* notStringMessage);

// Compiles a pattern as written in a schema; an invalid one is an error of the schema
// carrying the pattern value.
EcmaScriptRegex compilePattern(const std::string& pattern, const JV* value);

}  // namespace zarvane::jv::schema::draft4
