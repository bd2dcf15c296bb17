/*
 * Implements a schema node: its types, enum values, bounds, examples, required names and child
 * schemas. Seldom used parts live in blocks that view reads and edit opens for writing, while the
 * set of types is packed into the single integer types_. Changes call touch(), and those to types,
 * format, uniqueItems or child slots also call noteModelChange(). Setters of exclusive bounds
 * first ask which dialect or document version is in force. Child schemas sit in slots, lists and
 * maps of nodes, each entry a Schema or a Reference.
 */
#include "openapi/src/schema.h"

#include "openapi/src/schema_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "foundation/src/assertions.h"
#include "foundation/src/strings.h"
#include "foundation/src/validators.h"
#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/open_api.h"
#include "openapi/src/short_text.h"
#include "openapi/src/reference.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

namespace {

// A word's index here is the number of its SchemaType, so the order must match the enum: "string"
// is 5, "integer" 6.
constexpr std::array<std::string_view, 7> schemaTypeWords = {"null",   "boolean", "object", "array",
                                                             "number", "string",  "integer"};

// Each word's place in a table of 16 by its first letter and size, which tell the words
// apart: a reader asks for the type of every "type" word, and one comparison answers.
constexpr std::size_t typeWordSlot(std::string_view word) {
  // For "null" this is 110 + 9 * 4 = 146, slot 2; "boolean" gets 1, "object" 5, "array" 14,
  // "number" 4, "string" 9 and "integer" 8. The word must not be empty, as its first byte is read.
  return (static_cast<unsigned char>(word.front()) + 9 * word.size()) & 15;
}

// Slots without a word hold -1. The table is built at compile time, so the throw for two words in
// one slot stops the build instead of a running program; a new type word may need another formula
// in typeWordSlot.
constexpr std::array<std::int8_t, 16> typeWordTable = [] {
  std::array<std::int8_t, 16> table{};
  table.fill(-1);
  for (std::size_t index = 0; index < schemaTypeWords.size(); ++index) {
    const std::size_t slot = typeWordSlot(schemaTypeWords[index]);
    if (table[slot] != -1) {
      throw std::logic_error("two schema type words share a slot");
    }
    table[slot] = static_cast<std::int8_t>(index);
  }
  return table;
}();

// Layout of the packed types: bits 0 to 3 hold the count, bits 4 to 10 one presence bit for each
// type, and from bit 12 on come the type codes, four bits each, in the order they were added.
// Seven types end at bit 39. String (5) followed by null (0) is 0x5212: count 2, presence bits
// 0x10 and 0x200, codes 5 and 0.
constexpr std::uint64_t countMask = 0xf;
constexpr unsigned presenceShift = 4;
constexpr unsigned codeShift = 12;

std::uint64_t presenceBit(SchemaType type) { return std::uint64_t{1} << (presenceShift + static_cast<unsigned>(type)); }

// The position must be below the count: the unused bits after the last code are zero, which reads
// as the code of null.
SchemaType codeAt(std::uint64_t types, std::uint32_t position) {
  return static_cast<SchemaType>((types >> (codeShift + 4 * position)) & 0xf);
}

// Removes the code at position; the later codes move one position forward.
std::uint64_t withoutPosition(std::uint64_t types, std::uint32_t position) {
  // The type is read before anything moves, since its presence bit is cleared last. With integer
  // then string, 0x56602, removing position 0 keeps 0x602 below bit 12, brings string's 5 down to
  // 0x5000, sets the count to 1 and clears integer's 0x400, which leaves 0x5201: string alone.
  const SchemaType type = codeAt(types, position);
  const unsigned low = codeShift + 4 * position;
  const std::uint64_t below = types & ((std::uint64_t{1} << low) - 1);
  const std::uint64_t above = (types >> (low + 4)) << low;
  const std::uint64_t count = (types & countMask) - 1;
  return ((below & ~countMask) | above | count) & ~presenceBit(type);
}

}  // namespace

