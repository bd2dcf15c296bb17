#include "openapi_diff/src/diffs/alternative_pairing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/component_use.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/schema_notes.h"

namespace zarvane::openapi_diff {

namespace {

// The properties of an alternative that hold a single value, in name order: what tells
// one alternative of a union from the others.
using SingleValues = std::vector<std::pair<std::string_view, const jv::JV*>>;

// The slot an alternative or a version is paired as: a described reference (one allOf "$ref"
// with nothing beside it that says more of its values, the 3.0 way to describe a reference, or
// an alias) accepts what that "$ref" does, and is paired as it, however many such references on.
// A ring of them, met again, ends where it closes, and the walk ends at a schema until accepts.
const openapi::Node* pairedSlot(const openapi::Node* slot, const auto& until) {
  std::vector<const openapi::Schema*> met;
  for (const auto* schema = openapi::resolveAs<const openapi::Schema>(slot);
       schema != nullptr && !until(*schema) && openapi::describedReferenceTarget(*schema) != nullptr &&
       std::ranges::find(met, schema) == met.end();
       schema = openapi::resolveAs<const openapi::Schema>(slot)) {
    met.push_back(schema);
    slot = schema->allOfNodes().front().get();
  }
  return slot;
}

const openapi::Node* pairedSlot(const openapi::Node* slot) {
  return pairedSlot(slot, [](const openapi::Schema&) { return false; });
}

const openapi::Schema* pairedSchema(const openapi::Schema* schema) {
  // Most schemas describe no reference, which they tell without a look-up.
  if (schema == nullptr || openapi::describedReferenceTarget(*schema) == nullptr) return schema;
  return openapi::resolveAs<const openapi::Schema>(pairedSlot(schema));
}

// The schema a described reference stands for, for an alternative that stands for it: the one
// it is paired as, or on the way there the component the alternative names.
const openapi::Schema* describedMember(const Context& context, const openapi::Schema& described,
                                       const openapi::Schema& alternative, bool wrapperInSource) {
  return openapi::resolveAs<const openapi::Schema>(pairedSlot(&described, [&](const openapi::Schema& schema) {
    return wrapperInSource ? context.isComponentPair(&alternative, &schema)
                           : context.isComponentPair(&schema, &alternative);
  }));
}

SingleValues singleValuesOf(const openapi::Node* slot) {
  SingleValues found;
  const auto* schema = openapi::resolveAs<const openapi::Schema>(pairedSlot(slot));
  if (schema == nullptr) return found;
  for (const auto& [name, property] : schema->properties()) {
    const auto* value = openapi::resolveAs<const openapi::Schema>(property.get());
    if (value != nullptr && value->enumValues().size() == 1) found.emplace_back(name, value->enumValues().front().get());
  }
  return found;
}

bool sameSingleValues(const SingleValues& a, const SingleValues& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && x.second->equal(*y.second);
         });
}

// What an alternative is known by: the value it was written as, then the "$ref" text of the
// reference it is paired as (pairedSlot), and its single values, each read only where what
// comes before pairs it with none (single values cost a look at every property of a
// referenced schema, however often the alternative is compared).
struct Alternative {
  const jv::JV* written = nullptr;
  std::uint64_t hash = 0;
  const jv::JV* pairedAs = nullptr;
  std::uint64_t pairedAsHash = 0;
  SingleValues singleValues;
};

std::vector<Alternative> alternativesOf(const openapi::NodeList* list, bool inSource, const Context& context) {
  std::vector<Alternative> alternatives(list != nullptr ? list->size() : 0);
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    const openapi::Node* slot = (*list)[i].get();
    Alternative& alternative = alternatives[i];
    alternative.written = inSource ? context.sourceValue(slot) : context.destinationValue(slot);
    if (alternative.written != nullptr) alternative.hash = alternative.written->hash();
  }
  return alternatives;
}

