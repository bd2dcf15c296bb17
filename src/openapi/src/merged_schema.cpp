#include "openapi/src/merged_schema.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi {

// Owns a parentless Schema built in place in raw bytes. The constructor and destructor have to
// start and end its life by hand, and copying is barred because two keys with the same bytes would
// both destroy what the schema owns. The launder call is what makes the pointer to the bytes
// usable as one to the object created there.
struct JointSchemas::Key {
  Key() { ::new (static_cast<void*>(bytes)) Schema(nullptr); }
  ~Key() { schema()->~Schema(); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  Schema* schema() { return std::launder(reinterpret_cast<Schema*>(bytes)); }

  alignas(Schema) std::byte bytes[sizeof(Schema)];
};

// Key is complete only in this file, so the delete has to stand here.
void JointSchemas::KeyDeleter::operator()(Key* key) const { delete key; }

JointSchemas::JointSchemas() = default;
JointSchemas::~JointSchemas() = default;

// The joint itself stays an empty schema: only its address matters, and membersOf leads from it to
// the list. The order of members is part of the key, so [A, B] and [B, A] are looked up as
// different lists. members_ points at the key inside byMembers_, so entries there must keep their
// address. A joint is queued once, when it is made.
const Schema* JointSchemas::jointOf(std::vector<const Schema*> members) {
  auto [place, made] = byMembers_.try_emplace(std::move(members));
  if (made) {
    place->second.reset(new Key);
    const Schema* joint = place->second->schema();
    members_.emplace(joint, &place->first);
    queued_.push_back(joint);
  }
  return place->second->schema();
}

// Joints among the schemas are replaced by their members, so a joint never has a joint made here
// among its own. With J joining A and B, the list [J, B, null, C] gives the joint of [A, B, C]. No
// schema at all gives null, and a single one is returned as it is, without a joint.
const Schema* JointSchemas::jointOfAll(std::span<const Schema* const> schemas) {
  std::vector<const Schema*> members;
  const auto add = [&members](const Schema* schema) {
    if (schema && std::ranges::find(members, schema) == members.end()) members.push_back(schema);
  };
  for (const Schema* schema : schemas) {
    if (const auto* joined = membersOf(schema)) {
      std::ranges::for_each(*joined, add);
    } else {
      add(schema);
    }
  }
  if (members.empty()) return nullptr;
  if (members.size() == 1) return members.front();
  return jointOf(std::move(members));
}

const std::vector<const Schema*>* JointSchemas::membersOf(const Schema* schema) const {
  const auto found = members_.find(schema);
  return found == members_.end() ? nullptr : found->second;
}

// A joint answers with its first member, so the order given to jointOfAll decides which schema
// speaks for it.
const Schema* JointSchemas::named(const Schema* schema) const {
  const auto* members = membersOf(schema);
  return members ? members->front() : schema;
}

// Leaves the queue empty, so each entry is handed out once. Merging what was taken may queue more,
// so a caller that needs them all has to ask again until nothing comes back.
std::vector<const Schema*> JointSchemas::takeQueued() { return std::exchange(queued_, {}); }

// One bit for each type lets sets of types be joined and intersected as integers; the enum's
// values must stay below the width of unsigned.
unsigned typeBit(SchemaType type) { return 1U << static_cast<unsigned>(type); }

// The same bits give the same schema, so callers may compare by pointer. It is not queued, unlike
// a joint.
const Schema* JointSchemas::typesOnly(unsigned bits) {
  auto [place, made] = typesOnly_.try_emplace(bits);
  if (made) {
    place->second.reset(new Key);
    for (const SchemaType type : allSchemaTypes) {
      if ((bits & typeBit(type)) != 0) place->second->schema()->addType(type);
    }
  }
  return place->second->schema();
}

// Builds an object schema that requires the property and allows it one value, cached by the pair.
// For "kind" and "cat" it says: an object, "kind" required, its schema an enum of "cat" alone.
// Joined with an alternative, it narrows that property to the value.
const Schema* JointSchemas::holding(std::string_view property, std::string_view value) {
  auto [place, made] = holding_.try_emplace({std::string(property), std::string(value)});
  if (made) {
    place->second.reset(new Key);
    Schema* schema = place->second->schema();
    // A value without the property (a null a nullable alternative allows) names no alternative.
    schema->addType(SchemaType::Object);
    schema->addRequired(std::string(property));
    Schema* held = schema->addProperty(property);
    held->addEnum(std::string(value));
    // The outer schema is looked up for the property name and the inner one for the value. Both
    // maps point into what this entry owns, the key's string and the enum's value, so the entry
    // must stay in place and the enum unchanged.
    heldProperties_.emplace(schema, &place->first.first);
    heldValues_.emplace(held, held->enumValues().front().get());
    // Only the property's schema is queued; the outer one goes back to the caller.
    queued_.push_back(held);
  }
  return place->second->schema();
}

const std::string* JointSchemas::heldProperty(const Schema* schema) const {
  const auto found = heldProperties_.find(schema);
  return found == heldProperties_.end() ? nullptr : found->second;
}

const jv::JV* JointSchemas::heldValue(const Schema* schema) const {
  const auto found = heldValues_.find(schema);
  return found == heldValues_.end() ? nullptr : found->second;
}

// Worked out on first use and kept by the discriminator's address, so the discriminator must not
// change or move afterwards. The values live behind a pointer, so the reference returned survives
// later additions to the map.
const DiscriminatorValues& JointSchemas::discriminatorValues(const Discriminator& discriminator) {
  auto [place, made] = discriminatorValues_.try_emplace(&discriminator);
  if (made) place->second = std::make_unique<DiscriminatorValues>(discriminator);
  return *place->second;
}

// Gives the first list of alternatives still open, oneOf before anyOf, or an empty choice when
// none is. A list counts as decided once one of its alternatives is among the decided schemas.
// With oneOf [A, B] and anyOf [C, D], nothing decided gives the oneOf, A decided gives the anyOf,
// and A with C gives an empty choice.
Choice JointSchemas::choiceOf(const Schema& schema, std::span<const Schema* const> decided) {
  if (schema.oneOfNodes().empty() && schema.anyOfNodes().empty()) return {};
  auto [place, made] = choiceLists_.try_emplace(&schema);
  ChoiceLists& lists = place->second;
  if (made) {
    for (auto [nodes, alternatives] : {std::pair{&schema.oneOfNodes(), &lists.oneOf},
                                       std::pair{&schema.anyOfNodes(), &lists.anyOf}}) {
      for (const auto& node : *nodes) {
        const Schema* alternative = resolveAs<const Schema>(node.get());
        // An alternative that resolves to nothing or accepts no value cannot be chosen, so it is
        // not offered. A list left empty by this is passed over below.
        if (alternative && !alternative->isFalsy()) alternatives->listed.push_back(alternative);
      }
      // The listed order is the document's and is what callers see; the copy is ordered by address
      // just for the binary search.
      alternatives->sorted = alternatives->listed;
      std::ranges::sort(alternatives->sorted);
    }
  }
  for (const bool exclusive : {true, false}) {
    const Alternatives& alternatives = exclusive ? lists.oneOf : lists.anyOf;
    const bool madeAlready = std::ranges::any_of(decided, [&alternatives](const Schema* member) {
      return std::ranges::binary_search(alternatives.sorted, member);
    });
    if (!alternatives.listed.empty() && !madeAlready) return {alternatives.listed, exclusive, &schema};
  }
  return {};
}

namespace {

// The order in which a merged schema lists its types, whatever order the document states them in.
constexpr SchemaType kTypeOrder[] = {SchemaType::Null,   SchemaType::Boolean, SchemaType::Integer, SchemaType::Number,
                                     SchemaType::String, SchemaType::Object,  SchemaType::Array};

}  // namespace

unsigned typeBits(const Schema& schema) {
  unsigned bits = 0;
  for (const SchemaType type : kTypeOrder) {
    if (schema.hasType(type)) bits |= typeBit(type);
  }
  return bits;
}

// A whole number fits either number type, so 3 passes for "integer" alone or "number" alone, while
// 3.5 needs "number". The table is indexed by the value's type and must follow the order of that
// enum.
bool valueTypeIn(const jv::JV& value, unsigned bits) {
  // The schema type of each kind of value, by jv::JV::Type.
  static constexpr SchemaType kValueTypes[] = {SchemaType::Null,   SchemaType::Boolean, SchemaType::Number,
                                               SchemaType::String, SchemaType::Array,   SchemaType::Object};
  const bool integer = value.type() == jv::JV::Type::Number && value.isInteger();
  return (bits & typeBit(kValueTypes[static_cast<int>(value.type())])) != 0 ||
         (integer && (bits & typeBit(SchemaType::Integer)) != 0);
}

namespace {

void addDistinct(std::vector<const Schema*>& schemas, const Schema* schema) {
  if (schema && std::ranges::find(schemas, schema) == schemas.end()) schemas.push_back(schema);
}

// The names a present property demands, by property: its "dependentRequired" names and the
// required names of its "dependentSchemas" (and of their allOf members), over all members.
using Demands = std::map<std::string_view, std::vector<std::string_view>>;

bool demandsAny(std::span<const Schema* const> members) {
  return std::ranges::any_of(members, [](const Schema* member) {
    return member->hasDependentRequired() || !member->dependentSchemas().empty();
  });
}

// The schemas and the members their allOf joins, each once, outer ones first, and of members
// that alike tells say the same, the first. The list itself is the walk's work list, so
// nesting depth costs no stack. The members met are looked up in sets: allOf lists of many
// references may join thousands of schemas.
std::vector<const Schema*> allOfClosure(std::span<const Schema* const> roots, const AlikeMembers& alike = {}) {
  std::vector<const Schema*> members;
  std::unordered_set<const Schema*> met;
  std::unordered_set<std::uint64_t> saying;
  const auto add = [&](const Schema* schema, bool root) {
    // A schema enters met before anything else is asked, which ends cycles of references. Roots
    // are kept without asking alike and do not record what they say, so a member saying the same
    // as a root still joins. A member dropped as alike is not walked, so its own allOf adds
    // nothing.
    if (!schema || schema->isFalsy() || !met.insert(schema).second) return;
    const std::optional<std::uint64_t> says = !root && alike ? alike(*schema) : std::nullopt;
    if (!says || saying.insert(*says).second) members.push_back(schema);
  };
  for (const Schema* root : roots) add(root, true);
  // Indexing is needed because add may reallocate the list during the walk. For A with allOf [B,
  // C] and B with allOf [A, D], the list grows to A, B, C, D and the second A is ignored.
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (const auto& node : members[i]->allOfNodes()) add(resolveAs<const Schema>(node.get()), false);
  }
  return members;
}

// A name may be listed twice for one property; addDemanded drops the repeats. The views point into
// the schemas, which must outlive the result.
Demands demandsOf(std::span<const Schema* const> members) {
  Demands demands;
  for (const Schema* member : members) {
    for (const auto& [property, needed] : member->dependentRequired()) demands[property].push_back(needed);
    for (const auto& [property, node] : member->dependentSchemas()) {
      const Schema* dependent = resolveAs<const Schema>(node.get());
      if (!dependent) continue;
      for (const Schema* each : allOfClosure(std::span<const Schema* const>(&dependent, 1))) {
        demands[property].insert(demands[property].end(), each->required().begin(), each->required().end());
      }
    }
  }
  return demands;
}

// Adds to the names those they demand, however deep, each once. A set tells which are in,
// as a long chain or cycle of demands makes the list long.
void addDemanded(std::vector<std::string_view>& names, const Demands& demands) {
  if (demands.empty()) return;
  std::unordered_set<std::string_view> known(names.begin(), names.end());
  // Names appended here are visited by the same loop. From [a], with a demanding b and b demanding
  // c and a, the list becomes [a, b, c] and stops, as a is known already.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto found = demands.find(names[i]);
    if (found == demands.end()) continue;
    for (const std::string_view needed : found->second) {
      if (known.insert(needed).second) names.push_back(needed);
    }
  }
}