std::string_view schemaTypeToString(SchemaType type) {
  const auto index = static_cast<std::size_t>(type);
  // Guards the array against a number cast to SchemaType that names no type.
  if (index >= schemaTypeWords.size()) {
    throw std::invalid_argument("Invalid schema type");
  }
  return schemaTypeWords[index];
}

SchemaType schemaTypeFromString(std::string_view word) {
  // An empty word has no first byte to compute a slot from, so it goes straight to the error.
  if (!word.empty()) {
    const std::int8_t index = typeWordTable[typeWordSlot(word)];
    // A filled slot does not prove the word: "union" lands in slot 2 like "null" (117 + 45 = 162),
    // and only the comparison of texts tells them apart.
    if (index != -1 && sameShortText(schemaTypeWords[static_cast<std::size_t>(index)], word)) {
      return static_cast<SchemaType>(index);
    }
  }
  throw std::invalid_argument("Invalid schema type: " + std::string(word));
}

Schema::Values::Values() = default;
Schema::Values::~Values() = default;
Schema::Children::Children() = default;
Schema::Children::~Children() = default;

Schema::Schema(Node* parent) : Node(parent, NodeType::Schema) {}

Schema::~Schema() { noteModelChange(); }

void Schema::removeTitle() {
  touch();
  // Looks for the block without making one, so removing a title that was never set adds no
  // storage.
  if (Title* title = rare_.find<Title>()) {
    title->text.reset();
  }
}

void Schema::setDescription(std::string text) { touch(); description_ = std::move(text); }

void Schema::removeDescription() { touch(); description_.reset(); }

void Schema::setContentEncoding(std::string text) {
  touch();
  // Checked before the block is opened, so a rejected text leaves the former encoding in place.
  if (!isValidEncoding(text)) {
    throw std::runtime_error("Invalid content encoding");
  }
  edit<Strings>().contentEncoding = std::move(text);
}

void Schema::setContentMediaType(std::string text) {
  touch();
  if (!isValidMediaType(text)) {
    throw std::runtime_error("Invalid content media type");
  }
  edit<Strings>().contentMediaType = std::move(text);
}

void Schema::setDialect(const SchemaDialect* dialect) {
  touch();
  // Clearing a dialect that was never set skips make, so no Identity block arises just to hold
  // null.
  if (dialect != nullptr || view<Identity>().dialect != nullptr) {
    make<Identity>().dialect = dialect;
  }
}

void Schema::setFormat(const SchemaFormat* format) {
  touch();
  noteModelChange();
  // Keeps the pointer, not a copy of the format, so the format must outlive its use by this
  // schema.
  format_ = format;
}

// Stores a clone: the caller keeps its own value, which must not be null.
void Schema::setDefaultValue(const jv::JV* value) { touch(); edit<Values>().defaultValue = value->clone(); }

void Schema::removeDefaultValue() { touch(); edit<Values>().defaultValue.reset(); }

void Schema::setEmbeddedExample(const jv::JV* value) { touch(); edit<Values>().embeddedExample = value->clone(); }

void Schema::removeEmbeddedExample() { touch(); edit<Values>().embeddedExample.reset(); }

bool Schema::hasType(SchemaType type) const { return (types_ & presenceBit(type)) != 0; }

SchemaType Schema::typeAt(std::uint32_t index) const { return codeAt(types_, index); }

void Schema::addType(SchemaType type) {
  touch();
  // A type is held once at most, which bounds the count at seven and keeps one presence bit enough
  // for each.
  if (hasType(type)) {
    return;
  }
  noteModelChange();
  const std::uint64_t count = types_ & countMask;
  // The new code goes in the first free place, right after the last one. Plain OR is enough
  // because the bits there are zero: withoutPosition shifts zeros in behind the codes it moves.
  // Adding string to no types gives 0x5000, then the bit 0x200 and the count 1: 0x5201.
  types_ |= static_cast<std::uint64_t>(type) << (codeShift + 4 * count);
  types_ |= presenceBit(type);
  types_ = (types_ & ~countMask) | (count + 1);
}

// An unknown word throws out of schemaTypeFromString before the types change.
void Schema::addType(std::string_view word) { touch(); addType(schemaTypeFromString(word)); }