// Whether the schema was written as keyword (its alternatives, its allOf member, its "$ref")
// and notes beside it. A "nullable" beside it allows nothing more either: it acts only beside
// a type.
bool onlyNotesBeside(const jv::JV* written, std::string_view keyword) {
  if (written == nullptr || written->type() != jv::JV::Type::Object) return false;
  return std::ranges::all_of(written->object(), [&](const auto& member) {
    const std::string_view name = member.first;
    return name == keyword || name == "nullable" || isNote(name);
  });
}

// Whether a schema of the source and one of the destination stand for each other: the same
// component, or schemas written alike but for their notes.
bool standFor(const Context& context, const openapi::Schema* source, const openapi::Schema* destination) {
  source = pairedSchema(source);
  destination = pairedSchema(destination);
  if (source == nullptr || destination == nullptr) return false;
  if (context.isComponentPair(source, destination)) return true;
  const jv::JV* before = context.sourceValue(source);
  const jv::JV* after = context.destinationValue(destination);
  return before != nullptr && after != nullptr && sameAside(*before, *after, isNote);
}

// The values of the types (bit n for SchemaType n), an integer counted as a number where
// "number" is among them.
unsigned valuesOf(unsigned types) {
  const unsigned number = openapi::typeBit(openapi::SchemaType::Number);
  return (types & number) != 0 ? types | openapi::typeBit(openapi::SchemaType::Integer) : types;
}

// The kind of a value, as valuesOf counts kinds: its type's bit, for an integer the integer bit
// alone (valuesOf's number bit stands for the numbers that are no integers).
unsigned kindOf(const jv::JV& value) {
  unsigned kinds = 0;
  for (const openapi::SchemaType type : openapi::allSchemaTypes) {
    if (openapi::valueTypeIn(value, openapi::typeBit(type))) kinds |= openapi::typeBit(type);
  }
  const unsigned integer = openapi::typeBit(openapi::SchemaType::Integer);
  return (kinds & integer) != 0 ? integer : kinds;
}

// What an alternative accepts, as far as telling it from another goes: the kinds of value it
// may accept, the values it lists (null where it lists none), and the schemas a value must
// satisfy: itself and its allOf members (its own "$ref" among them), however nested.
struct Reach {
  unsigned kinds = 0;
  const std::vector<std::unique_ptr<jv::JV>>* listed = nullptr;
  std::vector<const openapi::Schema*> parts;
};

// The most schemas an alternative is read through, and the deepest choice within choices read
// for the kinds of value it accepts: past them, what is left unread only makes it overlap more.
constexpr std::size_t maxParts = 64;
constexpr int maxChoiceDepth = 4;

// The kinds of value a schema stating none may accept.
constexpr unsigned anyKind = ~0U;

Reach reachOf(const openapi::Node* slot, unsigned holderKinds, int depth = 0) {
  const unsigned null = openapi::typeBit(openapi::SchemaType::Null);
  Reach reach{holderKinds, nullptr, {}};
  // Values listed beside a null type (as "nullable" gives one) may be read as allowing the
  // null too, so the null stays among the kinds they leave.
  unsigned listedKinds = 0;
  if (const auto* alternative = openapi::resolveAs<const openapi::Schema>(slot)) reach.parts.push_back(alternative);
  for (std::size_t at = 0; at < reach.parts.size(); ++at) {
    const openapi::Schema* part = reach.parts[at];
    if (const unsigned types = openapi::typeBits(*part); types != 0) reach.kinds &= valuesOf(types);
    if (reach.listed == nullptr && part->hasEnum()) {
      reach.listed = &part->enumValues();
      listedKinds = openapi::typeBits(*part) & null;
    }
    // A choice of its own (anyOf or oneOf) accepts only the kinds some alternative of it does.
    for (const openapi::NodeList* choice : {&part->anyOfNodes(), &part->oneOfNodes()}) {
      if (choice->empty() || depth == maxChoiceDepth) continue;
      unsigned chosen = 0;
      for (const auto& nested : *choice) chosen |= reachOf(nested.get(), anyKind, depth + 1).kinds;
      reach.kinds &= chosen;
    }
    for (const auto& node : part->allOfNodes()) {
      const auto* member = openapi::resolveAs<const openapi::Schema>(node.get());
      const bool met = member == nullptr || std::ranges::find(reach.parts, member) != reach.parts.end();
      if (!met && reach.parts.size() < maxParts) reach.parts.push_back(member);
    }
  }
  if (reach.listed != nullptr) {
    for (const auto& value : *reach.listed) listedKinds |= kindOf(*value);
    reach.kinds &= listedKinds;
  }
  return reach;
}