// The names the members require, with those these demand.
std::vector<std::string_view> requiredNames(std::span<const Schema* const> members, const Demands& demands) {
  std::vector<std::string_view> names;
  for (const Schema* member : members) {
    for (const std::string& name : member->required()) {
      if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
  }
  addDemanded(names, demands);
  return names;
}

}  // namespace

// A dependent schema applies for certain once its property is required, and may itself require
// more, so rounds repeat until one adds nothing. If A requires "card", whose dependent schema B
// requires "zip", whose dependent schema in B is C, the first round adds B, the second C, and the
// third ends the loop.
std::vector<const Schema*> memberClosure(std::span<const Schema* const> roots, const AlikeMembers& alike) {
  std::vector<const Schema*> members = allOfClosure(roots, alike);
  for (std::size_t known = 0; known < members.size() && demandsAny(members);) {
    known = members.size();
    const std::vector<std::string_view> required = requiredNames(members, demandsOf(members));
    std::vector<const Schema*> joining;
    for (const Schema* member : members) {
      for (const auto& [property, node] : member->dependentSchemas()) {
        if (std::ranges::find(required, property) != required.end()) {
          addDistinct(joining, resolveAs<const Schema>(node.get()));
        }
      }
    }
    for (const Schema* each : allOfClosure(joining, alike)) {
      if (std::ranges::find(members, each) == members.end()) members.push_back(each);
    }
  }
  return members;
}