void Schema::removeType(SchemaType type) {
  touch();
  if (!hasType(type)) {
    return;
  }
  // The presence bit tells that the type is there but not where, so its position is searched for.
  // Stopping at the first match suffices, as no type is held twice.
  for (std::uint32_t position = 0; position < typeCount(); ++position) {
    if (codeAt(types_, position) == type) {
      removeTypeAt(position);
      return;
    }
  }
}

void Schema::removeTypeAt(std::uint32_t index) {
  touch();
  // withoutPosition takes one off the count without a test, so an index past the end, or any index
  // on an empty set, has to stop here.
  if (index >= typeCount()) {
    throw std::out_of_range("Schema type index out of range");
  }
  noteModelChange();
  types_ = withoutPosition(types_, index);
}

void Schema::clearTypes() {
  touch();
  noteModelChange();
  types_ = 0;
}

bool Schema::hasEnumValue(const jv::JV* value) const {
  const auto& values = enumValues();
  return std::any_of(values.begin(), values.end(), [value](const auto& held) { return held->equal(*value); });
}

// A default-made value stands for null. This overload also lets a literal nullptr compile, which
// would otherwise fit both the const char* and the const jv::JV* overload.
void Schema::addEnum(std::nullptr_t) { touch(); edit<Values>().enumValues.push_back(std::make_unique<jv::JV>()); }

void Schema::addEnum(bool value) { touch(); edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(value)); }

void Schema::addEnum(std::int64_t value) {
  touch();
  edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(value));
}

void Schema::addEnum(std::uint64_t value) {
  touch();
  edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(value));
}

void Schema::addEnum(double value) { touch(); edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(value)); }

// Without this overload a string literal would go to addEnum(bool), since C++ prefers the built-in
// conversion from pointer to bool over making a std::string.
void Schema::addEnum(const char* value) {
  touch();
  edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(value));
}

void Schema::addEnum(const std::string& value) {
  touch();
  edit<Values>().enumValues.push_back(std::make_unique<jv::JV>(std::string_view(value)));
}

void Schema::addEnum(const jv::JV* value) { touch(); edit<Values>().enumValues.push_back(value->clone()); }

// count is how many more values follow, not the total.
void Schema::reserveEnums(std::size_t count) {
  auto& values = edit<Values>().enumValues;
  values.reserve(values.size() + count);
}

void Schema::removeEnum(std::size_t index) {
  touch();
  auto& values = edit<Values>().enumValues;
  if (index >= values.size()) {
    throw std::out_of_range("Enum index out of range");
  }
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace {

void removeValuesAt(std::vector<std::unique_ptr<jv::JV>>& values, const std::vector<std::size_t>& ascendingIndices) {
  // Only the last index is tested, which covers the others because they ascend. The list of
  // indices must not be empty; both callers return early when it is. The test comes before any
  // move, so a throw leaves the values whole.
  if (ascendingIndices.back() >= values.size()) {
    throw std::out_of_range("Enum index out of range");
  }
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t index = 0; index < values.size(); ++index) {
    // One pass with two cursors: next walks the indices, kept marks where the next surviving value
    // goes. Four values with indices 1, 1 and 3 keep the first and third; the inner loop steps
    // over the repeated 1, which would otherwise block the 3.
    const bool removed = next < ascendingIndices.size() && ascendingIndices[next] == index;
    while (next < ascendingIndices.size() && ascendingIndices[next] == index) ++next;
    // Until the first removal this moves a pointer onto itself, which unique_ptr allows: it
    // releases before it resets.
    if (!removed) values[kept++] = std::move(values[index]);
  }
  values.resize(kept);
}

// Gives enumBesideConst a list to refer to when the schema holds none.
const std::vector<std::unique_ptr<jv::JV>> noneBesideConst;

}  // namespace

void Schema::removeEnums(const std::vector<std::size_t>& ascendingIndices) {
  if (ascendingIndices.empty()) return;
  touch();
  removeValuesAt(edit<Values>().enumValues, ascendingIndices);
}

