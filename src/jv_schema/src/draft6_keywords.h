/*
 * Declares the checks for "const", the four numeric bounds, "contains" with its count limits, and
 * "propertyNames". The keywords take what they need from the schema at construction and are later
 * asked through const methods, so checking a value does not change them. The four bounds share one
 * base class that tests an accepted set of comparison orders, and they differ only in their
 * template arguments. "contains" is built from the whole schema object because it depends on
 * several members, and it can leave the indices of matching items behind as an annotation.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "jv_schema/src/uniform_keyword.h"
#include "number/src/number.h"

namespace zarvane::jv::schema::draft6 {

class ConstKeyword : public UniformKeyword<ConstKeyword> {
 public:
  static constexpr const char* name = "const";
  // The clone gives the keyword its own copy of the expected value, so it does not rely on the
  // schema document staying alive.
  ConstKeyword(const std::shared_ptr<SchemaContext>&, const JV* value) : expected(value->clone()) {}
  bool validate(const JV* value, JVValidationResult& result) const override;
  // Equality alone decides, so the other two arguments are ignored. The answer is one of two
  // extremes, and OtherValue ends the search in JVSchema::kindRefusal.
  KindRefusal kindRefusal(const JV* value, bool, unsigned) const override {
    return expected->equalCoalesceInt(*value) ? KindRefusal::None : KindRefusal::OtherValue;
  }

 private:
  std::unique_ptr<JV> expected;
};

// A numeric bound of its own ("minimum", "maximum", "exclusiveMinimum",
// "exclusiveMaximum").
class NumberLimitKeyword : public JVKeyword {
 public:
  bool validate(const JV* value, JVValidationResult& result) const override;

 protected:
  // `accepted` has bit (order + 1) set for each accepted order of value against bound.
  NumberLimitKeyword(const char* keyword, const char* issueMessage, const JV* bound, unsigned accepted)
      : keyword(keyword), issueMessage(issueMessage), bound(numberOf(bound)), accepted(accepted) {}

 private:
  // Both texts are kept as bare pointers, so whatever a subclass passes must outlive the keyword.
  // The arrays in texts have static storage and meet this.
  const char* keyword;
  const char* issueMessage;
  number::Number bound;
  // Order -1 maps to bit 0, order 0 to bit 1 and order 1 to bit 2. For "minimum": 5 the mask is
  // equal | above = 6: the value 5 has order 0, whose bit 2 is in the mask, while 4 has order -1,
  // whose bit 1 is not.
  unsigned accepted;
};

// A string literal cannot be a template argument of pointer type, so the name and message must be
// named arrays with static storage.
template <const char* Name, const char* IssueMessage, unsigned Accepted>
class NumberLimit : public UniformKeyword<NumberLimit<Name, IssueMessage, Accepted>, NumberLimitKeyword> {
 public:
  static constexpr const char* name = Name;
  NumberLimit(const std::shared_ptr<SchemaContext>&, const JV* value)
      : UniformKeyword<NumberLimit, NumberLimitKeyword>(Name, IssueMessage, value, Accepted) {}
};

namespace texts {
// As inline variables these arrays have one address across the program, so an alias such as
// MinimumKeyword is the same type in every file that includes this header.
inline constexpr char minimum[] = "minimum", maximum[] = "maximum", exclusiveMinimum[] = "exclusiveMinimum",
                      exclusiveMaximum[] = "exclusiveMaximum";
inline constexpr char belowMinimum[] = "value is less than minimum", aboveMaximum[] = "value is greater than maximum",
                      notAboveMinimum[] = "value is not greater than exclusiveMinimum",
                      notBelowMaximum[] = "value is not less than exclusiveMaximum";
}  // namespace texts
// The values follow from 1 << (order + 1) and must stay in step with the mask described at
// NumberLimitKeyword.
inline constexpr unsigned below = 1, equal = 2, above = 4;
using MinimumKeyword = NumberLimit<texts::minimum, texts::belowMinimum, equal | above>;
using MaximumKeyword = NumberLimit<texts::maximum, texts::aboveMaximum, below | equal>;
using ExclusiveMinimumKeyword = NumberLimit<texts::exclusiveMinimum, texts::notAboveMinimum, above>;
using ExclusiveMaximumKeyword = NumberLimit<texts::exclusiveMaximum, texts::notBelowMaximum, below>;

// The indices of the items of one array that matched "contains".
class ContainsAnnotation : public JVAnnotation {
 public:
  explicit ContainsAnnotation(std::vector<std::uint64_t> indices) : indices(std::move(indices)) {}
  static void set(JVValidationResult& result, const JV* array, std::vector<std::uint64_t>&& indices);

  std::vector<std::uint64_t> indices;
};

// "contains" with "minContains" and "maxContains", which bound how many items match.
// Where `marksMatches` (draft 2020-12), the matching items count as evaluated for
// "unevaluatedItems".
class ContainsKeywordGroup : public JVKeyword {
 public:
  // Draft7Dialect leaves out the last argument and so relies on the default of false.
  static void maybeCreate(const std::shared_ptr<SchemaContext>& context, KeywordList& keywords,
                          const JV* schemaObject, bool marksMatches = false);
  ContainsKeywordGroup(const std::shared_ptr<SchemaContext>& context, const JV* schemaObject, bool marksMatches);
  bool validate(const JV* value, JVValidationResult& result) const override;

 private:
  // Stores the indices of the matching items and answers how many there are.
  std::size_t countMatches(const JV* array, JVValidationResult& result) const;

  std::unique_ptr<JVSchema> contains;
  // An empty optional keeps an absent limit distinct from a limit of 0.
  std::optional<number::Number> minContains;
  std::optional<number::Number> maxContains;
  bool marksMatches;
};

class PropertyNamesKeyword : public UniformKeyword<PropertyNamesKeyword, SubSchemaKeyword> {
 public:
  static constexpr const char* name = "propertyNames";
  using UniformKeyword::UniformKeyword;
  bool validate(const JV* value, JVValidationResult& result) const override;
};

}  // namespace zarvane::jv::schema::draft6
