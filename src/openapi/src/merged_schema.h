#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "number/src/number.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

class Discriminator;
class DiscriminatorValues;
class Schema;
enum class SchemaType : std::uint32_t;

// The alternatives of a oneOf (exactly one may fit) or of an anyOf, and the schema that lists
// them, beside which a discriminator may tell them apart.
struct Choice {
  std::vector<const Schema*> alternatives;
  bool exclusive = false;
  const Schema* holder = nullptr;
};

// Schemas that stand for several schemas a value must fit at once: the property or items
// schemas that two members of an allOf both describe, or a schema joined to one of its
// oneOf or anyOf alternatives. They are keys only (of the sample-value generator's parts),
// made here and never linked into the document, so that using them leaves it unchanged.
class JointSchemas {
 public:
  JointSchemas();
  ~JointSchemas();
  JointSchemas(const JointSchemas&) = delete;
  JointSchemas& operator=(const JointSchemas&) = delete;

  // The schema standing for the members (at least two, distinct, in the order met), made
  // and queued the first time they are asked for together.
  const Schema* jointOf(std::vector<const Schema*> members);
  // The one schema a value of all the given ones must fit: null for none (anything fits,
  // as a null among them does), the schema itself for one, else the joint schema of them
  // all, a joint schema among them standing for its members.
  const Schema* jointOfAll(std::span<const Schema* const> schemas);
  // The members a joint schema stands for; null for a schema of the document.
  const std::vector<const Schema*>* membersOf(const Schema* schema) const;
  // The schema of the document that stands for the schema in messages: itself, or the
  // first member of a joint schema.
  const Schema* named(const Schema* schema) const;
  // The joint schemas made since the last call, which still need what is made of them.
  std::vector<const Schema*> takeQueued();
  // A schema that says only the types (bit n for SchemaType n), made the first time they are
  // asked for: joined to a schema that states none, it holds the values to those types.
  const Schema* typesOnly(unsigned bits);
  // An object schema that requires the property and holds it to the value (a discriminator's,
  // which leads to the alternative it is joined to), made the first time they are asked for. Its
  // property's schema is queued as a joint schema is, since it may stand alone.
  const Schema* holding(std::string_view property, std::string_view value);
  // The property a schema made by holding holds; null for any other schema.
  const std::string* heldProperty(const Schema* schema) const;
  // The value a property's schema made by holding stands for; null for any other schema.
  const jv::JV* heldValue(const Schema* schema) const;
  // The values of the discriminator that lead to schemas, its mapping read the first time they
  // are asked for: each schema a wide mapping selects asks.
  const DiscriminatorValues& discriminatorValues(const Discriminator& discriminator);
  // The schema's oneOf alternatives, else its anyOf ones, less those that accept no value. A
  // list one of whose alternatives is among `decided` is passed over: its choice is made, and
  // a schema with both lists has its anyOf still to take.
  Choice choiceOf(const Schema& schema, std::span<const Schema* const> decided = {});

 private:
  // A list of alternatives in the order a choice offers them, and sorted: the joint of a
  // schema and each of its alternatives asks whether the schema's choice is made, which a
  // search of the whole list would make cost the square of the alternatives.
  struct Alternatives {
    std::vector<const Schema*> listed;
    std::vector<const Schema*> sorted;
  };
  struct ChoiceLists {
    Alternatives oneOf;
    Alternatives anyOf;
  };

  // A joint schema in ordinary memory: the model's pooled memory is laid out for whole
  // documents, and many generators each make and drop a few of these.
  struct Key;
  struct KeyDeleter {
    void operator()(Key* key) const;
  };
  std::map<std::vector<const Schema*>, std::unique_ptr<Key, KeyDeleter>> byMembers_;
  std::unordered_map<const Schema*, const std::vector<const Schema*>*> members_;
  std::vector<const Schema*> queued_;
  std::map<unsigned, std::unique_ptr<Key, KeyDeleter>> typesOnly_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Key, KeyDeleter>, std::less<>> holding_;
  std::unordered_map<const Schema*, const std::string*> heldProperties_;
  std::unordered_map<const Schema*, const jv::JV*> heldValues_;
  std::unordered_map<const Discriminator*, std::unique_ptr<DiscriminatorValues>> discriminatorValues_;
  // Found the first time a schema's choice is asked for.
  std::unordered_map<const Schema*, ChoiceLists> choiceLists_;
};

// What the schemas a value must fit at once accept together, as the sample-value generator
// and the differ read it: one schema, or a schema with the members its allOf joins (theirs
// too, however nested). Bounds take the tighter side, types are intersected (an integer is
// a number), required names united (the "dependentSchemas" of required properties join as
// members do); enum values are those every member lists; format, pattern and the oneOf or
// anyOf still to decide come from the first member that gives them. A property, the items,
// or the schema of undescribed properties that several members give becomes one joint
// schema of theirs.
// Of a schema about to join a merge as an allOf member: a number that schemas saying the same
// as members share (several "$ref"s with the same keywords beside the same target), so that a
// merge joins the first of them only; none for a schema that stands for itself. Left empty,
// every member joins.
using AlikeMembers = std::function<std::optional<std::uint64_t>(const Schema&)>;

