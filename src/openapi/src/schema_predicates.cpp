#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/node_type.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/schema_pattern.h"

namespace zarvane::openapi {

// Works out and keeps the answers of Schema::isTruthy and Schema::isFalsy. An answer stays
// valid until the model changes; a schema asked again while its own answer is being worked
// out (a recursive structure) answers false, which ends the descent.
class SchemaAnswers {
 public:
  static bool truthy(const Schema& schema) { return answer(schema, truthyQuestion); }
  static bool falsy(const Schema& schema) { return answer(schema, falsyQuestion); }

 private:
  struct Question {
    std::uint8_t known;
    std::uint8_t value;
    std::uint8_t busy;
    bool (*work)(const Schema&);
  };

  static bool answer(const Schema& schema, const Question& question);
  static bool workTruthy(const Schema& schema);
  static bool workFalsy(const Schema& schema);

  static constexpr Question truthyQuestion{1, 2, 4, &SchemaAnswers::workTruthy};
  static constexpr Question falsyQuestion{8, 16, 32, &SchemaAnswers::workFalsy};
  // Deeper chains of distinct schemas (only input built to be hostile has them) answer
  // false rather than risk the stack.
  static constexpr int maxDepth = 1000;
  static inline int depth = 0;
};

namespace {

const Schema* resolved(const Node* place) { return resolveAs<const Schema>(place); }

// An absent place, or one whose reference lost its target, passes.
bool absentOrTruthy(const Node* place) {
  const Schema* schema = resolved(place);
  return !schema || schema->isTruthy();
}

bool presentAndFalsy(const Node* place) {
  const Schema* schema = resolved(place);
  return schema && schema->isFalsy();
}

bool allTruthy(const NodeList& list) {
  return std::all_of(list.begin(), list.end(), [](const auto& entry) { return absentOrTruthy(entry.get()); });
}

bool allTruthy(const NodeMap& map) {
  return std::all_of(map.begin(), map.end(), [](const auto& entry) { return absentOrTruthy(entry.second.get()); });
}

bool anyFalsy(const NodeList& list) {
  return std::any_of(list.begin(), list.end(), [](const auto& entry) { return presentAndFalsy(entry.get()); });
}

// Empty, or at least one member truthy.
bool emptyOrSomeTruthy(const NodeList& list) {
  return list.empty() || std::any_of(list.begin(), list.end(), [](const auto& entry) {
           const Schema* schema = resolved(entry.get());
           return schema && schema->isTruthy();
         });
}

// Members, all of them falsy.
bool nonEmptyAllFalsy(const NodeList& list) {
  return !list.empty() &&
         std::all_of(list.begin(), list.end(), [](const auto& entry) { return presentAndFalsy(entry.get()); });
}

bool greater(const std::optional<std::uint64_t>& low, const std::optional<std::uint64_t>& high) {
  return low && high && *low > *high;
}

bool zeroOrAbsent(const std::optional<std::uint64_t>& count) { return !count || *count == 0; }

// The keyword group of a type applies unless the schema holds exactly one other type.
bool gateOpen(const Schema& schema, SchemaType type) { return schema.typeCount() != 1 || schema.typeAt(0) == type; }

bool onlyNumericTypes(const Schema& schema) {
  if (schema.typeCount() == 0) {
    return false;
  }
  for (std::uint32_t index = 0; index < schema.typeCount(); ++index) {
    const SchemaType type = schema.typeAt(index);
    if (type != SchemaType::Number && type != SchemaType::Integer) {
      return false;
    }
  }
  return true;
}

bool numbersImpossible(const Schema& schema) {
  if (!onlyNumericTypes(schema)) {
    return false;
  }
  const auto minimum = schema.effectiveMinimum();
  const auto maximum = schema.effectiveMaximum();
  if (!minimum || !maximum) {
    return false;
  }
  const int order = maximum->value.compare(minimum->value);
  return order < 0 || (order == 0 && maximum->exclusive && !minimum->exclusive);
}

bool stringsImpossible(const Schema& schema) {
  return gateOpen(schema, SchemaType::String) &&
         (greater(schema.minLength(), schema.maxLength()) || presentAndFalsy(schema.contentSchemaNode()));
}

// A falsy "items", "prefixItems" entry or "unevaluatedItems" forbids only arrays that reach
// it: an empty array still passes.
bool arraysImpossible(const Schema& schema) {
  return gateOpen(schema, SchemaType::Array) &&
         (greater(schema.minItems(), schema.maxItems()) || presentAndFalsy(schema.containsNode()) ||
          greater(schema.minContains(), schema.maxContains()));
}

// A falsy "patternProperties" entry whose expression matches a whole required name.
bool requiredNameForbiddenByPattern(const Schema& schema, const std::vector<std::string>& requiredNames) {
  if (requiredNames.empty()) {
    return false;
  }
  for (const auto& [pattern, place] : schema.patternProperties()) {
    if (!presentAndFalsy(place.get())) {
      continue;
    }
    const auto expression = compileSchemaPattern(pattern);
    if (!expression) {
      continue;
    }
    for (const std::string& name : requiredNames) {
      if (matchesWholeText(*expression, name)) {
        return true;
      }
    }
  }
  return false;
}

// Some entry under a required name is falsy.
bool requiredEntryFalsy(const NodeMap& entries, const std::vector<std::string>& requiredNames) {
  for (const auto& [name, place] : entries) {
    if (std::binary_search(requiredNames.begin(), requiredNames.end(), name) && presentAndFalsy(place.get())) {
      return true;
    }
  }
  return false;
}

bool objectsImpossible(const Schema& schema) {
  if (!gateOpen(schema, SchemaType::Object)) {
    return false;
  }
  if (greater(schema.minProperties(), schema.maxProperties())) {
    return true;
  }
  if (const Schema* names = resolved(schema.propertyNamesNode())) {
    if (names->isFalsy() || (names->typeCount() > 0 && !names->hasType(SchemaType::String))) {
      return true;
    }
  }
  // Sorted once, so that large schemas are not searched once per property.
  std::vector<std::string> requiredNames = schema.required();
  std::sort(requiredNames.begin(), requiredNames.end());
  return requiredEntryFalsy(schema.properties(), requiredNames) ||
         requiredNameForbiddenByPattern(schema, requiredNames) ||
         requiredEntryFalsy(schema.dependentSchemas(), requiredNames);
}

bool conditionImpossible(const Schema& schema) {
  const Schema* condition = resolved(schema.ifNode());
  if (!condition) {
    return false;
  }
  if (condition->isTruthy()) {
    return presentAndFalsy(schema.thenNode());
  }
  if (condition->isFalsy()) {
    return presentAndFalsy(schema.elseNode());
  }
  return presentAndFalsy(schema.thenNode()) && presentAndFalsy(schema.elseNode());
}


void raiseMinimum(std::optional<std::uint64_t>& current, const std::optional<std::uint64_t>& found) {
  if (found && (!current || *current < *found)) {
    current = found;
  }
}

void lowerMaximum(std::optional<std::uint64_t>& current, const std::optional<std::uint64_t>& found) {
  if (found && (!current || *current > *found)) {
    current = found;
  }
}

// At equal values an inclusive bound wins; which side is tighter, sign tells (1 lower bounds).
void mergeLimit(std::optional<number::Limit>& current, const std::optional<number::Limit>& found, int sign) {
  if (!found) {
    return;
  }
  if (!current) {
    current = found;
    return;
  }
  const int order = found->value.compare(current->value) * sign;
  if (order > 0 || (order == 0 && !found->exclusive)) {
    current = found;
  }
}

}  // namespace

std::vector<const Schema*> allOfClosure(const Schema* schema) {
  std::vector<const Schema*> order;
  std::unordered_set<const Schema*> seen;
  std::vector<const Schema*> pending{schema};
  while (!pending.empty()) {
    const Schema* current = pending.back();
    pending.pop_back();
    if (!current || !seen.insert(current).second) {
      continue;
    }
    order.push_back(current);
    const NodeList& members = current->allOfNodes();
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
      pending.push_back(resolved(member->get()));
    }
  }
  return order;
}

