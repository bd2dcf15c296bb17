/*
 * Checks a value against the limits a schema states directly, without subschemas: its type,
 * format, allowed values, numeric range, size, pattern, uniqueness and required members.
 * Constructors turn the schema's JSON into bits, numbers, sets or compiled expressions, and throw
 * when the schema itself is malformed. validate() then only reads those fields, and reports a
 * mismatch as an issue and a false return rather than an exception. Apart from type and enum, the
 * checks let a value of a kind they do not concern pass. kindRefusal() is a separate question that
 * adds no issues.
 */
#include "jv_schema/src/draft4_assertions.h"

#include <optional>
#include <unordered_map>
#include <variant>

#include <fmt/format.h>

#include "foundation/src/utf8.h"
#include "jv_schema/src/format_checks.h"

namespace zarvane::jv::schema::draft4 {
namespace {

// The bit is the name's place in the list: "null" is 1, "integer" 4, "number" 8 and "object" 64.
// Zero means an unknown name, which parseTypeName turns into an error. constexpr lets the same
// function serve for the literal names in validate().
constexpr unsigned typeBit(std::string_view name) {
  constexpr std::string_view names[] = {"null", "boolean", "integer", "number", "string", "array", "object"};
  for (unsigned i = 0; i < std::size(names); ++i)
    if (names[i] == name) return 1u << i;
  return 0;
}

// The number of code points of a UTF-8 text, or nothing when it is not valid UTF-8.
std::optional<std::uint64_t> codePointCount(const std::string& text) {
  try {
    return static_cast<std::uint64_t>(utf8Length(text));
  } catch (const std::runtime_error&) {  // not UTF-8: the keyword reports it
    return std::nullopt;
  }
}

unsigned parseTypeName(const JV* name) {
  if (kindOf(name) != JV::Type::String) throw JVError("type array must contain only strings", name);
  unsigned bit = typeBit(textOf(name));
  if (bit == 0) throw std::runtime_error("Unknown type: " + textOf(name));
  return bit;
}

}  // namespace

TypeKeyword::TypeKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  switch (kindOf(value)) {
    case JV::Type::String:
      allowed = parseTypeName(value);
      break;
    case JV::Type::Array:
      // Names are combined with OR, so repeating one changes nothing: ["string", "null"] gives 16
      // | 1 = 17. An empty array leaves 0, which accepts no value.
      for (std::size_t i = 0; i < value->size(); ++i) allowed |= parseTypeName(elementAt(value, i));
      break;
    default:
      throw JVError("type must be a string or an array", value);
  }
}

bool TypeKeyword::validate(const JV* value, JVValidationResult& result) const {
  bool accepted = false;
  switch (kindOf(value)) {
    case JV::Type::Null: accepted = allowed & typeBit("null"); break;
    case JV::Type::Boolean: accepted = allowed & typeBit("boolean"); break;
    case JV::Type::Number:
      // "number" takes any number, while "integer" alone depends on the value and not just its
      // kind: 3 passes and 3.5 does not. With both named, the wider one decides.
      accepted = (allowed & typeBit("number")) || ((allowed & typeBit("integer")) && numberOf(value).isInteger());
      break;
    case JV::Type::String: accepted = allowed & typeBit("string"); break;
    case JV::Type::Array: accepted = allowed & typeBit("array"); break;
    case JV::Type::Object: accepted = allowed & typeBit("object"); break;
  }
  if (!accepted) result.addIssue(name, "type mismatch", value);
  return accepted;
}

void FormatKeyword::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                const JV* schemaObject, bool strictFormat) {
  const JV* member = schemaObject->property("format");
  if (!member) return;
  ContextPushHelper segment(context, "format");
  keywords.push_back(std::make_unique<FormatKeyword>(context, member, strictFormat));
}

FormatKeyword::FormatKeyword(const std::shared_ptr<SchemaContext>&, const JV* value, bool strictFormat)
    : checked(strictFormat) {
  // An unknown name is not an error of the schema; the format just stays unset.
  if (isKnownFormat(textOf(value))) format = textOf(value);
}