// The single value the alternative allows its property name to hold; null where it allows
// several or sets none. A value listed beside a null type (as "nullable" gives one) may be
// read as allowing the null too, so it is taken as none.
const jv::JV* singleValueOf(const Reach& reach, std::string_view name) {
  const unsigned null = openapi::typeBit(openapi::SchemaType::Null);
  for (const openapi::Schema* part : reach.parts) {
    const openapi::Schema* property = part->property(name);
    if (property == nullptr || property->enumValues().size() != 1) continue;
    const jv::JV* value = property->enumValues().front().get();
    if ((openapi::typeBits(*property) & null) == 0 || openapi::valueTypeIn(*value, null)) return value;
  }
  return nullptr;
}

// Whether every object the alternative accepts holds the property: one of its schemas requires
// it, or names it as a discriminator's, which every value it selects by holds.
bool demands(const Reach& reach, std::string_view name) {
  return std::ranges::any_of(reach.parts, [&](const openapi::Schema* part) {
    const openapi::Discriminator* discriminator = part->discriminator();
    return (discriminator != nullptr && discriminator->propertyName() == name) ||
           std::ranges::find(part->required(), name) != part->required().end();
  });
}

// Whether two alternatives that accept objects alone hold a property, which one of them
// requires (or the holder's discriminator names), at a different single value.
bool toldApartByProperty(const Reach& first, const Reach& second, std::string_view discriminated) {
  for (const openapi::Schema* part : first.parts) {
    for (const auto& entry : part->properties()) {
      const std::string_view name = entry.first;
      const jv::JV* mine = singleValueOf(first, name);
      const jv::JV* theirs = mine != nullptr ? singleValueOf(second, name) : nullptr;
      if (theirs == nullptr || mine->equal(*theirs)) continue;
      const bool present = (!discriminated.empty() && name == discriminated) || demands(first, name);
      if (present || demands(second, name)) return true;
    }
  }
  return false;
}

bool apart(const Reach& first, const Reach& second, std::string_view discriminated) {
  const unsigned shared = first.kinds & second.kinds;
  if (shared == 0) return true;
  // A null both may accept is a value in common, whether they list it or not.
  const bool nullShared = (shared & openapi::typeBit(openapi::SchemaType::Null)) != 0;
  if (first.listed != nullptr && second.listed != nullptr && !nullShared) {
    const bool common = std::ranges::any_of(*first.listed, [&](const auto& value) {
      return std::ranges::any_of(*second.listed, [&](const auto& other) { return value->equal(*other); });
    });
    if (!common) return true;
  }
  return shared == openapi::typeBit(openapi::SchemaType::Object) && toldApartByProperty(first, second, discriminated);
}

// Whether the two versions are written in place, or are the same component: one schema written
// anew rather than a reference made to stand for it, or the other way round.
bool inPlaceAlike(const Context& context, const openapi::Schema& wrapper, const openapi::Schema& other,
                  bool wrapperInSource) {
  const openapi::Schema& source = wrapperInSource ? wrapper : other;
  const openapi::Schema& destination = wrapperInSource ? other : wrapper;
  return (!isComponent(&source) && !isComponent(&destination)) || context.isComponentPair(&source, &destination);
}

