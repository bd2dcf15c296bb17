#include "openapi_diff/src/diffs/schema_diff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>
#include <fmt/format.h>

#include "foundation/src/validators.h"
#include "jv/src/jv.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_constraints.h"
#include "openapi/src/xml.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/alternative_pairing.h"
#include "openapi_diff/src/diffs/diff_steps.h"
#include "openapi_diff/src/diffs/discriminator_diff.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/schema_merges.h"
#include "openapi_diff/src/diffs/schema_notes.h"
#include "openapi_diff/src/diffs/schema_version.h"
#include "openapi_diff/src/diffs/tag_diff.h"
#include "openapi_diff/src/diffs/xml_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::Schema;

const std::vector<std::unique_ptr<jv::JV>> noValues;

// A list keyword of which one of two versions of a schema lists nothing was introduced or
// dropped as a whole, and is recorded so rather than entry by entry: true when it was. An
// absent schema's keywords come and go with it, entry by entry.
bool compareWholeList(Context& context, ConfigKey key, const Schema* source, const Schema* destination,
                      bool sourceListsNone, bool destinationListsNone) {
  if (source == nullptr || destination == nullptr || sourceListsNone == destinationListsNone) return false;
  if (sourceListsNone) {
    context.emitListKeywordAdded(key, destination);
  } else {
    context.emitListKeywordRemoved(key, source);
  }
  return true;
}

// The types a schema lists, in its order, of those read (bit n for SchemaType n); none for an
// absent schema.
std::vector<openapi::SchemaType> typesOf(const Schema* schema, unsigned read) {
  std::vector<openapi::SchemaType> types;
  for (std::uint32_t i = 0; schema != nullptr && i < schema->typeCount(); ++i) {
    if ((openapi::typeBit(schema->typeAt(i)) & read) != 0) types.push_back(schema->typeAt(i));
  }
  return types;
}

void compareTypes(Context& context, const Schema* source, const Schema* destination,
                  const std::vector<openapi::SchemaType>& before, const std::vector<openapi::SchemaType>& after) {
  if (compareWholeList(context, ConfigKey::SchemaType, source, destination, before.empty(), after.empty())) return;
  // Every integer is a number: beside "number" in the other version, an "integer" that comes
  // lets nothing new through and one that goes refuses nothing, so only "number" weighs.
  const std::string_view integer = openapi::schemaTypeToString(openapi::SchemaType::Integer);
  const auto covered = [&](std::string_view type, bool added) {
    const auto& other = added ? before : after;
    return type == integer && std::ranges::find(other, openapi::SchemaType::Number) != other.end();
  };
  compareValueSets(context, source, destination, ConfigKey::SchemaType, before, after, openapi::schemaTypeToString,
                   covered);
}

// The types (bit n for SchemaType n) that a version listing them in its "type" has beside the
// alternatives of the other version stating its other types: removed from the source, added
// to the destination.
void compareTypesLeft(Context& context, const Schema& source, const Schema& destination, bool wrapperInSource,
                      unsigned left) {
  const Schema& typed = wrapperInSource ? destination : source;
  const std::vector<openapi::SchemaType> listed = typesOf(&typed, ~0U);
  const std::vector<openapi::SchemaType> stated = typesOf(&typed, ~left);
  compareTypes(context, &source, &destination, wrapperInSource ? stated : listed, wrapperInSource ? listed : stated);
}

// The keyword a schema's single value was written with: "enum" for a list of one, else "const".
ConfigKey constantKeyword(const jv::JV* written) {
  const bool listed = written != nullptr && written->type() == jv::JV::Type::Object &&
                      written->hasProperty("enum") && !written->hasProperty("const");
  return listed ? ConfigKey::SchemaEnum : ConfigKey::SchemaConst;
}

// Two enums compared as sets of values, then the values both hold by position: a value that
// kept its place records nothing, one that moved records the values that now share its place,
// as far as both lists reach.
// The values are held by the schemas, or only pointed at where a version reads some of them.
template <typename Values>
void compareEnums(Context& context, const Schema* source, const Schema* destination, const Values& before,
                  const Values& after) {
  if (compareWholeList(context, ConfigKey::SchemaEnum, source, destination, before.empty(), after.empty())) return;
  const auto value = [](const auto& held) -> const jv::JV* { return plainEntry(held); };
  compareValueSets(context, source, destination, ConfigKey::SchemaEnum, before, after, value);
  if (source == nullptr || destination == nullptr) return;
  std::unordered_set<const jv::JV*, PlainValueHash, PlainValueEqual> inSource(before.size());
  for (const auto& held : before) inSource.insert(plainEntry(held));
  const ContextScopeGuard scope = context.enterScope(source, destination, ConfigKey::SchemaEnum);
  for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (!inSource.contains(plainEntry(after[i])) || before[i]->equal(*after[i])) continue;
    const ContextScopeGuard entry = context.enterScope(source, destination, ConfigKey::SchemaEnum, i);
    context.maybeEmitPropertyModify(ConfigKey::SchemaEnum, destination, plainEntry(before[i]), plainEntry(after[i]));
  }
}

// One version's "const" and "enum" told apart, where either version writes both: the const
// (null where none is written) and the enum's values (none where only a const is written).
struct ConstAndEnum {
  const jv::JV* constant = nullptr;
  const std::vector<std::unique_ptr<jv::JV>>* values = &noValues;
};

ConstAndEnum constAndEnum(const Context& context, const Schema* schema, bool source) {
  if (schema == nullptr) return {};
  const auto& held = schema->enumValues();
  if (schema->hasEnumBesideConst()) return {held.empty() ? nullptr : held.front().get(), &schema->enumBesideConst()};
  const jv::JV* written = source ? context.sourceValue(schema) : context.destinationValue(schema);
  if (held.size() == 1 && constantKeyword(written) == ConfigKey::SchemaConst) return {held.front().get(), &noValues};
  return {nullptr, &held};
}

// A list of one value is a constant ("const" is held as such a list): when neither version
// holds more, the value is compared as the constant. Otherwise the lists are compared as enums.
template <typename Values>
void compareValueLists(Context& context, const Schema* source, const Schema* destination, const Values& before,
                       const Values& after) {
  if (before.size() <= 1 && after.size() <= 1) {
    const jv::JV* constantBefore = before.empty() ? nullptr : plainEntry(before.front());
    const jv::JV* constantAfter = after.empty() ? nullptr : plainEntry(after.front());
    const ConfigKey written = constantAfter != nullptr ? constantKeyword(context.destinationValue(destination))
                              : constantBefore != nullptr ? constantKeyword(context.sourceValue(source))
                                                          : ConfigKey::SchemaConst;
    // Recorded on the destination when it is there, as every property is.
    context.maybeEmitConstantModify(written, destination != nullptr ? destination : source, constantBefore,
                                    constantAfter);
    return;
  }
  compareEnums(context, source, destination, before, after);
}

// The values a version allows of the types it reads.
std::vector<const jv::JV*> valuesRead(const SchemaVersion& version) {
  std::vector<const jv::JV*> values;
  const Schema* holder = version[ConfigKey::SchemaEnum];
  if (holder == nullptr) return values;
  for (const auto& value : holder->enumValues()) {
    if (openapi::valueTypeIn(*value, version.typesRead())) values.push_back(value.get());
  }
  return values;
}