bool FormatKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (!checked) return true;
  // The lookup uses the kind as well as the name, so a value of a kind for which the format has no
  // validator passes.
  const FormatValidator* validator = findFormatValidator(format, kindOf(value));
  if (!validator || validator->check(value)) return true;
  result.addIssue("format", fmt::format("Value is not a valid {}", format), value);
  return false;
}

EnumKeyword::EnumKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  if (kindOf(value) != JV::Type::Array) throw std::bad_variant_access();
  allowed.reserve(value->size());
  // The clones are owned here, so that validation does not reach back into the schema document for
  // them.
  for (std::size_t i = 0; i < value->size(); ++i) allowed.push_back(elementAt(value, i)->clone());
}

KindRefusal EnumKeyword::kindRefusal(const JV* value, bool, unsigned) const {
  // Only a single allowed value identifies what the schema is for. With several, or with none, the
  // answer is None even where validate() would fail. The comparison has to be the one validate()
  // uses, or the two could disagree about the same value.
  return allowed.size() == 1 && !allowed.front()->equalCoalesceInt(*value) ? KindRefusal::OtherValue
                                                                          : KindRefusal::None;
}

bool EnumKeyword::validate(const JV* value, JVValidationResult& result) const {
  for (const auto& candidate : allowed)
    if (candidate->equalCoalesceInt(*value)) return true;
  result.addIssue(name, "Value is not one of the allowed values", value);
  return false;
}

NumberBoundKeyword::NumberBoundKeyword(const JV* bound, const JV* exclusive, bool lower)
    : bound(numberOf(bound)), exclusive(exclusive && booleanOf(exclusive)), lower(lower) {}

bool NumberBoundKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Number) return true;
  const int order = numberOf(value).compare(bound);
  // order is the value against the bound. With a minimum of 5, the value 4 gives a negative order
  // and is outside; 5 gives 0 and is outside only when the bound is exclusive.
  const bool outside = lower ? (order < 0 || (exclusive && order == 0)) : (order == 1 || (exclusive && order == 0));
  if (outside) {
    result.addIssue(lower ? "minimum" : "maximum",
                    lower ? "value is less than minimum" : "value is greater than maximum", value);
  }
  return !outside;
}

namespace {
template <class Keyword>
void createNumberBound(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                       const JV* schemaObject, const char* boundName, const char* exclusiveName) {
  const JV* bound = schemaObject->property(boundName);
  // The exclusive member only modifies a bound: "exclusiveMinimum" without "minimum" creates no
  // keyword.
  if (!bound) return;
  ContextPushHelper segment(context, boundName);
  keywords.push_back(std::make_unique<Keyword>(bound, schemaObject->property(exclusiveName)));
}
}  // namespace

void MinimumKeyword::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                 const JV* schemaObject) {
  createNumberBound<MinimumKeyword>(context, keywords, schemaObject, "minimum", "exclusiveMinimum");
}

void MaximumKeyword::maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                                 const JV* schemaObject) {
  createNumberBound<MaximumKeyword>(context, keywords, schemaObject, "maximum", "exclusiveMaximum");
}

MultipleOfKeyword::MultipleOfKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  if (kindOf(value) != JV::Type::Number) throw JVError("multipleOf value must be a number", value);
  divisor = numberOf(value);
}

bool MultipleOfKeyword::validate(const JV* value, JVValidationResult& result) const {
  // The kind test must come first, since numberOf is meant for numbers; other kinds pass.
  if (kindOf(value) != JV::Type::Number || numberOf(value).isMultipleOf(divisor)) return true;
  result.addIssue(name, "Value is not a multiple of " + divisor.string(), value);
  return false;
}

CountBoundKeyword::CountBoundKeyword(const char* keyword, const JV* bound, JV::Type kind, bool lower,
                                     const char* negativeBoundMessage, const char* issueMessage)
    : keyword(keyword), bound(numberOf(bound)), kind(kind), lower(lower), issueMessage(issueMessage) {
  // this-> picks the parsed number; the plain name is the constructor's parameter, the JSON value
  // that the error carries.
  if (this->bound.compare(0LL) < 0) throw JVError(negativeBoundMessage, bound);
}