// Of alternatives none of which stands for the other version, the one that is that version
// changed: written in place as the other version is, of its very types, while every other
// alternative states types that share no value with them. noIndex where no alternative alone
// is so, or where the other version has alternatives of its own, so that a choice that could
// be another is never made.
std::size_t changedAlternative(const openapi::Schema& wrapper, const openapi::NodeList& alternatives,
                               const openapi::Schema& other) {
  const unsigned types = openapi::typeBits(other);
  if (types == 0 || !other.oneOfNodes().empty() || !other.anyOfNodes().empty()) return noIndex;
  std::size_t found = noIndex;
  for (std::size_t index = 0; index < alternatives.size(); ++index) {
    const openapi::Node* slot = alternatives[index].get();
    const auto* alternative = openapi::resolveAs<const openapi::Schema>(slot);
    if (alternative == nullptr || alternative == &wrapper) return noIndex;
    const bool sameTypes = slot->resolveNode() == slot && openapi::typeBits(*alternative) == types;
    if (sameTypes && found == noIndex) {
      found = index;
    } else if (const unsigned others = openapi::typeBits(*alternative);
               others == 0 || (valuesOf(others) & valuesOf(types)) != 0) {
      return noIndex;
    }
  }
  return found;
}

// The one type an alternative states, itself or, stating none beside its "$ref", through it
// (a described reference's too): that type's bit; 0 where it states none or several.
unsigned statedType(const openapi::Schema& alternative) {
  unsigned types = openapi::typeBits(alternative);
  if (types == 0 && alternative.leadsWithOwnReference()) {
    const openapi::Schema* target = alternative.ownReferenceTarget();
    types = target != nullptr ? openapi::typeBits(*target) : 0;
  }
  if (types == 0) types = openapi::typeBits(*pairedSchema(&alternative));
  return std::has_single_bit(types) ? types : 0;
}

// The types a schema lists that some value it accepts has: those of its "type" but any that
// none of its enum values has.
unsigned typesAccepted(const openapi::Schema& schema) {
  const unsigned listed = openapi::typeBits(schema);
  if (!schema.hasEnum()) return listed;
  unsigned accepted = 0;
  for (const openapi::SchemaType type : openapi::allSchemaTypes) {
    const unsigned bit = openapi::typeBit(type);
    const auto ofType = [bit](const auto& value) { return openapi::valueTypeIn(*value, bit); };
    if ((listed & bit) != 0 && std::ranges::any_of(schema.enumValues(), ofType)) accepted |= bit;
  }
  return accepted;
}

// Of a type array (the other version, written so) and alternatives that each state another
// type: for each alternative, the type of the array it stands for, 0 for one of a type the
// array does not list, which must share no value with those it does. Empty where an
// alternative states no type or several, where two state the same, or where none states a
// type of the array. Under anyOf a value that two alternatives accept is accepted as under a
// type array: an integer beside a number takes the integers as a type array listing both
// does. Under oneOf such a value is refused, so there the alternatives must never overlap.
std::vector<unsigned> alternativesByType(const openapi::Schema& wrapper, const openapi::NodeList& alternatives,
                                         bool overlapAccepted, const openapi::Schema& other,
                                         const jv::JV& otherWritten) {
  const jv::JV* typeWritten = otherWritten.property("type");
  if (typeWritten == nullptr || typeWritten->type() != jv::JV::Type::Array || !other.allOfNodes().empty() ||
      !other.oneOfNodes().empty() || !other.anyOfNodes().empty() || other.hasEnumBesideConst()) {
    return {};
  }
  const unsigned listed = typesAccepted(other);
  std::vector<unsigned> typeRead(alternatives.size(), 0);
  unsigned stated = 0;
  for (std::size_t index = 0; index < alternatives.size(); ++index) {
    const auto* alternative = openapi::resolveAs<const openapi::Schema>(alternatives[index].get());
    const unsigned type = alternative != nullptr && alternative != &wrapper ? statedType(*alternative) : 0;
    const bool apart = (listed & type) != 0 || (valuesOf(type) & valuesOf(listed)) == 0;
    if (type == 0 || (type & stated) != 0 || !apart) return {};
    stated |= type;
    typeRead[index] = type & listed;
  }
  if ((stated & listed) == 0 || (!overlapAccepted && !alternativesApart(wrapper, alternatives))) return {};
  return typeRead;
}

}  // namespace