bool SchemaAnswers::answer(const Schema& schema, const Question& question) {
  const std::uint64_t generation = modelGeneration();
  if (schema.answersGeneration_ != generation) {
    schema.answersGeneration_ = generation;
    schema.answers_ = 0;
  }
  if (schema.answers_ & question.known) {
    return (schema.answers_ & question.value) != 0;
  }
  if ((schema.answers_ & question.busy) || depth >= maxDepth) {
    return false;
  }
  struct Busy {
    const Schema& schema;
    std::uint8_t bit;
    Busy(const Schema& schema, std::uint8_t bit) : schema(schema), bit(bit) {
      schema.answers_ |= bit;
      ++depth;
    }
    ~Busy() {
      schema.answers_ &= static_cast<std::uint8_t>(~bit);
      --depth;
    }
  };
  bool result;
  {
    Busy busy(schema, question.busy);
    result = question.work(schema);
  }
  schema.answers_ |= question.known;
  if (result) {
    schema.answers_ |= question.value;
  }
  return result;
}

bool SchemaAnswers::workTruthy(const Schema& schema) {
  const std::uint32_t types = schema.typeCount();
  return (types == 0 || types == allSchemaTypes.size()) && acceptsEveryValueOfItsTypes(schema);
}

namespace {

// Whether every value of a type the schema allows fits it, its allOf, anyOf and oneOf members
// aside unless withMembers.
bool acceptsEveryValueOfItsTypes(const Schema& schema, bool withMembers) {
  if (schema.format() || schema.hasEnum() || schema.multipleOf()) {
    return false;
  }
  if (schema.effectiveMinimum() || schema.effectiveMaximum() || schema.minLength() || schema.maxLength()) {
    return false;
  }
  if (schema.pattern() && *schema.pattern() != ".*") {
    return false;
  }
  if (schema.contentEncoding() || schema.contentMediaType() || !absentOrTruthy(schema.contentSchemaNode())) {
    return false;
  }
  if (!zeroOrAbsent(schema.minItems()) || schema.maxItems() || schema.uniqueItems()) {
    return false;
  }
  if (!absentOrTruthy(schema.additionalItemsNode()) || !allTruthy(schema.prefixItemNodes()) ||
      !absentOrTruthy(schema.itemsNode())) {
    return false;
  }
  // An array must hold an item that "contains" accepts (as many as "minContains" asks, one
  // without it), which an empty array does not, whatever that schema is.
  if (resolved(schema.containsNode()) && (!schema.minContains() || *schema.minContains() > 0)) {
    return false;
  }
  if (!absentOrTruthy(schema.unevaluatedItemsNode())) {
    return false;
  }
  if (!zeroOrAbsent(schema.minProperties()) || schema.maxProperties() || !schema.required().empty()) {
    return false;
  }
  if (!allTruthy(schema.properties()) || !allTruthy(schema.patternProperties()) ||
      !absentOrTruthy(schema.additionalPropertiesNode())) {
    return false;
  }
  if (const Schema* names = resolved(schema.propertyNamesNode())) {
    if (names->typeCount() != 0 && !names->hasType(SchemaType::String)) {
      return false;
    }
  }
  if (schema.hasDependentRequired() || !allTruthy(schema.dependentSchemas()) ||
      !absentOrTruthy(schema.unevaluatedPropertiesNode())) {
    return false;
  }
  if (const Schema* negated = resolved(schema.notNode()); negated && !negated->isFalsy()) {
    return false;
  }
  if (withMembers && (!allTruthy(schema.allOfNodes()) || !emptyOrSomeTruthy(schema.anyOfNodes()) ||
                      !emptyOrSomeTruthy(schema.oneOfNodes()))) {
    return false;
  }
  if (resolved(schema.ifNode())) {
    return absentOrTruthy(schema.thenNode()) && absentOrTruthy(schema.elseNode());
  }
  return true;
}

}  // namespace