namespace {

// side is 1 for a lower bound (the larger is tighter) and -1 for an upper one; at the same
// value an exclusive bound is the tighter.
void tighten(std::optional<number::Limit>& held, const std::optional<number::Limit>& next, int side) {
  if (!next) return;
  // With nothing held the order is set to 1 and next is taken. Otherwise the sign of side turns
  // the comparison: a held lower bound of 5 gives way to 7, a held upper bound of 5 to 3. An
  // answer of 2 from compare leaves the held bound alone.
  const int order = held ? next->value.compare(held->value) : 1;
  if (order == 2) return;
  if (!held || order * side > 0 || (order == 0 && next->exclusive)) held = next;
}

void tightenLower(std::optional<std::uint64_t>& held, std::optional<std::uint64_t> next) {
  if (next && (!held || *next > *held)) held = next;
}

void tightenUpper(std::optional<std::uint64_t>& held, std::optional<std::uint64_t> next) {
  if (next && (!held || *next < *held)) held = next;
}

// The values of a list, found by hash: equal values hash alike.
class ValueSet {
 public:
  // Values are JV pointers, owning or not.
  template <typename Values>
  explicit ValueSet(const Values& values) {
    byHash_.reserve(values.size());
    // Only pointers are kept, so the listed values must outlive the set.
    for (const auto& value : values) byHash_.emplace(value->hash(), &*value);
  }
  bool holds(const jv::JV& value) const {
    const auto [from, to] = byHash_.equal_range(value.hash());
    // Different values may share a hash, so equality decides.
    return std::any_of(from, to, [&value](const auto& entry) { return entry.second->equal(value); });
  }