const std::vector<std::unique_ptr<jv::JV>>& Schema::enumBesideConst() const {
  const auto& beside = view<Values>().enumBesideConst;
  return beside ? *beside : noneBesideConst;
}

void Schema::setEnumBesideConst(const jv::JV& values) {
  touch();
  auto& beside = edit<Values>().enumBesideConst;
  // A new list replaces any earlier one. An empty array still leaves a list, which is not the same
  // as no list: removeEnumsBesideConst throws when there is none.
  beside = std::make_unique<std::vector<std::unique_ptr<jv::JV>>>();
  beside->reserve(values.size());
  for (const auto& value : values.array()) beside->push_back(value->clone());
}

void Schema::removeEnumsBesideConst(const std::vector<std::size_t>& ascendingIndices) {
  if (ascendingIndices.empty()) return;
  touch();
  auto& beside = edit<Values>().enumBesideConst;
  if (!beside) throw std::out_of_range("Enum index out of range");
  removeValuesAt(*beside, ascendingIndices);
}

bool Schema::constOutsideEnum() const {
  if (!hasEnumBesideConst() || enumValues().empty()) return false;
  // Beside a const, the first of enumValues is the const itself and the listed enum is kept apart.
  // Const 3 with enum [1, 2] gives true, with enum [1, 3] false.
  const jv::JV& constant = *enumValues().front();
  return std::none_of(enumBesideConst().begin(), enumBesideConst().end(),
                      [&constant](const auto& listed) { return listed->equal(constant); });
}

void Schema::setEmptyEnum() {
  touch();
  auto& values = edit<Values>();
  values.enumValues.clear();
  values.emptyEnum = true;
}

void Schema::clearEnums() {
  touch();
  auto& values = edit<Values>();
  values.enumValues.clear();
  values.emptyEnum = false;
  values.enumBesideConst.reset();
}

void Schema::setDeprecated(bool value) { touch(); deprecated_ = value; }

void Schema::setReadOnly(bool value) { touch(); readOnly_ = value; }

void Schema::setLeadsWithOwnReference(bool value) { touch(); ownReference_ = value; }

void Schema::setNullableBesideNoType(bool value) { touch(); nullableBesideNoType_ = value; }

const Schema* Schema::ownReferenceTarget() const {
  // With the flag set, allOf must have a first entry, as front() on an empty list is undefined.
  // Whoever empties allOf has to clear the flag too.
  return ownReference_ ? resolveAs<Schema>(allOfNodes().front().get()) : nullptr;
}

void Schema::setWriteOnly(bool value) { touch(); writeOnly_ = value; }

void Schema::setUniqueItems(bool value) {
  touch();
  noteModelChange();
  uniqueItems_ = value;
}

void Schema::assertVersion(std::string_view prefix, const char* message) const {
  // A schema that belongs to no document fails as well, since there is no version to compare.
  const auto* document = documentOf(this);
  if (!document || !startsWith(document->specVersion(), prefix)) {
    throw std::runtime_error(message);
  }
}

const SchemaDialect* Schema::dialectInForce() const {
  // Bounded by the document's nesting of schemas, which the readers bound.
  for (const Node* node = this; node != nullptr && node->nodeType() == NodeType::Schema; node = node->parent()) {
    // The nearest declaration wins: the schema's own first, then that of each enclosing schema.
    // The walk ends at the first parent that is not a schema.
    if (const SchemaDialect* declared = static_cast<const Schema*>(node)->dialect()) {
      return declared;
    }
  }
  // Then the document's own default.
  const OpenAPI* document = documentOf(this);
  if (document == nullptr || !document->jsonSchemaDialect()) return nullptr;
  // Made on the first call that gets here and kept for later ones.
  static const SchemaDialectRegistry dialects;
  return dialects.get(*document->jsonSchemaDialect());
}