bool acceptsEveryValueOfItsTypes(const Schema& schema) { return acceptsEveryValueOfItsTypes(schema, true); }

const Schema* describedReferenceTarget(const Schema& schema) {
  const NodeList& members = schema.allOfNodes();
  if (members.size() != 1 || members.front()->nodeType() != NodeType::Reference || schema.typeCount() != 0 ||
      !schema.anyOfNodes().empty() || !schema.oneOfNodes().empty() || !acceptsEveryValueOfItsTypes(schema, false)) {
    return nullptr;
  }
  return resolved(members.front().get());
}

const Schema* nullableAlternative(const Schema& schema) {
  const NodeList& anyOf = schema.anyOfNodes();
  const NodeList& oneOf = schema.oneOfNodes();
  const NodeList& alternatives = anyOf.empty() ? oneOf : anyOf;
  if (alternatives.size() != 2 || (!anyOf.empty() && !oneOf.empty()) || !schema.allOfNodes().empty() ||
      schema.typeCount() != 0 || !acceptsEveryValueOfItsTypes(schema, false)) {
    return nullptr;
  }
  const auto nullAlone = [](const Schema* alternative) {
    return alternative != nullptr && alternative->typeCount() == 1 && alternative->hasType(SchemaType::Null) &&
           acceptsEveryValueOfItsTypes(*alternative);
  };
  const Schema* first = resolved(alternatives.front().get());
  const Schema* second = resolved(alternatives.back().get());
  if (nullAlone(first) == nullAlone(second)) return nullptr;
  return nullAlone(first) ? second : first;
}

bool SchemaAnswers::workFalsy(const Schema& schema) {
  if (const Schema* negated = resolved(schema.notNode()); negated && negated->isTruthy()) {
    return true;
  }
  // An empty "enum" lists no value that could fit, nor one that leaves out the "const" beside it.
  if ((schema.hasEnum() && schema.enumValues().empty()) || schema.constOutsideEnum()) {
    return true;
  }
  return numbersImpossible(schema) || stringsImpossible(schema) || arraysImpossible(schema) ||
         objectsImpossible(schema) || anyFalsy(schema.allOfNodes()) || nonEmptyAllFalsy(schema.anyOfNodes()) ||
         nonEmptyAllFalsy(schema.oneOfNodes()) || conditionImpossible(schema);
}