// Where a version is read for one of its types, the values of that type. Where a version
// writes a "const" beside an "enum", each keyword is compared with its own in the other
// version. Otherwise the values as the schemas list them.
void compareEnumAndConst(Context& context, const SchemaVersion& sourceVersion,
                         const SchemaVersion& destinationVersion) {
  const Schema* source = sourceVersion[ConfigKey::SchemaEnum];
  const Schema* destination = destinationVersion[ConfigKey::SchemaEnum];
  if (sourceVersion.typesRead() != ~0U || destinationVersion.typesRead() != ~0U) {
    compareValueLists(context, source, destination, valuesRead(sourceVersion), valuesRead(destinationVersion));
    return;
  }
  if ((source != nullptr && source->hasEnumBesideConst()) ||
      (destination != nullptr && destination->hasEnumBesideConst())) {
    const ConstAndEnum before = constAndEnum(context, source, true);
    const ConstAndEnum after = constAndEnum(context, destination, false);
    context.maybeEmitConstantModify(ConfigKey::SchemaConst, destination != nullptr ? destination : source,
                                    before.constant, after.constant);
    compareEnums(context, source, destination, *before.values, *after.values);
    return;
  }
  compareValueLists(context, source, destination, source != nullptr ? source->enumValues() : noValues,
                    destination != nullptr ? destination->enumValues() : noValues);
}

void compareFormat(Context& context, const Schema* source, const Schema* destination) {
  const openapi::SchemaFormat* before = source != nullptr ? source->format() : nullptr;
  const openapi::SchemaFormat* after = destination != nullptr ? destination->format() : nullptr;
  context.maybeEmitPropertyModify(ConfigKey::SchemaFormat, destination != nullptr ? destination : source, before,
                                  after);
}

// A content keyword's name compared as its standard compares names: an encoding or a media
// type named in another case is the same one ("BASE64" is "base64", "Image/PNG" "image/png").
void compareContentName(Context& context, ConfigKey key, const Schema* source, const Schema* destination,
                        const std::optional<std::string>& (Schema::*name)() const,
                        bool (*same)(std::string_view, std::string_view)) {
  const std::optional<std::string>* before = source != nullptr ? &(source->*name)() : nullptr;
  const std::optional<std::string>* after = destination != nullptr ? &(destination->*name)() : nullptr;
  if (before != nullptr && after != nullptr && *before && *after && same(**before, **after)) return;
  compareMember(context, key, source, destination, name);
}

// The alternatives of two applicator lists, paired by identity before position: the added
// ones, then the removed ones, then the pairs, each in its list's order and in the scope
// (owners, the keyword of its list, its index: the destination's for an added alternative
// and a pair).
template <typename Diff>
void compareAlternatives(Context& context, const Schema* source, const Schema* destination, ConfigKey sourceKey,
                         ConfigKey destinationKey, const openapi::NodeList* before, const openapi::NodeList* after,
                         Diff&& diff) {
  const AlternativePairs pairs = pairAlternatives(context, before, after);
  const auto entry = [](const openapi::NodeList* list, std::size_t index) {
    return slotEntry<Schema>((*list)[index]);
  };
  for (std::size_t to = 0; to < pairs.sourceOf.size(); ++to) {
    if (pairs.sourceOf[to] != noIndex) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, destinationKey, to);
    diff(nullptr, entry(after, to));
  }
  for (std::size_t from = 0; from < pairs.sourcePaired.size(); ++from) {
    if (pairs.sourcePaired[from]) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, sourceKey, from);
    diff(entry(before, from), nullptr);
  }
  for (std::size_t to = 0; to < pairs.sourceOf.size(); ++to) {
    if (pairs.sourceOf[to] == noIndex) continue;
    const ContextScopeGuard scope = context.enterScope(source, destination, destinationKey, to);
    diff(entry(before, pairs.sourceOf[to]), entry(after, to));
  }
}

// The alternatives a version chooses among under keyword (anyOf or oneOf); empty for none.
const openapi::NodeList& choiceOf(const SchemaVersion& version, ConfigKey keyword) {
  static const openapi::NodeList none;
  const Schema* holder = version[keyword];
  if (holder == nullptr) return none;
  return keyword == ConfigKey::SchemaOneOf ? holder->oneOfNodes() : holder->anyOfNodes();
}

// The keyword of a version that chooses among alternatives under one of anyOf and oneOf alone.
std::optional<ConfigKey> soleChoice(const SchemaVersion& version) {
  const bool oneOf = !choiceOf(version, ConfigKey::SchemaOneOf).empty();
  const bool anyOf = !choiceOf(version, ConfigKey::SchemaAnyOf).empty();
  if (oneOf == anyOf) return std::nullopt;
  return oneOf ? ConfigKey::SchemaOneOf : ConfigKey::SchemaAnyOf;
}

bool neverOverlap(const SchemaVersion& version, ConfigKey keyword) {
  return alternativesApart(*version[keyword], choiceOf(version, keyword));
}

// Whether either version composes allOf members: comparing members one against the other
// would tell a schema merely restructured (a flat object written as a reference and the
// properties it adds, or back) as a change of what it accepts, and a member that stops
// repeating what another member still says as that keyword gone.
bool composesAllOf(const Schema& source, const Schema& destination) {
  return !source.allOfNodes().empty() || !destination.allOfNodes().empty();
}

// The most schemas one merge joins. A schema of a chain whose links each compose the next joins
// every link after it, and each link is compared as such a merge: past this, the work would grow
// with the square of the chain's length, so the comparison stops there instead.
constexpr std::size_t maxMergedMembers = 250;

// Whether the roots and the allOf members they join, however nested, each once, number more
// than maxMergedMembers. A "$ref" with keywords beside it written as a member joins its target
// and those keywords: however many such members write the same keywords (see
// SchemaMerges::keywordsBesideReference), they count once beside the targets. Counted before
// the merge is made, which costs as many steps as there are members. written gives the text a
// schema was read from.
template <typename Written>
bool joinsTooMany(std::span<const Schema* const> roots, SchemaMerges& merges, Written&& written) {
  std::vector<const Schema*> members(roots.begin(), roots.end());
  boost::unordered_flat_set<const Schema*> met(roots.begin(), roots.end());
  boost::unordered_flat_set<unsigned> keywordsBeside;
  std::size_t joined = members.size();
  // Whether a member joins a schema of its own rather than keywords beside its target.
  const auto joinsItself = [&](const openapi::Node& entry, const Schema& member) {
    const bool inPlace = entry.resolveNode() == &entry;
    const jv::JV* text = inPlace && member.allOfNodes().size() == 1 && member.ownReferenceTarget() != nullptr
                             ? written(&member)
                             : nullptr;
    return text == nullptr || keywordsBeside.insert(merges.keywordsBesideReference(*text)).second;
  };
  for (std::size_t i = 0; i < members.size() && joined <= maxMergedMembers; ++i) {
    for (const auto& node : members[i]->allOfNodes()) {
      const Schema* member = openapi::resolveAs<const Schema>(node.get());
      if (member == nullptr || !met.insert(member).second) continue;
      members.push_back(member);
      joined += joinsItself(*node, *member) ? 1 : 0;
    }
  }
  return joined > maxMergedMembers;
}

using MemberPairs = std::vector<std::pair<const openapi::Node*, const openapi::Node*>>;

// The schemas two allOf lists name, paired by their places, as far as both lists reach.
MemberPairs pairedMembers(const Schema& source, const Schema& destination) {
  const openapi::NodeList& before = source.allOfNodes();
  const openapi::NodeList& after = destination.allOfNodes();
  MemberPairs pairs;
  for (std::size_t index = 0; index < std::min(before.size(), after.size()); ++index) {
    const Schema* first = openapi::resolveAs<const Schema>(before[index].get());
    const Schema* second = openapi::resolveAs<const Schema>(after[index].get());
    if (first != nullptr && second != nullptr) pairs.emplace_back(first, second);
  }
  return pairs;
}