void Schema::assertIs30() const {
  // A schema of draft 4 or 5 bounds with flags in OpenAPI 3.1 too, one of a later draft never.
  if (const SchemaDialect* dialect = dialectInForce()) {
    // A dialect in force settles the matter alone; the document's version is asked only when there
    // is none.
    if (!dialect->boundsWithFlags()) throw std::runtime_error("This operation is only supported in OpenAPI 3.0");
    return;
  }
  assertVersion("3.0", "This operation is only supported in OpenAPI 3.0");
}

void Schema::assertIs31() const {
  if (const SchemaDialect* dialect = dialectInForce()) {
    if (dialect->boundsWithFlags()) throw std::runtime_error("This operation is only supported in OpenAPI 3.1");
    return;
  }
  assertVersion("3.1", "This operation is only supported in OpenAPI 3.1");
}

void Schema::setExclusiveMaximum(bool value) {
  touch();
  // Runs before the block is opened, so a refused flag leaves the maximum as it was. The overload
  // that takes a number makes the opposite demand.
  assertIs30();
  edit<Maximum>().exclusive = value;
}

void Schema::setExclusiveMaximum(const number::Number& value) {
  touch();
  assertIs31();
  edit<Maximum>().exclusive = value;
}

void Schema::setExclusiveMinimum(bool value) {
  touch();
  assertIs30();
  edit<Minimum>().exclusive = value;
}

void Schema::setExclusiveMinimum(const number::Number& value) {
  touch();
  assertIs31();
  edit<Minimum>().exclusive = value;
}

namespace {

// prefersExclusive tells whether an exclusive number wins over the plain bound.
std::optional<number::Limit> effectiveBound(const std::optional<number::Number>& bound, const ExclusiveBound& exclusive,
                                            bool (*prefersExclusive)(int)) {
  // Null unless the exclusive bound is a number, which the cases below count on.
  const auto* exclusiveNumber = std::get_if<number::Number>(&exclusive);
  if (!bound) {
    if (exclusiveNumber) {
      return number::Limit{*exclusiveNumber, true};
    }
    // A flag with no plain bound beside it limits nothing.
    return std::nullopt;
  }
  // The cases follow the variant's order: 0 holds neither flag nor number, 1 a flag that makes the
  // plain bound exclusive or not, 2 a number of its own.
  switch (exclusive.index()) {
    case 0:
      return number::Limit{*bound, false};
    case 1:
      return number::Limit{*bound, std::get<bool>(exclusive)};
    case 2:
      if (prefersExclusive(exclusiveNumber->compare(*bound))) {
        return number::Limit{*exclusiveNumber, true};
      }
      return number::Limit{*bound, false};
    default:
      ZARVANE_UNREACHABLE();
  }
}

}  // namespace

std::optional<number::Limit> Schema::effectiveMinimum() const {
  // The larger lower bound is the stricter, and on a tie the exclusive one is. Minimum 5 with
  // exclusiveMinimum 5 gives 5 exclusive; with exclusiveMinimum 3 it stays 5 inclusive.
  return effectiveBound(minimum(), exclusiveMinimum(), [](int order) { return order >= 0; });
}

// Mirrors the minimum: the smaller number wins, and a tie goes to the exclusive one.
std::optional<number::Limit> Schema::effectiveMaximum() const {
  return effectiveBound(maximum(), exclusiveMaximum(), [](int order) { return order <= 0; });
}