bool Schema::isTruthy() const { return SchemaAnswers::truthy(*this); }

bool Schema::isFalsy() const { return SchemaAnswers::falsy(*this); }

namespace {

// Deeper chains of distinct alternatives (only input built to be hostile has them) are taken to
// admit null rather than risk the stack.
constexpr int nullDepthLimit = 200;

// isNullable, with the answers found so far: a schema met again while its own answer is being
// worked out (a union that reaches itself) is taken to admit null, which refuses no value.
bool admitsNull(const Schema* schema, std::unordered_map<const Schema*, bool>& answers, int depth) {
  if (schema == nullptr || depth >= nullDepthLimit) return true;
  if (const auto known = answers.find(schema); known != answers.end()) return known->second;
  answers.emplace(schema, true);
  const auto admitted = [&](const auto& entry) {
    const Schema* member = resolved(entry.get());
    return member == nullptr || (!member->isFalsy() && admitsNull(member, answers, depth + 1));
  };
  const auto someAdmits = [&](const NodeList& alternatives) {
    return alternatives.empty() || std::any_of(alternatives.begin(), alternatives.end(), admitted);
  };
  const auto& values = schema->enumValues();
  const bool listsNull = std::any_of(values.begin(), values.end(),
                                     [](const auto& value) { return value->type() == jv::JV::Type::Null; });
  // Written types decide: documents list a nullable type's values without null and mean that
  // null may come. Beside none, the values listed ("enum", "const") do. "nullable" beside no
  // type is 3.0's way to let null into a union or a list of values; it lets none past an
  // "allOf" member that refuses it, so a described reference stays its target.
  const bool marked = schema->nullableBesideNoType();
  const bool ownAdmits = schema->typeCount() > 0 ? schema->hasType(SchemaType::Null)
                                                 : marked || !schema->hasEnum() || listsNull;
  const NodeList& members = schema->allOfNodes();
  const bool admits = ownAdmits && std::all_of(members.begin(), members.end(), admitted) &&
                      (marked || (someAdmits(schema->oneOfNodes()) && someAdmits(schema->anyOfNodes())));
  answers[schema] = admits;
  return admits;
}

}  // namespace

bool isNullable(const Schema* schema) {
  std::unordered_map<const Schema*, bool> answers;
  return admitsNull(schema, answers, 0);
}

std::pair<std::optional<std::uint64_t>, std::optional<std::uint64_t>> lengthConstraints(const Schema* schema) {
  std::pair<std::optional<std::uint64_t>, std::optional<std::uint64_t>> lengths;
  for (const Schema* member : allOfClosure(schema)) {
    raiseMinimum(lengths.first, member->minLength());
    lowerMaximum(lengths.second, member->maxLength());
  }
  return lengths;
}

void patternConstraints(const Schema* schema, SchemaConstraints& constraints) {
  for (const Schema* member : allOfClosure(schema)) {
    const auto& pattern = member->pattern();
    if (!pattern) {
      continue;
    }
    auto& patterns = constraints.patterns;
    if (!patterns) {
      patterns.emplace();
    }
    if (std::find(patterns->begin(), patterns->end(), *pattern) == patterns->end()) {
      patterns->push_back(*pattern);
    }
  }
}

void rangeConstraints(const Schema* schema, SchemaConstraints& constraints) {
  for (const Schema* member : allOfClosure(schema)) {
    mergeLimit(constraints.minimum, member->effectiveMinimum(), 1);
    mergeLimit(constraints.maximum, member->effectiveMaximum(), -1);
  }
}

void listedIntegers(const Schema* schema, std::vector<number::Number>& integers) {
  for (const Schema* member : allOfClosure(schema)) {
    for (const auto& value : member->enumValues()) {
      if (value->type() == jv::JV::Type::Number && value->number().isInteger()) integers.push_back(value->number());
    }
  }
}

void itemCountConstraints(const Schema* schema, SchemaConstraints& constraints) {
  for (const Schema* member : allOfClosure(schema)) {
    raiseMinimum(constraints.minItems, member->minItems());
    lowerMaximum(constraints.maxItems, member->maxItems());
  }
}

void propertyCountConstraints(const Schema* schema, SchemaConstraints& constraints) {
  for (const Schema* member : allOfClosure(schema)) {
    raiseMinimum(constraints.minProperties, member->minProperties());
    lowerMaximum(constraints.maxProperties, member->maxProperties());
  }
}

void collectConstraints(const Schema* schema, SchemaConstraints& constraints) {
  std::tie(constraints.minLength, constraints.maxLength) = lengthConstraints(schema);
  patternConstraints(schema, constraints);
  rangeConstraints(schema, constraints);
  itemCountConstraints(schema, constraints);
  propertyCountConstraints(schema, constraints);
}

}  // namespace zarvane::openapi