bool CountBoundKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != kind) return true;
  std::uint64_t count = value->size();
  if (kind == JV::Type::String) {
    // Length is counted in code points, not bytes: "é" takes two bytes in UTF-8 and counts as 1.
    // Text that is not valid UTF-8 has no such count, so it fails a minimum and a maximum alike.
    auto codePoints = codePointCount(textOf(value));
    if (!codePoints) {
      result.addIssue(keyword, "string is not valid UTF-8", value);
      return false;
    }
    count = *codePoints;
  }
  // The bound is on the left here, the reverse of NumberBoundKeyword. A minimum of 3 against a
  // count of 2 gives 1 and is too short; a maximum of 3 against 4 gives a negative order and is
  // too long.
  const int order = bound.compare(static_cast<unsigned long long>(count));
  const bool outside = lower ? order == 1 : order < 0;
  if (outside) result.addIssue(keyword, issueMessage, value);
  return !outside;
}

EcmaScriptRegex compilePattern(const std::string& pattern, const JV* value) {
  try {
    return EcmaScriptRegex(pattern);
  } catch (const InvalidPatternError& error) {
    // Translated so that the error points at the place in the schema, which the regex library
    // knows nothing about.
    throw JVError(error.what(), value);
  }
}

PatternKeyword::PatternKeyword(const std::shared_ptr<SchemaContext>&, const JV* value)
    : expression(compilePattern(textOf(value), value)) {}

bool PatternKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::String) return true;
  try {
    if (expression.search(textOf(value))) return true;
    result.addIssue(name, "string does not match pattern", value);
  } catch (const PatternTooComplexError& error) {
    result.addIssue(name, fmt::format("string cannot be matched against pattern: {}", error.what()), value);
  }
  return false;
}

UniqueItemsKeyword::UniqueItemsKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  if (kindOf(value) != JV::Type::Boolean) throw JVError("uniqueItems value must be a boolean", value);
  unique = booleanOf(value);
}

bool UniqueItemsKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (!unique || kindOf(value) != JV::Type::Array) return true;
  // Items are found again by hash (equal values hash alike), not by comparing every pair.
  std::unordered_multimap<std::uint64_t, const JV*> seen;
  seen.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    const JV* item = elementAt(value, i);
    const std::uint64_t hash = item->hash();
    auto [first, last] = seen.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
      // Equal hashes do not prove equal items, so every candidate is compared. In [1, 2, 1] the
      // third item finds the first under its hash. The first duplicate ends the search, so an
      // array gets at most one issue from this keyword.
      if (candidate->second->equal(*item)) {
        result.addIssue(name, "array has duplicate items", value);
        return false;
      }
    }
    // Added after the search, or the item would find itself. The map holds plain pointers into the
    // array, which live as long as the value does.
    seen.emplace(hash, item);
  }
  return true;
}

std::vector<std::string> readNames(const JV* array, const char* notStringMessage) {
  // A value that is not an array and an element that is not a string raise different exceptions;
  // only the second carries the message and the element. Order and repetitions are kept for the
  // caller.
  if (kindOf(array) != JV::Type::Array) throw std::bad_variant_access();
  std::vector<std::string> names;
  names.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const JV* name = elementAt(array, i);
    if (kindOf(name) != JV::Type::String) throw JVError(notStringMessage, name);
    names.push_back(textOf(name));
  }
  return names;
}

RequiredKeyword::RequiredKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) {
  std::vector<std::string> list = readNames(value, "required array must contain only strings");
  names.insert(list.begin(), list.end());
}

KindRefusal RequiredKeyword::kindRefusal(const JV* value, bool members, unsigned) const {
  if (!members || kindOf(value) != JV::Type::Object) return KindRefusal::None;
  // One missing name is enough for the answer, so this stops early, unlike validate(), which
  // reports each missing name.
  for (const std::string& name : names)
    if (!value->hasProperty(name)) return KindRefusal::MissingMember;
  return KindRefusal::None;
}

bool RequiredKeyword::validate(const JV* value, JVValidationResult& result) const {
  if (kindOf(value) != JV::Type::Object) return true;
  bool complete = true;
  for (const std::string& name : names) {
    if (!value->hasProperty(name)) {
      // The class name is needed because the loop variable hides the keyword's own name.
      result.addIssue(RequiredKeyword::name, fmt::format("Required property '{}' is missing", name), value);
      complete = false;
    }
  }
  return complete;
}

}  // namespace zarvane::jv::schema::draft4