// Whether a member of a schema written as a "$ref" with keywords beside it is the "$ref"
// itself, or an extension, which is compared apart.
bool referenceOrExtension(std::string_view name) { return name == "$ref" || name.starts_with("x-"); }

// The pairs of allOf members two schemas compose, paired by their places, with, for members
// that both versions write as a "$ref" with keywords beside it, the schemas those lead to:
// the merge joins them as well.
MemberPairs joinedMembers(const Schema& source, const Schema& destination) {
  MemberPairs pairs = pairedMembers(source, destination);
  const std::size_t written = pairs.size();
  for (std::size_t at = 0; at < written; ++at) {
    const auto* first = static_cast<const Schema*>(pairs[at].first);
    const auto* second = static_cast<const Schema*>(pairs[at].second);
    const Schema* firstTarget = first->allOfNodes().size() == 1 ? first->ownReferenceTarget() : nullptr;
    const Schema* secondTarget = second->allOfNodes().size() == 1 ? second->ownReferenceTarget() : nullptr;
    if (firstTarget != nullptr && secondTarget != nullptr) pairs.emplace_back(firstTarget, secondTarget);
  }
  return pairs;
}

// Where each version composes one allOf member and writes beside it the same keywords in
// both (extensions aside): a number for those keywords, the same wherever they are written.
// The merge of such a pair says what its member says with those keywords, and is alike
// wherever a pair of schemas is written so. Beside an allOf, nothing but notes (the 3.0 way
// to describe a reference): their bits, whatever the notes say, since they hide the member's
// own and change nothing. Beside the member's own "$ref" (a 3.1 reference with keywords
// beside it), any keywords, told apart by their values but for the notes.
std::optional<unsigned> keywordsBesideOneMember(const Schema& source, const Schema& destination,
                                                Context& context) {
  if (source.allOfNodes().size() != 1 || destination.allOfNodes().size() != 1) return std::nullopt;
  const jv::JV* before = context.sourceValue(&source);
  const jv::JV* after = context.destinationValue(&destination);
  if (before == nullptr || after == nullptr) return std::nullopt;
  if (source.leadsWithOwnReference() && destination.leadsWithOwnReference()) {
    if (!sameAside(*before, *after, referenceOrExtension)) return std::nullopt;
    return context.schemaMerges().keywordsBesideReference(*before);
  }
  const std::optional<unsigned> notes = notesBesideAllOf(*before);
  const auto allOfOrExtension = [](std::string_view name) { return name == "allOf" || name.starts_with("x-"); };
  return notes && sameAside(*before, *after, allOfOrExtension) ? notes : std::nullopt;
}

// Whether two versions of a schema hold the same values of the notes, and so do the allOf
// members they compose, paired by their places, however deep: no merge of them has such a
// note change to hide.
bool sameNotesThroughMembers(const Schema& source, const Schema& destination, unsigned notes,
                             const Context& context) {
  std::vector<std::pair<const openapi::Node*, const openapi::Node*>> unread{{&source, &destination}};
  boost::unordered_flat_set<std::pair<const openapi::Node*, const openapi::Node*>> read;
  while (!unread.empty()) {
    const auto [first, second] = unread.back();
    unread.pop_back();
    if (!read.insert({first, second}).second) continue;
    const jv::JV* before = context.sourceValue(first);
    const jv::JV* after = context.destinationValue(second);
    if (before == nullptr || after == nullptr || !sameNotes(*before, *after, notes)) return false;
    const auto& firstSchema = *static_cast<const Schema*>(first);
    const auto& secondSchema = *static_cast<const Schema*>(second);
    const MemberPairs members = pairedMembers(firstSchema, secondSchema);
    if (members.size() != firstSchema.allOfNodes().size() || members.size() != secondSchema.allOfNodes().size()) {
      return false;
    }
    unread.insert(unread.end(), members.begin(), members.end());
  }
  return true;
}

// Whether the two versions are written alike but for their extensions.
bool writtenAlike(const Schema& source, const Schema& destination, const Context& context) {
  const jv::JV* before = context.sourceValue(&source);
  const jv::JV* after = context.destinationValue(&destination);
  const auto extension = [](std::string_view name) { return name.starts_with("x-"); };
  return before != nullptr && after != nullptr && sameAside(*before, *after, extension);
}

// A schema as a reference compares it: a schema written as one allOf member with nothing beside
// it but notes, as that member with those notes' bits; any other schema as itself, with none.
struct DescribedReference {
  const Schema& target;
  unsigned notes = 0;
};

DescribedReference describedReference(const Schema& schema, const jv::JV* written) {
  if (schema.allOfNodes().size() != 1 || written == nullptr) return {schema};
  const std::optional<unsigned> notes = notesBesideAllOf(*written);
  const Schema* member = openapi::resolveAs<const Schema>(schema.allOfNodes().front().get());
  if (!notes || member == nullptr) return {schema};
  return {*member, *notes};
}

// Whether a schema written as a "$ref" with keywords beside it says with them, read as written,
// what the merge of them alone says: it accepts values, demands no properties on the presence
// of others, forbids none of its properties outright, allows only values of the types it
// states, lists the names it requires in byte order, each once, and writes no subschema that
// accepts anything (which a merge takes for its absence).
bool besideReadAsMerged(const Schema& schema) {
  if (schema.isFalsy() || schema.hasDependentRequired() || !schema.dependentSchemas().empty()) return false;
  for (const auto& [name, node] : schema.properties()) {
    const Schema* property = openapi::resolveAs<const Schema>(node.get());
    if (property != nullptr && property->isFalsy()) return false;
  }
  if (const unsigned types = openapi::typeBits(schema); types != 0) {
    for (const auto& value : schema.enumValues()) {
      if (!openapi::valueTypeIn(*value, types)) return false;
    }
  }
  const auto& required = schema.required();
  if (std::ranges::adjacent_find(required, std::greater_equal<>()) != required.end()) return false;
  for (const Schema* subschema : {schema.items(), schema.unevaluatedItems(), schema.additionalProperties(),
                                  schema.propertyNames(), schema.unevaluatedProperties()}) {
    if (subschema != nullptr && subschema->isTruthy()) return false;
  }
  return true;
}

// Whether two versions of a schema written as a "$ref" with keywords beside it write the same
// beside their "$ref"s (extensions aside) and name no schema there through a reference of
// their own, which may lead to schemas that differ: the keywords beside say the same.
bool sameBesideReference(const jv::JV& before, const jv::JV& after) {
  if (!sameAside(before, after, referenceOrExtension)) return false;
  // Through the written text with a work list: it may nest as deep as the reader takes.
  std::vector<const jv::JV*> values;
  for (const auto& [name, value] : before.object()) {
    if (!referenceOrExtension(name)) values.push_back(value.get());
  }
  while (!values.empty()) {
    const jv::JV* value = values.back();
    values.pop_back();
    if (value->type() == jv::JV::Type::Array) {
      for (const auto& entry : value->array()) values.push_back(entry.get());
    } else if (value->type() == jv::JV::Type::Object) {
      if (value->hasProperty("$ref") || value->hasProperty("$dynamicRef")) return false;
      for (const auto& member : value->object()) values.push_back(member.second.get());
    }
  }
  return true;
}