bool alternativesApart(const openapi::Schema& holder, const openapi::NodeList& alternatives) {
  const unsigned holderTypes = openapi::typeBits(holder);
  const unsigned holderKinds = holderTypes != 0 ? valuesOf(holderTypes) : anyKind;
  const std::string_view discriminated =
      holder.discriminator() != nullptr ? std::string_view(holder.discriminator()->propertyName()) : std::string_view();
  std::vector<Reach> reaches;
  reaches.reserve(alternatives.size());
  for (const auto& slot : alternatives) {
    const Reach reach = reachOf(slot.get(), holderKinds);
    for (const Reach& earlier : reaches) {
      if (!apart(earlier, reach, discriminated)) return false;
    }
    reaches.push_back(reach);
  }
  return true;
}

WrappedVersion wrappedVersion(const Context& context, const openapi::Schema& wrapper, std::string_view keyword,
                              const openapi::NodeList& alternatives, const openapi::Schema& other,
                              bool wrapperInSource) {
  if (alternatives.empty()) return {};
  const auto keep = [](std::size_t index) {
    WrappedVersion kept;
    kept.kept = index;
    return kept;
  };
  const auto inPair = [&](const openapi::Schema* wrapperSide, const openapi::Schema* otherSide) {
    return wrapperInSource ? standFor(context, wrapperSide, otherSide) : standFor(context, otherSide, wrapperSide);
  };
  const jv::JV* written = wrapperInSource ? context.sourceValue(&wrapper) : context.destinationValue(&wrapper);
  if (!onlyNotesBeside(written, keyword)) return {};
  // A described reference to the component that is the wrapper stands for that very component,
  // which is compared with itself, not wrapped.
  if (const openapi::Schema* described = pairedSchema(&other);
      described != &other && (wrapperInSource ? context.isComponentPair(&wrapper, described)
                                              : context.isComponentPair(described, &wrapper))) {
    return {};
  }
  const jv::JV* otherWritten = wrapperInSource ? context.destinationValue(&other) : context.sourceValue(&other);
  for (std::size_t index = 0; index < alternatives.size(); ++index) {
    const auto* alternative = openapi::resolveAs<const openapi::Schema>(alternatives[index].get());
    // An alternative that is the wrapper itself (a schema that refers to itself), or describes
    // it, stands for nothing but the wrapper: such a schema is compared keyword by keyword.
    if (alternative == &wrapper || pairedSchema(alternative) == &wrapper || !inPair(alternative, &other)) continue;
    WrappedVersion kept = keep(index);
    // A reference kept for a described reference to what it names, not for the same component.
    const openapi::Node* slot = alternatives[index].get();
    const bool sameComponent = wrapperInSource ? context.isComponentPair(alternative, &other)
                                               : context.isComponentPair(&other, alternative);
    const bool describedOther = onlyNotesBeside(otherWritten, "allOf") || onlyNotesBeside(otherWritten, "$ref");
    if (slot->resolveNode() != slot && !sameComponent && describedOther) {
      kept.describedMember = describedMember(context, other, *alternative, wrapperInSource);
    }
    return kept;
  }
  // A type list split into alternatives of one type each is paired type by type wherever either
  // is written: the split is exact, so a reference made to stand for either guesses nothing.
  if (otherWritten != nullptr && otherWritten->type() == jv::JV::Type::Object) {
    WrappedVersion byType;
    byType.typeRead = alternativesByType(wrapper, alternatives, keyword == "anyOf", other, *otherWritten);
    if (!byType.typeRead.empty()) {
      byType.typesLeft = typesAccepted(other);
      for (const unsigned type : byType.typeRead) byType.typesLeft &= ~type;
      return byType;
    }
  }
  if (!inPlaceAlike(context, wrapper, other, wrapperInSource)) return {};
  return keep(changedAlternative(wrapper, alternatives, other));
}