bool Schema::isRequired(std::string_view name) const {
  const auto& names = required();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Names are kept in the order added and not tested for repeats; removeRequired drops every copy of
// a name.
void Schema::addRequired(std::string name) { touch(); edit(members_).required.push_back(std::move(name)); }

void Schema::reserveRequired(std::size_t count) {
  auto& names = edit(members_).required;
  names.reserve(names.size() + count);
}

void Schema::removeRequired(std::string_view name) {
  touch();
  std::erase_if(edit(members_).required, [name](const std::string& held) { return held == name; });
}

void Schema::clearRequired() { touch(); edit(members_).required.clear(); }

// Stored as flat pairs, one for each required name. After (a, b), (a, c) and (d, b),
// dependentRequiredCount of a is 2, and clearDependentRequired of a leaves only (d, b).
void Schema::addDependentRequired(std::string property, std::string requiredProperty) {
  touch();
  edit<Objects>().dependentRequired.emplace_back(std::move(property), std::move(requiredProperty));
}

void Schema::removeDependentRequired(std::string_view property, std::string_view requiredProperty) {
  touch();
  std::erase_if(edit<Objects>().dependentRequired,
                [&](const auto& pair) { return pair.first == property && pair.second == requiredProperty; });
}

bool Schema::isDependentRequired(std::string_view property, std::string_view requiredProperty) const {
  const auto& pairs = dependentRequired();
  return std::any_of(pairs.begin(), pairs.end(),
                     [&](const auto& pair) { return pair.first == property && pair.second == requiredProperty; });
}

std::size_t Schema::dependentRequiredCount(std::string_view property) const {
  const auto& pairs = dependentRequired();
  return static_cast<std::size_t>(
      std::count_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == property; }));
}

void Schema::clearDependentRequired(std::string_view property) {
  touch();
  std::erase_if(edit<Objects>().dependentRequired, [&](const auto& pair) { return pair.first == property; });
}

void Schema::clearDependentRequired() { touch(); edit<Objects>().dependentRequired.clear(); }

const jv::JV* Schema::example(std::string_view name) const {
  const auto& examples = this->examples();
  auto found = examples.find(name);
  return found == examples.end() ? nullptr : found->second.get();
}

jv::JV* Schema::example(std::string_view name) {
  // Counts as a change because the caller may write through the pointer it gets.
  touch();
  // as_const picks the const overload; without it the method would call itself without end.
  return const_cast<jv::JV*>(std::as_const(*this).example(name));
}

jv::JV* Schema::addExample(std::string_view name) {
  touch();
  // Tested before the unnamed examples are cleared, so a refused name costs nothing.
  if (examples().contains(name)) {
    throw std::runtime_error("Example already exists");
  }
  Values& values = edit<Values>();
  // A schema has named examples or unnamed ones, not both: adding one kind drops the other.
  // addExampleValue does the same the other way round.
  values.exampleValues.clear();
  auto& stored = values.examples[name];
  stored = std::make_unique<jv::JV>();
  return stored.get();
}

void Schema::setExample(std::string_view name, const jv::JV* value) {
  touch();
  Values& values = edit<Values>();
  values.exampleValues.clear();
  values.examples[name] = value->clone();
}

void Schema::removeExample(std::string_view name) {
  touch();
  auto& examples = edit<Values>().examples;
  eraseKey(examples, name);
}

jv::JV* Schema::addExampleValue() {
  touch();
  Values& values = edit<Values>();
  values.examples.clear();
  return values.exampleValues.emplace_back(std::make_unique<jv::JV>()).get();
}

void Schema::clearExamples() {
  touch();
  Values& values = edit<Values>();
  values.examples.clear();
  values.exampleValues.clear();
}

// Gives the schema in the slot, making one when the slot is empty. Null means that a reference
// stands there, which is left in place, so callers must test the result.
Schema* Schema::slotSchema(std::unique_ptr<Node>& slot) {
  noteModelChange();
  if (!slot) {
    slot = std::make_unique<Schema>(this);
  }
  return slot->nodeType() == NodeType::Schema ? static_cast<Schema*>(slot.get()) : nullptr;
}

// Unlike slotSchema, this replaces what the slot held. A target that is itself a reference yields
// one to the final node, as Reference::addReference does.
Reference* Schema::slotReference(std::unique_ptr<Node>& slot, Node* target) {
  return replaceSlot(slot, target->addReference(this));
}

Schema* Schema::booleanSlot(std::unique_ptr<Node>& slot, bool accepts) {
  Schema* schema = slotSchema(slot);
  // A false schema is written as one with an empty "not": the empty schema accepts every value, so
  // its negation accepts none. True needs nothing added. A "not" already there is kept.
  if (schema && !accepts && !schema->notNode()) {
    schema->setNot();
  }
  return schema;
}

void Schema::removeItems() {
  touch();
  noteModelChange();
  items_.reset();
}