// Whether two versions, each written as a "$ref" with keywords beside it, say what the schemas
// their "$ref"s lead to say with those keywords apart: the targets, with the allOf members
// they join, give none of the keywords either version writes beside its "$ref", nor a
// discriminator (which a merge reads from the schema itself), and the two merges hold. A
// title, a description or a default both versions write beside their "$ref"s hides the
// targets' own, which may then be written too where they are the same in both. Their merge
// then reads each keyword from where it is written alone, and they are compared as those
// targets and those keywords.
bool holdApartFromTargets(const Schema& source, const Schema& destination, SchemaMerges& merges) {
  if (!source.leadsWithOwnReference() || !destination.leadsWithOwnReference() || source.allOfNodes().size() != 1 ||
      destination.allOfNodes().size() != 1) {
    return false;
  }
  const Schema* sourceTarget = source.ownReferenceTarget();
  const Schema* destinationTarget = destination.ownReferenceTarget();
  if (sourceTarget == nullptr || destinationTarget == nullptr) return false;
  const SchemaMerges::Target before = merges.target(*sourceTarget);
  const SchemaMerges::Target after = merges.target(*destinationTarget);
  if (!before.merges || !after.merges || !besideReadAsMerged(source) || !besideReadAsMerged(destination)) return false;
  const std::uint64_t sourceBeside = SchemaVersion::keywordsGiven(source);
  const std::uint64_t destinationBeside = SchemaVersion::keywordsGiven(destination);
  std::uint64_t shared = (before.keywords | after.keywords) &
                         (sourceBeside | destinationBeside | SchemaVersion::keywordBit(ConfigKey::SchemaDiscriminator));
  const auto hidden = [&](ConfigKey key, const Schema* sourceGiver, const Schema* destinationGiver, auto same) {
    const std::uint64_t bit = SchemaVersion::keywordBit(key);
    const bool unchanged = sourceGiver == nullptr || destinationGiver == nullptr
                               ? sourceGiver == destinationGiver
                               : same(*sourceGiver, *destinationGiver);
    if ((sourceBeside & destinationBeside & bit) != 0 && unchanged) shared &= ~bit;
  };
  hidden(ConfigKey::SchemaTitle, before.title, after.title,
         [](const Schema& first, const Schema& second) { return first.title() == second.title(); });
  hidden(ConfigKey::SchemaDescription, before.description, after.description,
         [](const Schema& first, const Schema& second) { return first.description() == second.description(); });
  hidden(ConfigKey::SchemaDefault, before.defaultValue, after.defaultValue,
         [](const Schema& first, const Schema& second) { return first.defaultValue()->equal(*second.defaultValue()); });
  return shared == 0;
}

// Whether two versions of a schema that a "$ref" with keywords beside it leads to in each,
// holding no discriminator and no dependent schemas, merge as such targets (with the allOf
// members they compose): compared for themselves, they are compared so, beside their
// extensions.
[[gnu::noinline]] bool comparedAsTargets(const Schema& source, const Schema& destination, Context& context) {
  const auto plain = [](const Schema& schema) {
    return !schema.leadsWithOwnReference() && schema.dependentSchemas().empty() &&
           schema.discriminator() == nullptr;
  };
  if (!plain(source) || !plain(destination)) return false;
  SchemaMerges& merges = context.schemaMerges();
  return merges.readAsTarget(source, context, false) && merges.readAsTarget(destination, context, true) &&
         merges.target(source).merges && merges.target(destination).merges;
}

// How two versions, each written as a "$ref" (with keywords beside it or not), are compared.
// Apart from the walk's frames, which recurse.
[[gnu::noinline]] BesideReference readBesideReference(const Schema& source, const Schema& destination,
                                                      Context& context) {
  SchemaMerges& merges = context.schemaMerges();
  return merges.besideReference(&source, &destination, [&] {
    const jv::JV* before = context.sourceValue(&source);
    const jv::JV* after = context.destinationValue(&destination);
    // An alias (a "$ref" with nothing beside it) is compared through the schema it leads to.
    const auto alias = [](const jv::JV* written) { return written == nullptr || written->size() == 1; };
    if (alias(before) || alias(after) || !holdApartFromTargets(source, destination, merges)) {
      return BesideReference::Merged;
    }
    return sameBesideReference(*before, *after) ? BesideReference::ApartAlike : BesideReference::Apart;
  });
}

// Whether one version is a schema written as a "$ref" with keywords beside it and the other
// the component that "$ref" leads to, which that version reaches through a "$ref" of its own.
bool leadsToTheOther(const Schema* source, const Schema* destination, const Context& context) {
  const Schema* fromDestination = destination != nullptr ? destination->ownReferenceTarget() : nullptr;
  const Schema* fromSource = source != nullptr ? source->ownReferenceTarget() : nullptr;
  return (fromDestination != nullptr && context.isComponentPair(source, fromDestination)) ||
         (fromSource != nullptr && context.isComponentPair(fromSource, destination));
}

// The most schemas a merge kept for the whole walk joins. The walk may meet a schema many
// times, and its merge depends on the schema alone; a longer merge is made again each time,
// so that the merges of a chain of schemas each composing the next are not all held at once.
constexpr std::size_t maxKeptMergeMembers = 16;

// The version of a schema read as the merge of its members; none when they do not merge into
// one schema, nor every joint schema they give for a property or the items. An absent schema
// is read as written. A merge that would join too many schemas stops the comparison, naming
// the schema in its document. The merge is kept for the walk, or in made when it is too long.
std::optional<SchemaVersion> mergedVersion(const Schema* schema, bool inDestination,
                                           std::unique_ptr<SchemaMerges::MergedReading>& made, SchemaMerges& merges,
                                           const Context& context) {
  if (schema == nullptr) return SchemaVersion(nullptr);
  if (const SchemaMerges::MergedReading* known = merges.mergedReading(schema, inDestination)) return known->version;
  const auto* joined = merges.joints().membersOf(schema);
  const auto written = [&](const Schema* member) {
    return inDestination ? context.destinationValue(member) : context.sourceValue(member);
  };
  if (joinsTooMany(joined != nullptr ? std::span<const Schema* const>(*joined) : std::span(&schema, 1), merges,
                   written)) {
    context.stopAt(merges.named(schema), inDestination,
                   fmt::format("allOf joins too many schemas to compare (over {})", maxMergedMembers));
  }
  const openapi::AlikeMembers alike = merges.alikeMembers(context, inDestination);
  made = std::make_unique<SchemaMerges::MergedReading>(*schema, merges.joints(), alike);
  made->version = SchemaVersion::merged(made->merge);
  if (made->version && !merges.jointsMerge(made->merge, alike)) made->version.reset();
  if (made->merge.members().size() > maxKeptMergeMembers) return made->version;
  return merges.keepMergedReading(schema, inDestination, std::move(made)).version;
}

// The two versions of a pair read as merges, with the merges not kept for the walk. Off the
// stack: the walk recurses through the comparison of their subschemas.
struct MergedPair {
  std::unique_ptr<SchemaMerges::MergedReading> sourceMerge, destinationMerge;
  std::optional<SchemaVersion> before, after;
};

// Of two merged versions leaving keywords to a comparison further up: the required names that
// the schemas left to it give in both, left out of the two lists, each in ascending byte order.
void leaveOutRequiredAbove(const SchemaVersion& source, const SchemaVersion& destination,
                           std::vector<std::string_view>& sourceNames,
                           std::vector<std::string_view>& destinationNames) {
  const auto giver = [](const SchemaVersion& version, const std::vector<std::string_view>& names,
                        std::string_view name) -> const Schema* {
    return std::ranges::binary_search(names, name) ? version.requiredPlace(name, 0).first : nullptr;
  };
  std::vector<std::string_view> leftOut;
  for (const auto* names : {&sourceNames, &destinationNames}) {
    for (const std::string_view name : *names) {
      if (SchemaVersion::givenAbove(source, giver(source, sourceNames, name), destination,
                                    giver(destination, destinationNames, name))) {
        leftOut.push_back(name);
      }
    }
  }
  const auto isLeftOut = [&](std::string_view name) { return std::ranges::find(leftOut, name) != leftOut.end(); };
  std::erase_if(sourceNames, isLeftOut);
  std::erase_if(destinationNames, isLeftOut);
}