struct MergedSchema {
  MergedSchema(const Schema& schema, JointSchemas& joints, const AlikeMembers& alike = {});
  // The roots may point at self.
  MergedSchema(const MergedSchema&) = delete;
  MergedSchema& operator=(const MergedSchema&) = delete;

  // Whether a value of the other schema's own types may fit these types too.
  bool sharesTypeWith(const Schema& other) const;

  const Schema* self = nullptr;
  // The schema itself, or the members of a joint schema.
  std::span<const Schema* const> roots;
  // The roots with the members they join (see memberClosure), in that order.
  std::span<const Schema* const> members() const { return closure.empty() ? roots : closure; }
  // Those, where the roots join members; empty where they are their own members.
  std::vector<const Schema*> closure;
  bool truthy = true;
  bool falsy = false;
  // The types every member allows, in the part factory's order; none when no member
  // states a type.
  std::vector<SchemaType> types;
  // The types a member's "not" refuses whole: one that says nothing but its types (bit n
  // for SchemaType n).
  unsigned refusedTypes = 0;
  // The values that alone fit; none when no member lists any.
  std::vector<const jv::JV*> enumValues;
  std::optional<number::Limit> minimum, maximum;
  std::optional<std::uint64_t> minLength, maxLength, minItems, maxItems, minProperties, maxProperties;
  // The step of the first member that gives one.
  const number::Number* multipleOf = nullptr;
  bool uniqueItems = false;
  const std::string* format = nullptr;
  const std::string* pattern = nullptr;
  // The schemas of the first items, of the first member that gives them; null for any.
  std::vector<const Schema*> prefixItems;
  // The items schema (of the items after the prefix); null for any item.
  const Schema* items = nullptr;
  // A member's items schema that accepts no value, which leaves only the prefix; null for none.
  const Schema* refusedItems = nullptr;
  // The "contains" schema of the first member that gives one, with that member's counts.
  const Schema* contains = nullptr;
  std::optional<std::uint64_t> minContains, maxContains;
  // Properties in byte order of their names; a null schema accepts anything. The names
  // are the document's.
  std::vector<std::pair<std::string_view, const Schema*>> properties;
  // The names the members require, with those the required ones demand however deep.
  std::vector<std::string_view> required;
  // Each optional property that demands others when present ("dependentRequired", and the
  // required names of its "dependentSchemas"), in byte order, with the names it demands
  // however deep that are not required anyway.
  std::vector<std::pair<std::string_view, std::vector<std::string_view>>> dependents;
  // The schema of properties that "properties" does not describe; null for anything.
  const Schema* additionalProperties = nullptr;
  // Whether properties that "properties" does not describe may be written at all: no
  // member's "additionalProperties" is false.
  bool additionalAllowed = true;
  // The "patternProperties" of the first member that has them: each name pattern with its
  // schema (null for anything).
  std::vector<std::pair<std::string_view, const Schema*>> patternProperties;
  // The "propertyNames" schemas of the members, each once: every name must fit them all.
  std::vector<const Schema*> propertyNames;
  // The oneOf or anyOf alternatives the value takes one of: the first choice of a member
  // that is still to make, none of its alternatives a member already (a joint of a schema
  // and its alternative has decided that choice); none when every choice is made.
  Choice choice;
  // The member whose if/then/else the value is still to take a branch of: the first whose
  // if, then and else schemas are not members already.
  const Schema* conditional = nullptr;
  // Whether the members say anything about the value beside their alternatives (another
  // oneOf or anyOf among them too).
  bool constrains = false;
};

// The schemas a value of the roots must fit along with them: the roots and the members their
// allOf joins, however nested, each once, outer ones first, leaving out those that accept no
// value; once these are all known, the "dependentSchemas" of the properties they require,
// with their allOf members (a value holds those properties, so it must fit them), until no
// more join.
std::vector<const Schema*> memberClosure(std::span<const Schema* const> roots, const AlikeMembers& alike = {});

// The values of the first of the lists (the schemas' "enum" values, at least one schema) that
// every other list holds too and whose type is among the types (bit n for SchemaType n; any,
// for none); all of the first list's when no value is: schemas that share none.
std::vector<const jv::JV*> commonEnumValues(std::span<const Schema* const> listing, unsigned types = 0);
// The same of lists of values (at least one).
std::vector<const jv::JV*> commonValues(std::span<const std::vector<const jv::JV*>> lists, unsigned types = 0);

// The bit of a type among a schema's types: bit n for SchemaType n.
unsigned typeBit(SchemaType type);
// The schema's types, bit n for SchemaType n.
unsigned typeBits(const Schema& schema);
// Whether the value is of one of the types (an integer is of "integer" and of "number").
bool valueTypeIn(const jv::JV& value, unsigned bits);

}  // namespace zarvane::openapi