Schema* Schema::appendSchema(NodeList& list) { touch(); return appendNode(list, std::make_unique<Schema>(this)); }

Reference* Schema::appendReference(NodeList& list, Node* target) {
  touch();
  return appendNode(list, target->addReference(this));
}

// at() throws for an index past the end; a reference is followed to its schema.
Schema* Schema::listEntry(const NodeList& list, std::size_t index) { return resolveAs<Schema>(list.at(index).get()); }

void Schema::removeListEntry(NodeList& list, std::size_t index) {
  touch();
  if (index >= list.size()) {
    throw std::out_of_range("Schema list index out of range");
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

Schema* Schema::mapSchema(NodeMap& map, std::string_view key) {
  noteModelChange();
  // The place found serves both as the answer for a present key and as the point of insertion for
  // a new one, so the map is searched once. The key is compared again because the place may hold
  // another key or be the end.
  auto place = keyPlace(map, key);
  if (place != map.end() && place->first == key) {
    return place->second->nodeType() == NodeType::Schema ? static_cast<Schema*>(place->second.get()) : nullptr;
  }
  return insertNodeAt(map, place, key, std::make_unique<Schema>(this));
}

Reference* Schema::mapReference(NodeMap& map, std::string_view key, Node* target) {
  auto place = keyPlace(map, key);
  if (place != map.end() && place->first == key) {
    // A reference already under the key is returned as it is, still with its old target; target is
    // used only for a new key. A schema under the key gives null.
    return place->second->nodeType() == NodeType::Reference ? static_cast<Reference*>(place->second.get())
                                                              : nullptr;
  }
  return insertNodeAt(map, place, key, target->addReference(this));
}

void Schema::reserveProperties(std::size_t count) {
  NodeMap& properties = makeBlock(members_).properties;
  properties.reserve(properties.size() + count);
}

void Schema::removeProperty(std::string_view name) { touch(); eraseKey(edit(members_).properties, name); }

void Schema::clearProperties() { touch(); edit(members_).properties.clear(); }

const Discriminator* Schema::discriminator() const { return view<Children>().discriminator.get(); }

Discriminator* Schema::discriminator() { return const_cast<Discriminator*>(std::as_const(*this).discriminator()); }

Discriminator* Schema::setDiscriminator(std::string propertyName) {
  touch();
  // Tested first so that a second call cannot destroy a discriminator someone still points to;
  // remove it before setting another. setXml and addExternalDocs keep the same rule.
  if (discriminator()) {
    throw std::runtime_error("Discriminator already set");
  }
  auto& slot = edit<Children>().discriminator;
  slot = Discriminator::create(this, std::move(propertyName));
  // The schema keeps ownership: the pointer is good until removeDiscriminator or the end of the
  // schema.
  return slot.get();
}

void Schema::removeDiscriminator() { touch(); edit<Children>().discriminator.reset(); }

const XML* Schema::xml() const { return view<Children>().xml.get(); }

XML* Schema::xml() { return const_cast<XML*>(std::as_const(*this).xml()); }

XML* Schema::setXml() {
  touch();
  if (xml()) {
    throw std::runtime_error("XML already set");
  }
  auto& slot = edit<Children>().xml;
  slot = std::make_unique<XML>(this);
  return slot.get();
}

void Schema::removeXml() { touch(); edit<Children>().xml.reset(); }

const ExternalDocumentation* Schema::externalDocs() const { return view<Children>().externalDocs.get(); }

ExternalDocumentation* Schema::externalDocs() {
  return const_cast<ExternalDocumentation*>(std::as_const(*this).externalDocs());
}

ExternalDocumentation* Schema::addExternalDocs(std::string url) {
  touch();
  if (externalDocs()) {
    throw std::runtime_error("ExternalDocs already set");
  }
  auto& slot = edit<Children>().externalDocs;
  slot = ExternalDocumentation::create(this, std::move(url));
  return slot.get();
}

void Schema::removeExternalDocs() { touch(); edit<Children>().externalDocs.reset(); }

}  // namespace zarvane::openapi