// The required names of two versions. Apart, so that the walk's frames stay small: it holds
// the lists only while it compares them.
[[gnu::noinline]] void compareRequired(Context& context, const SchemaVersion& source,
                                       const SchemaVersion& destination) {
  // The names in the document's order, so that an entry's index is its place in the list.
  const auto required = [](const SchemaVersion& version) {
    std::vector<std::string_view> names;
    if (!version.reads(ConfigKey::SchemaRequired)) return names;
    if (const auto* merged = version.mergedRequired()) return *merged;
    if (const Schema* self = version.self()) names.assign(self->required().begin(), self->required().end());
    return names;
  };
  auto sourceNames = required(source);
  auto destinationNames = required(destination);
  if (source.leavesOutGivenAbove()) leaveOutRequiredAbove(source, destination, sourceNames, destinationNames);
  // A merged version's names are written in its members' lists.
  const auto place = [&](bool inSource, std::size_t index) {
    return (inSource ? source : destination).requiredPlace((inSource ? sourceNames : destinationNames)[index], index);
  };
  compareValueSets(
      context, source[ConfigKey::SchemaRequired], destination[ConfigKey::SchemaRequired], ConfigKey::SchemaRequired,
      sourceNames, destinationNames, [](std::string_view name) { return name; },
      [](std::string_view, bool) { return false; }, place);
}

// Of a pair read as merges, with the pairs of members being compared further up: leaves to
// that comparison what the schemas those members join give in both versions. Apart, so that
// the walk's frames stay small.
[[gnu::noinline]] void leaveOutComparedAbove(
    MergedPair& pair, std::span<const std::pair<const openapi::Node*, const openapi::Node*>> comparedAbove) {
  // The members with those they join, themselves included.
  const auto joined = [&](bool inDestination) {
    std::vector<const Schema*> roots;
    roots.reserve(comparedAbove.size());
    for (const auto& [source, destination] : comparedAbove) {
      roots.push_back(static_cast<const Schema*>(inDestination ? destination : source));
    }
    return openapi::memberClosure(roots);
  };
  SchemaVersion::leaveOutGivenAbove(*pair.before, *pair.after, joined(false), joined(true));
}

// The properties of a version in byte order of their names: a merged version's, else those the
// schema describes (none for an absent one).
// A version read as written lists them in written, which holds them as long as they are used.
using NamedSchemas = std::vector<std::pair<std::string_view, const Schema*>>;
std::span<const NamedSchemas::value_type> propertiesOf(const SchemaVersion& version, NamedSchemas& written) {
  if (!version.reads(ConfigKey::SchemaProperties)) return written;
  if (const auto* merged = version.mergedProperties()) return *merged;
  if (version.self() == nullptr) return written;
  for (const auto& [name, node] : version.self()->properties()) {
    written.emplace_back(name, openapi::resolveAs<const Schema>(node.get()));
  }
  return written;
}

// How one version of a schema wraps the other among the alternatives of its oneOf or anyOf
// (see wrappedVersion): the keyword, the two versions as compared, whether the wrapper is the
// source, its alternatives, and how they stand for the other version.
struct Wrapping {
  ConfigKey key;
  const Schema* source;
  const Schema* destination;
  bool wrapperInSource;
  const openapi::NodeList* alternatives;
  WrappedVersion wrapped;
};

// Where exactly one version wraps the other: how. An alias wraps what the schema its chain
// ends at wraps, as its merge would: a chain of references is one reference.
std::optional<Wrapping> wrappingOf(const Schema& sourceWritten, const Schema& destinationWritten,
                                   const Context& context) {
  const Schema* source = &SchemaMerges::throughAliases(sourceWritten, context, true);
  const Schema* destination = &SchemaMerges::throughAliases(destinationWritten, context, false);
  for (const auto& [key, keyword, read] : {std::tuple{ConfigKey::SchemaOneOf, "oneOf", &Schema::oneOfNodes},
                                           std::tuple{ConfigKey::SchemaAnyOf, "anyOf", &Schema::anyOfNodes}}) {
    const openapi::NodeList& before = (source->*read)();
    const openapi::NodeList& after = (destination->*read)();
    WrappedVersion inSource = wrappedVersion(context, *source, keyword, before, *destination, true);
    WrappedVersion inDestination = wrappedVersion(context, *destination, keyword, after, *source, false);
    if (inSource.wraps() == inDestination.wraps()) continue;
    const bool wrapperInSource = inSource.wraps();
    return Wrapping{key, source, destination, wrapperInSource, wrapperInSource ? &before : &after,
                    std::move(wrapperInSource ? inSource : inDestination)};
  }
  return std::nullopt;
}

}  // namespace

void SchemaDiff::process(const Schema* source, const Schema* destination, Context& context) {
  if (source == nullptr && destination == nullptr) return;
  SchemaMerges& merges = context.schemaMerges();
  // A joint schema is written nowhere: its first member stands for it.
  const Schema* sourceNode = merges.named(source);
  const Schema* destinationNode = merges.named(destination);
  if (!throughAliases_) context.emitSelf(sourceNode, destinationNode);
  const bool joint = sourceNode != source || destinationNode != destination;
  // A joint schema's members are compared through the joint, which stands for them all. An
  // alternative's merge reads notes from its wrapper, and is its own, as is a version read for
  // one type.
  const bool asWritten =
      joint || wrapper_ != nullptr || typeRead_ != 0 || source == nullptr || destination == nullptr;
  // Two "$ref"s with keywords beside them that hold apart from their targets are compared as
  // those targets and those keywords, each where it stands: the pair keeps nothing of its own.
  const BesideReference besideReference =
      asWritten || !source->leadsWithOwnReference() || !destination->leadsWithOwnReference()
          ? BesideReference::Merged
          : readBesideReference(*source, *destination, context);
  const bool besideTargets = besideReference != BesideReference::Merged;
  const std::optional<unsigned> notes =
      asWritten || besideTargets ? std::nullopt : keywordsBesideOneMember(*source, *destination, context);
  // A version read for one type is met only beside the alternatives wrapping it, once per
  // comparison of that pair, and may be compared whole elsewhere: it keeps no memo.
  const PairMemoGuard comparison = typeRead_ != 0 ? PairMemoGuard()
                                                  : context.comparePairOnce(source, destination,
                                                                            notes.has_value() || besideTargets);
  if (comparison.settled() || (!besideTargets && compareThroughAliases(source, destination, context))) return;
  if (besideTargets) {
    compareBesideTargets(*source, *destination, besideReference == BesideReference::ApartAlike, context);
    NodeDiff::process(source, destination, context);
    return;
  }
  descriptionBesideReference_ = !joint && wrapper_ == nullptr && leadsToTheOther(source, destination, context);
  if (!joint && compareWrapped(source, destination, context)) return;
  const bool throughMember = !asWritten && compareThroughDescribedMember(*source, *destination, context);
  if (!asWritten && !throughMember && comparedAsTargets(*source, *destination, context)) {
    // One comparison serves the pair and every "$ref" with keywords beside it leading to it,
    // so that a web of such references closes its cycles where a web of plain ones does. A
    // pair compared through its one described member already was, notes and member.
    compareTargets(*source, *destination, context);
  } else if (!throughMember && !compareMerged(source, destination, joint, notes, merges, context)) {
    SchemaVersion before(source);
    SchemaVersion after(destination);
    readAsWrapped(before, after);
    // A note the source reads from beside its alternatives, and the destination drops, is
    // placed where it is written there, as a merge places a keyword its member gives.
    const MergedSourceGuard placed = context.readSourceKeywordsFrom(before);
    compareKeywords(before, after, context);
    compareSubschemas(before, after, context);
  }
  // An alternative that writes no extension of its own has its wrapper's.
  const auto extended = [&](const Schema* node, bool inSource) -> const Schema* {
    const bool wrapped = wrapper_ != nullptr && wrapperInSource_ == inSource;
    return wrapped && node != nullptr && node->extensions().empty() ? wrapper_ : node;
  };
  NodeDiff::process(extended(sourceNode, true), extended(destinationNode, false), context);
}