 private:
  std::unordered_multimap<std::uint64_t, const jv::JV*> byHash_;
};

// The other lists are hashed, so large enums cost linear time.
template <typename First, typename Others>
std::vector<const jv::JV*> commonOf(const First& first, const Others& others, unsigned types) {
  std::vector<ValueSet> sets;
  sets.reserve(others.size());
  for (const auto& other : others) sets.emplace_back(other);
  std::vector<const jv::JV*> values;
  // The result keeps the first list's order: [a, b, c] with [c, b] gives [b, c]. Types of 0 set no
  // filter.
  for (const auto& value : first) {
    const bool everywhere = std::ranges::all_of(sets, [&value](const ValueSet& set) { return set.holds(*value); });
    if (everywhere && (types == 0 || valueTypeIn(*value, types))) values.push_back(&*value);
  }
  // Members that share no value: the first list's values still give a value.
  if (values.empty()) {
    // This also happens when the types rule out each shared value, so the values returned may lie
    // outside the given types.
    for (const auto& value : first) values.push_back(&*value);
  }
  return values;
}

}  // namespace

// The list must not be empty: its first schema supplies the candidates and the order, and the size
// less one would wrap around.
std::vector<const jv::JV*> commonEnumValues(std::span<const Schema* const> listing, unsigned types) {
  std::vector<std::span<const std::unique_ptr<jv::JV>>> others;
  others.reserve(listing.size() - 1);
  for (const Schema* other : listing.subspan(1)) others.emplace_back(other->enumValues());
  return commonOf(listing.front()->enumValues(), others, types);
}

// Needs at least one list, as the first supplies the candidates.
std::vector<const jv::JV*> commonValues(std::span<const std::vector<const jv::JV*>> lists, unsigned types) {
  return commonOf(lists.front(), lists.subspan(1), types);
}

// A side that states no types meets anything. Otherwise both sides are widened before they are
// intersected, so "integer" here and "number" there share a type, while "string" and "number" do
// not.
bool MergedSchema::sharesTypeWith(const Schema& other) const {
  unsigned own = 0;
  for (const SchemaType type : types) own |= typeBit(type);
  const unsigned numbers = typeBit(SchemaType::Number) | typeBit(SchemaType::Integer);
  // Integers are numbers: either side's "number" meets the other's "integer".
  const auto widened = [numbers](unsigned bits) { return (bits & numbers) != 0 ? bits | numbers : bits; };
  return types.empty() || other.typeCount() == 0 || (widened(own) & widened(typeBits(other))) != 0;
}