AlternativePairs pairAlternatives(const Context& context, const openapi::NodeList* source,
                                  const openapi::NodeList* destination) {
  std::vector<Alternative> before = alternativesOf(source, true, context);
  std::vector<Alternative> after = alternativesOf(destination, false, context);
  AlternativePairs pairs{std::vector<std::size_t>(after.size(), noIndex), std::vector<bool>(before.size(), false)};
  // Each destination alternative takes the first free source alternative same accepts,
  // trying the one at its own place first, which is the match when nothing moved.
  const auto pairBy = [&](auto same) {
    for (std::size_t to = 0; to < after.size(); ++to) {
      if (pairs.sourceOf[to] != noIndex) continue;
      const auto take = [&](std::size_t from) {
        if (pairs.sourcePaired[from] || !same(before[from], after[to])) return false;
        pairs.sourceOf[to] = from;
        pairs.sourcePaired[from] = true;
        return true;
      };
      if (to < before.size() && take(to)) continue;
      for (std::size_t from = 0; from < before.size() && !take(from); ++from) {
      }
    }
  };
  pairBy([](const Alternative& a, const Alternative& b) {
    return a.written != nullptr && b.written != nullptr && a.hash == b.hash && a.written->equal(*b.written);
  });
  // What is left unpaired is read further, side by side, only as far as needed.
  const auto readUnpaired = [&](const auto& read) {
    for (std::size_t from = 0; from < before.size(); ++from) {
      if (!pairs.sourcePaired[from]) read(before[from], (*source)[from].get(), true);
    }
    for (std::size_t to = 0; to < after.size(); ++to) {
      if (pairs.sourceOf[to] == noIndex) read(after[to], (*destination)[to].get(), false);
    }
  };
  readUnpaired([&](Alternative& alternative, const openapi::Node* slot, bool inSource) {
    const openapi::Node* paired = pairedSlot(slot);
    if (paired == slot && slot->resolveNode() == slot) {
      alternative.pairedAs = alternative.written;
      alternative.pairedAsHash = alternative.hash;
      return;
    }
    // A reference is known by its "$ref" text: a reference object holds it, and a schema's own
    // "$ref" (3.1's "$ref" with notes beside it) is the text itself.
    alternative.pairedAs = paired == slot ? alternative.written
                                          : (inSource ? context.sourceValue(paired) : context.destinationValue(paired));
    if (alternative.pairedAs != nullptr && alternative.pairedAs->hasProperty("$ref")) {
      alternative.pairedAs = alternative.pairedAs->property("$ref");
    }
    if (alternative.pairedAs != nullptr) alternative.pairedAsHash = alternative.pairedAs->hash();
  });
  pairBy([](const Alternative& a, const Alternative& b) {
    return a.pairedAs != nullptr && b.pairedAs != nullptr && a.pairedAsHash == b.pairedAsHash &&
           a.pairedAs->equal(*b.pairedAs);
  });
  readUnpaired([](Alternative& alternative, const openapi::Node* slot, bool) {
    alternative.singleValues = singleValuesOf(slot);
  });
  pairBy([](const Alternative& a, const Alternative& b) {
    return !a.singleValues.empty() && sameSingleValues(a.singleValues, b.singleValues);
  });
  // The rest in order: the first free source alternative with the first free destination one.
  std::size_t from = 0;
  for (std::size_t to = 0; to < after.size(); ++to) {
    if (pairs.sourceOf[to] != noIndex) continue;
    while (from < before.size() && pairs.sourcePaired[from]) ++from;
    if (from == before.size()) break;
    // Both told apart by single values of their own: two different alternatives.
    if (!before[from].singleValues.empty() && !after[to].singleValues.empty()) continue;
    pairs.sourceOf[to] = from;
    pairs.sourcePaired[from] = true;
  }
  return pairs;
}

}  // namespace zarvane::openapi_diff