bool SchemaDiff::compareThroughAliases(const Schema* source, const Schema* destination, Context& context) {
  const auto targets = context.schemaMerges().aliasTargets(source, destination, context);
  if (!targets) return false;
  context.compareThrough(targets->first, targets->second);
  SchemaDiff diff(parent);
  diff.throughAliases_ = true;
  diff.process(targets->first, targets->second, context);
  return true;
}

bool SchemaDiff::compareThroughDescribedMember(const Schema& source, const Schema& destination, Context& context) {
  const DescribedReference before = describedReference(source, context.sourceValue(&source));
  const DescribedReference after = describedReference(destination, context.destinationValue(&destination));
  const bool sourceWraps = &before.target != &source;
  const bool destinationWraps = &after.target != &destination;
  if (!sourceWraps && !destinationWraps) return false;
  // Beside a schema written otherwise, a wrapper stands for the same schema only where it
  // wraps that one: another is what it extends (a schema a discriminator selects among those
  // composing it), compared as the merge.
  if (sourceWraps != destinationWraps && !context.isComponentPair(&before.target, &after.target)) return false;
  const unsigned notes = before.notes | after.notes;
  // Where the schemas the two stand for write notes of their own, their merges compare the
  // notes as the ones beside read them, unless one of those schemas wraps the other among its
  // alternatives: then each is paired as its "$ref" would be, whatever notes it writes.
  if (!sameNotesThroughMembers(before.target, after.target, notes, context) &&
      !wrappingOf(before.target, after.target, context)) {
    return false;
  }
  compareNotes(source, destination, notes, context);
  context.compareThrough(&before.target, &after.target);
  SchemaDiff diff(parent);
  diff.throughAliases_ = true;
  diff.process(&before.target, &after.target, context);
  return true;
}

void SchemaDiff::compareBesideTargets(const Schema& source, const Schema& destination, bool alike, Context& context) {
  if (!alike) {
    descriptionBesideReference_ = leadsToTheOther(&source, &destination, context);
    const SchemaVersion before(&source);
    const SchemaVersion after(&destination);
    besideTarget_ = true;
    compareKeywords(before, after, context);
    compareSubschemas(before, after, context);
    besideTarget_ = false;
  }
  const Schema* sourceTarget = source.ownReferenceTarget();
  const Schema* destinationTarget = destination.ownReferenceTarget();
  context.compareThrough(sourceTarget, destinationTarget);
  compareTargets(*sourceTarget, *destinationTarget, context);
  // What follows (the extensions) is the pair's own again.
  context.compareThrough(&source, &destination);
}

void SchemaDiff::compareTargets(const Schema& source, const Schema& destination, Context& context) {
  const PairMemoGuard comparison = context.compareTargetOnce(&source, &destination);
  if (comparison.settled()) return;
  SchemaMerges& merges = context.schemaMerges();
  const auto pair = std::make_unique<MergedPair>();
  pair->before = mergedVersion(&source, false, pair->sourceMerge, merges, context);
  pair->after = mergedVersion(&destination, true, pair->destinationMerge, merges, context);
  // Both merge: holdApartFromTargets tells so before the pair is compared this way.
  const MergedSourceGuard placed = context.readSourceKeywordsFrom(*pair->before);
  compareKeywords(*pair->before, *pair->after, context);
  compareSubschemas(*pair->before, *pair->after, context);
}

void SchemaDiff::compareNotes(const Schema& source, const Schema& destination, unsigned notes, Context& context) {
  const auto note = [&](std::string_view name, ConfigKey key, auto read) {
    if (holdsNote(notes, name)) compareMember(context, key, &source, &destination, read);
  };
  note("title", ConfigKey::SchemaTitle, &Schema::title);
  note("description", ConfigKey::SchemaDescription, &Schema::description);
  note("default", ConfigKey::SchemaDefault, &Schema::defaultValue);
  note("deprecated", ConfigKey::SchemaDeprecated, &Schema::deprecated);
  note("readOnly", ConfigKey::SchemaReadOnly, &Schema::readOnly);
  note("writeOnly", ConfigKey::SchemaWriteOnly, &Schema::writeOnly);
  if (holdsNote(notes, "examples")) {
    compareValueMaps(context, ConfigKey::SchemaExamples, &source, &destination, &source.examples(),
                     &destination.examples());
  }
  if (holdsNote(notes, "externalDocs")) {
    compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::SchemaExternalDocs, &source, &destination,
                                            [](const Schema& schema) { return schema.externalDocs(); });
  }
}

void SchemaDiff::compareDescribedNotes(const Schema& source, const Schema& destination, bool wrapperInSource,
                                       const Schema& member, Context& context) {
  const Schema& wrapper = wrapperInSource ? source : destination;
  const auto notesOf = [&](const Schema& schema, bool inSource) {
    const jv::JV* written = inSource ? context.sourceValue(&schema) : context.destinationValue(&schema);
    return written != nullptr ? notesWritten(*written) : 0U;
  };
  // Each described reference on the way with the notes it is the first to write.
  std::vector<std::pair<const Schema*, unsigned>> levels;
  unsigned written = 0;
  for (const Schema* level = wrapperInSource ? &destination : &source; level != nullptr && level != &member;
       level = openapi::describedReferenceTarget(*level)) {
    if (std::ranges::any_of(levels, [&](const auto& met) { return met.first == level; })) break;
    const unsigned first = notesOf(*level, !wrapperInSource) & ~written;
    written |= first;
    levels.emplace_back(level, first);
  }
  if (levels.empty()) return;
  levels.front().second |= notesOf(wrapper, wrapperInSource) & ~written;
  // Each pair compared in turn, so that a note removed is placed where that reference writes it.
  for (const auto& [level, notes] : levels) {
    if (notes == 0) continue;
    const Schema& before = wrapperInSource ? wrapper : *level;
    const Schema& after = wrapperInSource ? *level : wrapper;
    context.compareThrough(&before, &after);
    compareNotes(before, after, notes, context);
  }
}

void SchemaDiff::readAsWrapped(SchemaVersion& source, SchemaVersion& destination) const {
  if (wrapper_ != nullptr) (wrapperInSource_ ? source : destination).readNotesFrom(*wrapper_);
  if (typeRead_ != 0) (wrapperInSource_ ? destination : source).readForType(typeRead_);
}