MergedSchema::MergedSchema(const Schema& schema, JointSchemas& joints, const AlikeMembers& alike) {
  const std::vector<const Schema*>* jointMembers = joints.membersOf(&schema);
  self = &schema;
  // For a plain schema the span covers the self field of this very object, so self must be set
  // before it. For a joint it covers the list kept by joints, which must outlive this object.
  roots = jointMembers ? std::span<const Schema* const>(*jointMembers) : std::span<const Schema* const>(&self, 1);
  falsy = std::ranges::any_of(roots, [](const Schema* root) { return root->isFalsy(); });
  // A root that accepts nothing settles the matter, so the remaining fields keep their initial
  // values.
  if (falsy) return;
  // Most schemas join nothing: they are their own members, and no list is made for them.
  if (jointMembers || !schema.allOfNodes().empty() || !schema.dependentSchemas().empty()) {
    closure = memberClosure(roots, alike);
  }
  const std::span<const Schema* const> members = this->members();

  // allowed is the intersection of the stated types, declared their union, and firstStated the
  // fallback if no type is common. Members without a type touch none of them.
  unsigned allowed = ~0U, declared = 0, firstStated = 0;
  // The oneOf and anyOf lists of the members: beside one, another is still to be met.
  std::size_t choiceLists = 0;
  std::vector<const Schema*> itemSchemas, additionalSchemas, listing;
  std::map<std::string_view, std::vector<const Schema*>> propertySchemas;
  for (const Schema* member : members) {
    truthy = truthy && member->isTruthy();
    if (member->typeCount() > 0) {
      const unsigned own = typeBits(*member);
      if (firstStated == 0) firstStated = own;
      declared |= own;
      // A number schema accepts integers too.
      allowed &= (own & typeBit(SchemaType::Number)) != 0 ? own | typeBit(SchemaType::Integer) : own;
    }
    if (!member->enumValues().empty()) listing.push_back(member);
    // Most schemas state no numeric bound: asking only those keeps big numbers uncopied.
    if (member->minimum() || !std::holds_alternative<std::monostate>(member->exclusiveMinimum())) {
      tighten(minimum, member->effectiveMinimum(), 1);
    }
    if (member->maximum() || !std::holds_alternative<std::monostate>(member->exclusiveMaximum())) {
      tighten(maximum, member->effectiveMaximum(), -1);
    }
    tightenLower(minLength, member->minLength());
    tightenUpper(maxLength, member->maxLength());
    tightenLower(minItems, member->minItems());
    tightenUpper(maxItems, member->maxItems());
    tightenLower(minProperties, member->minProperties());
    tightenUpper(maxProperties, member->maxProperties());
    // From here on, several keywords are not combined: the first member that states multipleOf,
    // format, pattern, prefixItems, contains or patternProperties decides. The pointers lead into
    // that member, which must stay alive and unchanged.
    if (!multipleOf && member->multipleOf()) multipleOf = &*member->multipleOf();
    uniqueItems = uniqueItems || member->uniqueItems();
    if (!format && member->format()) format = &member->format()->name();
    if (!pattern && member->pattern()) pattern = &*member->pattern();
    if (prefixItems.empty()) {
      for (const auto& node : member->prefixItemNodes()) {
        // An entry that resolves to nothing is kept as null, so those after it keep their
        // positions.
        prefixItems.push_back(resolveAs<const Schema>(node.get()));
      }
    }
    if (!contains && member->contains()) {
      contains = member->contains();
      // The counts belong to the contains they limit, so all three come from one member.
      minContains = member->minContains();
      maxContains = member->maxContains();
    }
    // A type is refused outright only if the negated schema takes all its values: not {type:
    // string} rules out strings, but not {type: string, maxLength: 3} still lets longer ones
    // through. The bits are recorded beside the types, not taken out of them here.
    if (const Schema* negated = member->notSchema(); negated && acceptsEveryValueOfItsTypes(*negated)) {
      refusedTypes |= typeBits(*negated);
    }
    if (const Schema* memberItems = member->items()) {
      // Once joined with other items schemas, a false one is just a member of the joint, so it is
      // also noted by itself.
      if (!refusedItems && memberItems->isFalsy()) refusedItems = memberItems;
      addDistinct(itemSchemas, memberItems);
    }
    for (const auto& [name, node] : member->properties()) {
      const Schema* property = resolveAs<const Schema>(node.get());
      // One member's properties come in byte order already; only a merge needs the map.
      if (members.size() == 1) {
        // A false schema on an optional property merely forbids it, so the property is left out. A
        // required one stays, as does one that resolves to nothing, with null for its schema.
        if (!property || !property->isFalsy() || member->isRequired(name)) properties.emplace_back(name, property);
      } else {
        // The map entry is made even if the property is null, so the name is kept and jointOfAll
        // later gives null for it.
        addDistinct(propertySchemas[name], property);
      }
    }
    required.insert(required.end(), member->required().begin(), member->required().end());
    addDistinct(additionalSchemas, member->additionalProperties());
    if (const Schema* additional = member->additionalProperties(); additional && additional->isFalsy()) {
      additionalAllowed = false;
    }
    addDistinct(propertyNames, member->propertyNames());
    if (patternProperties.empty()) {
      for (const auto& [namePattern, node] : member->patternProperties()) {
        patternProperties.emplace_back(namePattern, resolveAs<const Schema>(node.get()));
      }
    }
    choiceLists += !member->oneOfNodes().empty() + !member->anyOfNodes().empty();
    // Passing the members as decided keeps a choice from being offered twice: once S is joined
    // with A from its own oneOf, that oneOf is settled and the next open list is taken.
    if (choice.alternatives.empty()) choice = joints.choiceOf(*member, members);
    // A condition whose if, then or else schema is already a member counts as settled, so a joint
    // of the schema with one of these does not offer it again.
    if (!conditional && member->ifSchema() && std::ranges::none_of(members, [member](const Schema* each) {
          return each == member->ifSchema() || each == member->thenSchema() || each == member->elseSchema();
        })) {
      conditional = member;
    }
  }
  // A single oneOf or anyOf list does not count, as choice carries it: {oneOf: [A, B]} alone
  // leaves this false, and adding a type or an anyOf makes it true. Both property lists are asked
  // because a merge of several members fills properties only further down.
  constrains = declared != 0 || !listing.empty() || minimum || maximum || minLength || maxLength || minItems ||
               maxItems || minProperties || maxProperties || multipleOf || uniqueItems || format || pattern || !itemSchemas.empty() ||
               contains || refusedTypes != 0 ||
               !prefixItems.empty() ||
               !properties.empty() || !propertySchemas.empty() || !required.empty() || !additionalSchemas.empty() ||
               !patternProperties.empty() || !propertyNames.empty() || conditional || choiceLists > 1;

  // Masking with declared takes back the "integer" that widening added. A lone "number" allows
  // both but declared just "number", so that remains; "number" with "integer" allows only
  // "integer" in common.
  unsigned common = allowed & declared;
  // Members that no value fits at once: the first stated types still give a value.
  if (declared != 0 && common == 0) common = firstStated;
  for (const SchemaType type : kTypeOrder) {
    if (common & typeBit(type)) types.push_back(type);
  }
  if (!listing.empty()) enumValues = commonEnumValues(listing, common);
  const Demands demands = demandsAny(members) ? demandsOf(members) : Demands{};
  // Demands are followed before sorting, since addDemanded appends at the end. From the sort on,
  // required must stay ordered for the binary searches below.
  addDemanded(required, demands);
  std::ranges::sort(required);
  required.erase(std::unique(required.begin(), required.end()), required.end());
  // Records what else an optional property brings along when present, without itself and the names
  // required anyway. With "id" required, a demanding b, and b demanding "id" and c, the chain a,
  // b, id, c leaves [b, c] for a.
  for (const auto& entry : demands) {
    const std::string_view property = entry.first;
    if (std::ranges::binary_search(required, property)) continue;
    std::vector<std::string_view> chain{property};
    addDemanded(chain, demands);
    std::erase_if(chain, [this, property](std::string_view name) {
      return name == property || std::ranges::binary_search(required, name);
    });
    if (!chain.empty()) dependents.emplace_back(property, std::move(chain));
  }
  for (auto& [name, schemas] : propertySchemas) {
    // An optional property that a member forbids is left out, as above.
    const bool forbidden = std::ranges::any_of(schemas, [](const Schema* each) { return each->isFalsy(); });
    // A required one stays although forbidden: its schema is false, or a joint with a false root,
    // so merging it reports falsy.
    if (forbidden && !std::ranges::binary_search(required, name)) continue;
    properties.emplace_back(name, joints.jointOfAll(schemas));
  }
  // Null when no member states items, that schema itself when there is one, else a joint, queued
  // if new; the same holds for the additional properties.
  items = joints.jointOfAll(itemSchemas);
  additionalProperties = joints.jointOfAll(additionalSchemas);
}

}  // namespace zarvane::openapi