bool SchemaDiff::compareMerged(const Schema* source, const Schema* destination, bool joint,
                               std::optional<unsigned> notes, SchemaMerges& merges, Context& context) {
  if (!joint && (source == nullptr || destination == nullptr || !composesAllOf(*source, *destination))) {
    return false;
  }
  // A merge kept for one member is that member's: the pair of members alone is marked.
  MergedMembersGuard members = context.compareMembersOnce(
      joint ? MemberPairs() : notes ? pairedMembers(*source, *destination) : joinedMembers(*source, *destination),
      source, destination, notes);
  // Where the member is being compared further up with no result yet, schemas written alike
  // but for their extensions differ in nothing as written: their one member gives nothing.
  if (members.metAgain()) return members.metUnsettled() && writtenAlike(*source, *destination, context);
  if (members.settled()) return true;
  const auto pair = std::make_unique<MergedPair>();
  pair->before = mergedVersion(source, false, pair->sourceMerge, merges, context);
  if (pair->before || joint) pair->after = mergedVersion(destination, true, pair->destinationMerge, merges, context);
  if (!pair->before || !pair->after) {
    if (!joint) {
      members.abandon();
      return false;
    }
    // A joint schema has no written form to compare member by member (the merges of its
    // members are known to hold): the other version, which does not merge, is read as written.
    if (!pair->before) pair->before.emplace(source);
    if (!pair->after) pair->after.emplace(destination);
  }
  readAsWrapped(*pair->before, *pair->after);
  if (!members.comparedAbove().empty()) leaveOutComparedAbove(*pair, members.comparedAbove());
  const MergedSourceGuard placed = context.readSourceKeywordsFrom(*pair->before);
  compareKeywords(*pair->before, *pair->after, context);
  compareSubschemas(*pair->before, *pair->after, context);
  return true;
}

void SchemaDiff::compareMergedProperties(const SchemaVersion& source, const SchemaVersion& destination,
                                         Context& context) {
  const ContextScopeGuard scope = context.enterScope(source.self(), destination.self(), ConfigKey::SchemaProperties);
  NamedSchemas sourceWritten, destinationWritten;
  auto before = propertiesOf(source, sourceWritten);
  auto after = propertiesOf(destination, destinationWritten);
  // Each entry is written by the member describing it, which is where its changes stand.
  const auto sourceHolders = source.propertyHolders();
  const auto destinationHolders = destination.propertyHolders();
  NamedSchemas sourceLeft, destinationLeft;
  if (source.leavesOutGivenAbove()) {
    const auto left = [&](std::span<const NamedSchemas::value_type> properties, NamedSchemas& kept) {
      for (const auto& property : properties) {
        if (!source.describedOnlyAbove(property.first) || !destination.describedOnlyAbove(property.first)) {
          kept.push_back(property);
        }
      }
      return std::span<const NamedSchemas::value_type>(kept);
    };
    before = left(before, sourceLeft);
    after = left(after, destinationLeft);
  }
  const auto holderIn = [](const SchemaVersion& version, const auto& holders,
                           std::string_view name) -> const openapi::Node* {
    const auto found = holders.find(name);
    return found != holders.end() ? found->second : version.self();
  };
  const auto holders = [&](std::string_view name) {
    return std::pair(holderIn(source, sourceHolders, name), holderIn(destination, destinationHolders, name));
  };
  compareMapEntriesWrittenIn<Schema>(
      context, holders, ConfigKey::SchemaProperties, &before, &after,
      [&](const Schema* first, const Schema* second) { SchemaDiff(this).process(first, second, context); },
      [](std::string_view name) { return std::string(name); });
}

bool SchemaDiff::compareWrapped(const Schema* sourceWritten, const Schema* destinationWritten, Context& context) {
  if (sourceWritten == nullptr || destinationWritten == nullptr) return false;
  const std::optional<Wrapping> wrapping = wrappingOf(*sourceWritten, *destinationWritten, context);
  if (!wrapping) return false;
  const auto& [key, source, destination, wrapperInSource, alternatives, wrapped] = *wrapping;
  // A described reference stands for its member as its "$ref" would, and its notes are those
  // beside the alternatives.
  if (wrapped.describedMember != nullptr) {
    compareDescribedNotes(*source, *destination, wrapperInSource, *wrapped.describedMember, context);
    context.compareThrough(sourceWritten, destinationWritten);
  }
  for (std::size_t index = 0; index < alternatives->size(); ++index) {
    const Schema* alternative = slotEntry<Schema>((*alternatives)[index]);
    const ContextScopeGuard scope = context.enterScope(source, destination, key, index);
    SchemaDiff diff(this);
    diff.wrapperInSource_ = wrapperInSource;
    diff.typeRead_ = wrapped.typeRead.empty() ? 0 : wrapped.typeRead[index];
    const bool standsFor = index == wrapped.kept || diff.typeRead_ != 0;
    const Schema* otherVersion = standsFor ? (wrapperInSource ? destination : source) : nullptr;
    if (index == wrapped.kept && wrapped.describedMember != nullptr) otherVersion = wrapped.describedMember;
    // The notes beside the alternatives are the kept one's, so that a note moved into or
    // out of it is no change. One reached through a reference keeps its own notes: it is
    // compared alike wherever the reference leads.
    if (otherVersion != nullptr && (*alternatives)[index]->resolveNode() == (*alternatives)[index].get()) {
      diff.wrapper_ = wrapperInSource ? source : destination;
    }
    if (wrapperInSource) {
      diff.process(alternative, otherVersion, context);
    } else {
      diff.process(otherVersion, alternative, context);
    }
  }
  if (wrapped.typesLeft != 0) compareTypesLeft(context, *source, *destination, wrapperInSource, wrapped.typesLeft);
  return true;
}

void SchemaDiff::compareKeywords(const SchemaVersion& source, const SchemaVersion& destination, Context& context) {
  const auto member = [&](ConfigKey key, auto read) {
    compareMember(context, key, source[key], destination[key], read);
  };
  member(ConfigKey::SchemaId, &Schema::id);
  member(ConfigKey::SchemaDialect, &Schema::dialect);
  member(ConfigKey::SchemaTitle, &Schema::title);
  if (!descriptionBesideReference_) member(ConfigKey::SchemaDescription, &Schema::description);
  member(ConfigKey::SchemaAnchor, &Schema::anchor);
  member(ConfigKey::SchemaDynamicAnchor, &Schema::dynamicAnchor);
  member(ConfigKey::SchemaDynamicRef, &Schema::dynamicRef);
  member(ConfigKey::SchemaVocabulary, &Schema::vocabulary);
  member(ConfigKey::SchemaDefault, &Schema::defaultValue);
  const Schema* sourceTypes = source[ConfigKey::SchemaType];
  const Schema* destinationTypes = destination[ConfigKey::SchemaType];
  compareTypes(context, sourceTypes, destinationTypes, typesOf(sourceTypes, source.typesRead()),
               typesOf(destinationTypes, destination.typesRead()));
  compareFormat(context, source[ConfigKey::SchemaFormat], destination[ConfigKey::SchemaFormat]);
  compareEnumAndConst(context, source, destination);
  member(ConfigKey::SchemaDeprecated, &Schema::deprecated);
  member(ConfigKey::SchemaReadOnly, &Schema::readOnly);
  member(ConfigKey::SchemaWriteOnly, &Schema::writeOnly);
  member(ConfigKey::SchemaMultipleOf, &Schema::multipleOf);
  member(ConfigKey::SchemaMinimum, &Schema::effectiveMinimum);
  member(ConfigKey::SchemaMaximum, &Schema::effectiveMaximum);
  member(ConfigKey::SchemaMinLength, &Schema::minLength);
  member(ConfigKey::SchemaMaxLength, &Schema::maxLength);
  member(ConfigKey::SchemaPattern, &Schema::pattern);
  compareContentName(context, ConfigKey::SchemaContentEncoding, source[ConfigKey::SchemaContentEncoding],
                     destination[ConfigKey::SchemaContentEncoding], &Schema::contentEncoding, &sameEncoding);
  compareContentName(context, ConfigKey::SchemaContentMediaType, source[ConfigKey::SchemaContentMediaType],
                     destination[ConfigKey::SchemaContentMediaType], &Schema::contentMediaType, &sameMediaType);
}

void SchemaDiff::compareSubschemas(const SchemaVersion& source, const SchemaVersion& destination,
                                   Context& context) {
  const auto diff = [&](const Schema* before, const Schema* after) {
    SchemaDiff(this).process(before, after, context);
  };
  const auto member = [&](ConfigKey key, auto read) {
    compareMember(context, key, source[key], destination[key], read);
  };
  const auto child = [&](ConfigKey key, auto read) {
    compareChild<SchemaDiff>(this, context, key, source[key], destination[key], read);
  };
  // In a merge, a subschema that accepts anything says no more than its absence.
  const bool merging = source.isMerged() || destination.isMerged();
  const auto optionalChild = [&](ConfigKey key, const Schema* before, const Schema* after) {
    const auto saysNothing = [](const Schema* schema) { return schema == nullptr || schema->isTruthy(); };
    if (merging && (before == nullptr) != (after == nullptr) && saysNothing(before) && saysNothing(after)) return;
    const ContextScopeGuard scope = context.enterScope(source[key], destination[key], key);
    SchemaDiff(this).process(before, after, context);
  };
  const auto optional = [&](ConfigKey key, auto read) {
    optionalChild(key, source[key] != nullptr ? read(*source[key]) : nullptr,
                  destination[key] != nullptr ? read(*destination[key]) : nullptr);
  };
  const auto list = [&](ConfigKey key, auto read) {
    comparePositionalLists<Schema>(context, source[key], destination[key], key, partOf(source[key], read),
                                   partOf(destination[key], read), diff);
  };
  child(ConfigKey::SchemaContentSchema, [](const Schema& schema) { return schema.contentSchema(); });
  member(ConfigKey::SchemaMinItems, &Schema::minItems);
  member(ConfigKey::SchemaMaxItems, &Schema::maxItems);
  member(ConfigKey::SchemaUniqueItems, &Schema::uniqueItems);
  {
    const ContextScopeGuard scope = context.enterScope(source[ConfigKey::SchemaPrefixItems],
                                                       destination[ConfigKey::SchemaPrefixItems],
                                                       ConfigKey::SchemaPrefixItems);
    list(ConfigKey::SchemaPrefixItems, &Schema::prefixItemNodes);
  }
  {
    const auto items = [](const SchemaVersion& version) -> const Schema* {
      if (version.isMerged()) return version[ConfigKey::SchemaItems] != nullptr ? version.mergedItems() : nullptr;
      const Schema* holder = version[ConfigKey::SchemaItems];
      return holder != nullptr ? holder->items() : nullptr;
    };
    optionalChild(ConfigKey::SchemaItems, items(source), items(destination));
  }
  child(ConfigKey::SchemaContains, [](const Schema& schema) { return schema.contains(); });
  member(ConfigKey::SchemaMinContains, &Schema::minContains);
  member(ConfigKey::SchemaMaxContains, &Schema::maxContains);
  optional(ConfigKey::SchemaUnevaluatedItems, [](const Schema& schema) { return schema.unevaluatedItems(); });
  member(ConfigKey::SchemaMinProperties, &Schema::minProperties);
  member(ConfigKey::SchemaMaxProperties, &Schema::maxProperties);
  compareRequired(context, source, destination);
  if (merging) {
    compareMergedProperties(source, destination, context);
  } else {
    compareChildMaps<SchemaDiff, Schema>(this, context, ConfigKey::SchemaProperties,
                                         source[ConfigKey::SchemaProperties],
                                         destination[ConfigKey::SchemaProperties], &Schema::properties);
  }
  compareChildMaps<SchemaDiff, Schema>(this, context, ConfigKey::SchemaPatternProperties,
                                       source[ConfigKey::SchemaPatternProperties],
                                       destination[ConfigKey::SchemaPatternProperties], &Schema::patternProperties);
  optional(ConfigKey::SchemaAdditionalProperties, [](const Schema& schema) { return schema.additionalProperties(); });
  optional(ConfigKey::SchemaPropertyNames, [](const Schema& schema) { return schema.propertyNames(); });
  optional(ConfigKey::SchemaUnevaluatedProperties, [](const Schema& schema) { return schema.unevaluatedProperties(); });
  // The applicator lists open no enclosing scope. A choice among alternatives that one version
  // makes and the other does not is the keyword introduced or dropped, whatever it offers:
  // alternatives are added or removed only where both versions choose.
  const auto alternatives = [&](ConfigKey key, auto read) {
    const openapi::NodeList* before = partOf(source[key], read);
    const openapi::NodeList* after = partOf(destination[key], read);
    const auto none = [](const openapi::NodeList* list) { return list == nullptr || list->empty(); };
    if (compareWholeList(context, key, source[key], destination[key], none(before), none(after))) return;
    compareAlternatives(context, source[key], destination[key], key, key, before, after, diff);
  };
  // Merged versions hold their allOf members' keywords already; beside one, a version read as
  // written gives its members alone.
  const auto members = [this](const SchemaVersion& version) {
    return version.isMerged() || besideTarget_ ? nullptr : partOf(version.self(), &Schema::allOfNodes);
  };
  compareAlternatives(context, source[ConfigKey::SchemaAllOf], destination[ConfigKey::SchemaAllOf],
                      ConfigKey::SchemaAllOf, ConfigKey::SchemaAllOf, members(source), members(destination), diff);
  // Over alternatives no value can satisfy two of, anyOf and oneOf accept the same values: a
  // choice one version writes with the one and the other with the other is one choice,
  // compared alternative by alternative.
  const std::optional<ConfigKey> sourceChoice = soleChoice(source);
  const std::optional<ConfigKey> destinationChoice = soleChoice(destination);
  if (sourceChoice && destinationChoice && *sourceChoice != *destinationChoice &&
      neverOverlap(source, *sourceChoice) && neverOverlap(destination, *destinationChoice)) {
    compareAlternatives(context, source[*sourceChoice], destination[*destinationChoice], *sourceChoice,
                        *destinationChoice, &choiceOf(source, *sourceChoice),
                        &choiceOf(destination, *destinationChoice), diff);
  } else {
    alternatives(ConfigKey::SchemaOneOf, &Schema::oneOfNodes);
    alternatives(ConfigKey::SchemaAnyOf, &Schema::anyOfNodes);
  }
  child(ConfigKey::SchemaNot, [](const Schema& schema) { return schema.notSchema(); });
  child(ConfigKey::SchemaIf, [](const Schema& schema) { return schema.ifSchema(); });
  child(ConfigKey::SchemaThen, [](const Schema& schema) { return schema.thenSchema(); });
  child(ConfigKey::SchemaElse, [](const Schema& schema) { return schema.elseSchema(); });
  compareValueMaps(context, ConfigKey::SchemaExamples, source[ConfigKey::SchemaExamples],
                   destination[ConfigKey::SchemaExamples], partOf(source[ConfigKey::SchemaExamples], &Schema::examples),
                   partOf(destination[ConfigKey::SchemaExamples], &Schema::examples));
  compareChild<DiscriminatorDiff>(this, context, ConfigKey::SchemaDiscriminator, source[ConfigKey::SchemaDiscriminator],
                                  destination[ConfigKey::SchemaDiscriminator],
                                  [](const Schema& schema) { return schema.discriminator(); });
  compareChild<XMLDiff>(this, context, ConfigKey::SchemaXml, source[ConfigKey::SchemaXml],
                        destination[ConfigKey::SchemaXml], [](const Schema& schema) { return schema.xml(); });
  compareChild<ExternalDocumentationDiff>(this, context, ConfigKey::SchemaExternalDocs,
                                          source[ConfigKey::SchemaExternalDocs],
                                          destination[ConfigKey::SchemaExternalDocs],
                                          [](const Schema& schema) { return schema.externalDocs(); });
}

}  // namespace zarvane::openapi_diff
